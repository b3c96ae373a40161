// Writes the program's icon for the desktop's icon theme: the window icon, magnified crisply
// (each pixel a square block) to 16, 32, 48, 64, 128 and 256 pixels, as
// OUT_DIR/<N>x<N>/apps/keldora.png.
//
//   icon_files OUT_DIR
#include <cstdio>
#include <filesystem>
#include <string>

#include "art/art.h"
#include "hall_tool/png_file.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: icon_files OUT_DIR\n");
        return 2;
    }
    const ui::Picture icon = art::windowIcon();
    for (int size : {16, 32, 48, 64, 128, 256}) {
        const int factor = size / icon.width();
        ui::Picture big(size, size, ui::Picture::Kind::Opaque);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) big.set(x, y, icon.rgb(x / factor, y / factor));
        const std::string side = std::to_string(size);
        const std::filesystem::path dir = std::filesystem::path(argv[1]) / (side + "x" + side) / "apps";
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        if (ec) {
            std::fprintf(stderr, "icon_files: cannot make %s: %s\n", dir.c_str(), ec.message().c_str());
            return 1;
        }
        if (!png_file::writePicture(big, (dir / "keldora.png").string(), "icon_files")) return 1;
    }
    return 0;
}
