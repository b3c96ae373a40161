// Writes the program's icon for the desktop's icon theme: the window icon, magnified crisply
// (each pixel a square block) to 16, 32, 48, 64, 128 and 256 pixels, as
// OUT_DIR/<N>x<N>/apps/keldora.png.
//
//   icon_files OUT_DIR
#include <cstdio>
#include <filesystem>
#include <string>

#include "art/art.h"
#include "platform/png_file.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: icon_files OUT_DIR\n");
        return 2;
    }
    const ui::Picture icon = art::windowIcon();
    for (int size : {16, 32, 48, 64, 128, 256}) {
        const int factor = size / icon.width();
        const std::string side = std::to_string(size);
        const std::filesystem::path dir = std::filesystem::path(argv[1]) / (side + "x" + side) / "apps";
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        if (ec) {
            std::fprintf(stderr, "icon_files: cannot make %s: %s\n", dir.c_str(), ec.message().c_str());
            return 1;
        }
        const std::string error = platform::png_file::write((dir / "keldora.png").string(), size, size,
                                                  [&](int x, int y) { return icon.rgb(x / factor, y / factor); });
        if (!error.empty()) {
            std::fprintf(stderr, "icon_files: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
