#include "hall_tool/preview.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "app/hall_app.h"
#include "app/trace.h"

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

// keldora reads its files from the working directory: be there for the start-up sequence.
class InFolder {
public:
    explicit InFolder(const std::string& folder) : back_(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (back_ < 0 || ::chdir(folder.c_str()) != 0) error_ = folder + ": " + std::strerror(errno);
    }
    ~InFolder() {
        if (back_ >= 0) {
            [[maybe_unused]] const int ignored = ::fchdir(back_);
            ::close(back_);
        }
    }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;
    const std::string& error() const { return error_; }

private:
    int back_;
    std::string error_;
};

}  // namespace

std::string firstFrame(const std::string& folder, ui::TextRasterizer& text, ui::Frame& frame) {
    NoJoystick joystick;
    NoKeys keys;
    NoLauncher launcher;
    Trace trace("");
    HallApp app(joystick, keys, launcher, text, trace);
    {
        const InFolder in(folder);
        if (!in.error().empty()) return in.error();
        if (std::string error = app.startUp(); !error.empty()) return error;
    }
    app.updateFrame(frame);
    return {};
}

std::string writeFramePng(const ui::Frame& frame, int scale, const std::string& path, const PngWriter& write) {
    return write(path, frame.width * scale, frame.height * scale,
                           [&](int x, int y) { return frame.rgb(x / scale, y / scale); });
}

}  // namespace hall_tool
