// keldora: the arcade hall. Runs in the hall folder that holds KELDORA.MAP and KELDORA.dat (the
// working directory, -C DIR, or the user's own with --user-hall); KELDORA_TRACE or --trace
// names a file for a trace of the run. `keldora --help` lists the options.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <functional>
#include <iostream>

#include "app/command_line.h"
#include "app/hall_app.h"
#include "app/no_hall_message.h"
#include "app/trace.h"
#include "app/user_hall.h"
#include "hall/game_list.h"
#include "hall/map_reader.h"
#include "panel/launch_step.h"
#include "platform/crash_signals.h"
#include "platform/display_loss.h"
#include "platform/ending_signals.h"
#include "platform/error_window.h"
#include "platform/event_loop.h"
#include "platform/font_rasterizer.h"
#include "platform/posix_launcher.h"
#include "platform/sdl_joystick.h"
#include "platform/sdl_key_state.h"
#include "platform/window.h"
#include "ui/client_area.h"

namespace {

const char* endName(platform::EndReason r) {
    switch (r) {
        case platform::EndReason::Close: return "close";
        case platform::EndReason::DoubleClick: return "dblclick";
        case platform::EndReason::Signal: return "signal";
        case platform::EndReason::Display: return "display";
    }
    return "close";
}

// A wrong command line: the fault and the usage on standard error, status 2.
int refuse(const std::string& message) {
    std::cerr << "keldora: " << message << "\n" << usageText();
    return 2;
}

// Enters the user's own hall folder, copying the example there the first time (and saying so);
// the reason when it cannot.
std::string enterUserHall() {
    const std::filesystem::path folder = userHallFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (folder.empty()) return "no folder for the user's hall: neither XDG_DATA_HOME nor HOME is set";
    const Seeding seeding = seedHall(folder, installedExample(KELDORA_EXAMPLE_FROM_PROGRAM));
    if (!seeding.error.empty()) return seeding.error;
    if (seeding.copied)
        std::cout << "keldora: first start: copied the example hall to " << folder.string()
                  << "; it is yours to change and is never copied over" << std::endl;
    if (chdir(folder.c_str()) != 0)
        return "cannot enter the hall folder " + folder.string() + ": " + std::strerror(errno);
    return "";
}

// The display went away: one line says so, and the program ends at once, status 1, without
// touching the dead display again (closing the window on it could wait forever).
[[noreturn]] void leaveWithoutTheDisplay() {
    std::cerr << "keldora: the display went away: " << platform::display_loss::cause() << std::endl;
    std::fflush(nullptr);
    _exit(1);
}

int run(const CommandLine& options, const std::string& tracePath) {
    Trace trace(tracePath, {kHallMapFile, kGameListFile, kEmulatorFile});
    trace.guardRecords([](const std::function<void()>& writeRecord) {
        const platform::ending_signals::AllSignalsHeld held;
        writeRecord();
    });
    // A signal during start-up ends the program at once, with the end record.
    platform::ending_signals::Farewell farewell(trace.fd(), Trace::endRecord(endName(platform::EndReason::Signal)));

    // Without any usable font neither the hall nor an error window can show text: say so on
    // standard error before a window opens. Any installed font stands in for a missing face.
    platform::FontRasterizer text;
    text.lineHeight(platform::errorWindowFont());
    if (options.userHall) {
        if (const std::string error = enterUserHall(); !error.empty()) {
            platform::reportError(nullptr, text, error);
            return 1;
        }
    }
    platform::Window window(ui::kClientWidth, ui::kClientHeight, options.scale);
    if (window.scale() != options.scale)
        std::cerr << "keldora: --scale " << options.scale << " makes a window larger than the screen; "
                  << "using --scale " << window.scale() << ", the largest that fits" << std::endl;
    window.setFullScreen(options.fullScreen);
    platform::SdlJoystick joystick;
    platform::SdlKeyState keys;
    platform::LaunchHooks hooks;
    hooks.displayFd = window.displayFd();
    hooks.serviceDisplay = [&window] { window.serviceWhileBlocked(); };
    hooks.afterWait = [&window] { window.raiseAndFocus(); };
    hooks.reportFailure = [&window, &text](const std::string& message) {
        platform::showErrorWindow(&window, text, message);
    };
    // Closing the window, an ending signal or the display's going away during a game ends the
    // game, then the program.
    hooks.stopFd = platform::ending_signals::fd();
    hooks.closeRequested = [] { return platform::closeRequestWaiting(); };
    platform::PosixLauncher launcher(hooks);

    HallApp app(joystick, keys, launcher, text, trace);
    if (const std::string error = app.startUp(); !error.empty()) {
        // The error window waits for its answer and ends on a signal too; the status stays 1.
        platform::ending_signals::ready();
        platform::reportError(&window, text, startUpMessage(error, workingFolder()));
        if (platform::display_loss::happened()) leaveWithoutTheDisplay();
        return 1;
    }
    if (!app.warning.empty()) std::cerr << "keldora: warning: " << app.warning << std::endl;
    window.setCaption(app.form.caption);
    window.setIcon(app.form.icon);
    window.show();
    const platform::EndReason reason = platform::runEventLoop(window, app);
    trace.end(endName(reason));
    if (reason == platform::EndReason::Display) leaveWithoutTheDisplay();
    return 0;
}

// A standard descriptor that was closed would otherwise be the next file opened, and
// messages meant for standard error would land in it (in the trace, or the game list the
// trace was refused for).
void keepStandardDescriptorsOpen() {
    for (int fd = 0; fd <= 2; ++fd)
        if (fcntl(fd, F_GETFD) < 0 && errno == EBADF) {
            const int opened = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
            if (opened >= 0 && opened != fd) {
                dup2(opened, fd);
                close(opened);
            }
        }
}

}  // namespace

int main(int argc, char** argv) {
    keepStandardDescriptorsOpen();
    // Before anything else, SDL above all.
    platform::ending_signals::install();
    platform::crash_signals::install();
    std::setlocale(LC_ALL, "");
    const CommandLine options = readCommandLine(std::vector<std::string>(argv + (argc > 0), argv + argc));
    switch (options.action) {
        case CommandLine::Action::Error: return refuse(options.error);
        case CommandLine::Action::Help: std::cout << usageText(); return 0;
        case CommandLine::Action::Version: std::cout << versionLine(); return 0;
        case CommandLine::Action::Run: break;
    }
    // The trace file is named from where the program was started, before it enters the hall.
    const char* traceVariable = std::getenv("KELDORA_TRACE");
    std::string tracePath = !options.traceFile.empty() ? options.traceFile : traceVariable ? traceVariable : "";
    if (!tracePath.empty()) tracePath = std::filesystem::absolute(tracePath).string();
    if (!options.hallFolder.empty() && chdir(options.hallFolder.c_str()) != 0)
        return refuse("cannot enter the hall folder " + options.hallFolder + ": " + std::strerror(errno));
    int status = 1;
    try {
        status = run(options, tracePath);
    } catch (const std::exception& e) {
        std::cerr << "keldora: " << e.what() << std::endl;
    }
    platform::shutDown();
    return status;
}
