#include "hall_tool/preview.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <vector>

#include "app/hall_app.h"
#include "app/trace.h"
#include "hall/file_identity.h"
#include "hall/hall_folder.h"

namespace hall_tool {

namespace {

// No joystick, no key held, no emulator: the start-up sequence needs them to exist only.
class NoJoystick : public Joystick {
public:
    unsigned idCount() override { return 0; }
    unsigned readPosition(unsigned, JoystickPosition&) override { return 1; }
    unsigned readRange(unsigned, JoystickRange&) override { return 1; }
};
class NoKeys : public KeyState {
public:
    std::int16_t query(int) override { return 0; }
};
class NoLauncher : public Launcher {
public:
    LaunchResult launch(const LaunchRequest&) override {
        LaunchResult r;
        r.error = "no emulator is started for a preview";
        return r;
    }
};

struct IndexedFrame {
    std::vector<ui::Rgb> palette;        // in the order the colours first appear
    std::vector<std::uint8_t> indices;   // a pixel's colour in the palette, row by row
};

// The frame as a palette and indices when it has at most 256 colours (the hall's frame has
// about 240), else nothing. Most pixels repeat the one before, so that is asked first; other
// colours are found in a small open-addressed table.
std::optional<IndexedFrame> indexedFrame(const ui::Frame& frame) {
    // Four times the 256 colours allowed, so the table is never more than a quarter full and the
    // probing below always ends at a free slot or the colour itself.
    constexpr std::size_t kSlots = 1024;
    std::array<std::uint32_t, kSlots> colours{};
    std::array<std::uint8_t, kSlots> indices{};
    // Tells a free slot from one holding the colour value 0, which an empty `colours` entry looks
    // like.
    std::array<bool, kSlots> used{};
    IndexedFrame out;
    out.indices.resize(frame.pixels.size());
    std::uint32_t before = 0;
    std::uint8_t beforeIndex = 0;
    for (std::size_t i = 0; i < frame.pixels.size(); ++i) {
        const std::uint32_t p = frame.pixels[i];
        // `before` starts as 0, so without the test for i == 0 a first pixel of value 0 would pass
        // as a repeat and never enter the palette.
        if (p != before || i == 0) {
            // The top 10 bits of the 32-bit product give a slot from 0 to 1023, so the shift and
            // kSlots must change together. For p = 1 the slot is 632.
            std::size_t slot = (p * 0x9E3779B1u) >> 22;
            while (used[slot] && colours[slot] != p) slot = (slot + 1) % kSlots;
            if (!used[slot]) {
                if (out.palette.size() == 256) return std::nullopt;
                used[slot] = true;
                colours[slot] = p;
                // The size before the colour is added is its index: 0 for the first, 255 at most,
                // which still fits a byte.
                indices[slot] = std::uint8_t(out.palette.size());
                out.palette.push_back(ui::Rgb{std::uint8_t(p >> 16), std::uint8_t(p >> 8), std::uint8_t(p)});
            }
            before = p;
            beforeIndex = indices[slot];
        }
        out.indices[i] = beforeIndex;
    }
    return out;
}

}  // namespace

std::string firstFrame(const std::string& folder, ui::TextRasterizer& text, ui::Frame& frame) {
    // Declared before `app`, which is given references to them, so they are destroyed after it.
    NoJoystick joystick;
    NoKeys keys;
    NoLauncher launcher;
    Trace trace("");
    HallApp app(joystick, keys, launcher, text, trace);
    const HallFolder hall{folder};
    // On this error or the next, `frame` has not been touched.
    if (const std::string why = hall.entryProblem(); !why.empty()) return folder + ": " + why;
    if (std::string error = app.startUp(hall); !error.empty()) return error;
    app.updateFrame(frame);
    return {};
}

std::string outputProblem(const std::string& folder, const std::string& output) {
    if (output == "-") return {};
    // An empty folder stays empty, so the names below are looked up in the current directory and
    // not in "/".
    const std::string inFolder = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    const std::filesystem::path target(output);
    // A bare name such as "picture.png" has no parent path and lies in the current directory.
    const std::string targetFolder = target.has_parent_path() ? target.parent_path().string() : ".";
    struct stat out {}, outFolder {}, hallFolder {};
    const bool exists = ::stat(output.c_str(), &out) == 0;
    const bool besideHall = ::stat(targetFolder.c_str(), &outFolder) == 0 &&
                            ::stat(inFolder.empty() ? "." : inFolder.c_str(), &hallFolder) == 0 &&
                            identityOf(outFolder) == identityOf(hallFolder);
    for (const char* file : {HallFolder::kMapFile, HallFolder::kGameListFile, HallFolder::kDoorListName, HallFolder::kEmulatorFile}) {
        struct stat own {};
        // The first test compares file identities, so a link or another spelling of an existing
        // hall file is caught. The second serves a hall file that is missing and has no identity
        // to compare: the output must then lie in the same folder, however spelled, and carry that
        // file's name.
        const bool isIt = (exists && ::stat((inFolder + file).c_str(), &own) == 0 && identityOf(out) == identityOf(own)) ||
                          (besideHall && target.filename() == file);
        if (isIt)
            return output + ": is the hall's " + file + ": a picture never takes the place of the hall's own files";
    }
    return {};
}

std::string writeFramePng(const ui::Frame& frame, int scale, const std::string& path, const PngWriter& write) {
    const int width = frame.width * scale;
    const int height = frame.height * scale;
    // The row function refers to `indexed` and `scale` by reference, so the writer must make its
    // calls before it returns.
    if (const std::optional<IndexedFrame> indexed = indexedFrame(frame))
        return write.indexedRows(path, width, height, indexed->palette, [&](int y, std::uint8_t* row) {
            // Each frame row serves `scale` output rows: at scale 2, rows 6 and 7 both read frame
            // row 3, which begins at index 3 × frame.width.
            const std::uint8_t* index = &indexed->indices[std::size_t(y / scale) * std::size_t(frame.width)];
            if (scale == 1) {
                std::memcpy(row, index, std::size_t(frame.width));
                return;
            }
            for (int x = 0; x < frame.width; ++x)
                for (int copy = 0; copy < scale; ++copy) *row++ = index[x];
        });
    return write.rgbRows(path, width, height, [&](int y, std::uint8_t* rgb) {
        const std::uint32_t* pixel = &frame.pixels[std::size_t(y / scale) * std::size_t(frame.width)];
        for (int x = 0; x < frame.width; ++x) {
            const std::uint32_t p = pixel[x];
            for (int copy = 0; copy < scale; ++copy) {
                *rgb++ = std::uint8_t(p >> 16);
                *rgb++ = std::uint8_t(p >> 8);
                *rgb++ = std::uint8_t(p);
            }
        }
    });
}

}  // namespace hall_tool
