// keldora: the arcade hall. Runs in the working directory that holds KELDORA.MAP and
// KELDORA.dat; set KELDORA_TRACE to a file name to get a trace of the run.
#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <exception>
#include <iostream>

#include "app/hall_app.h"
#include "app/trace.h"
#include "hall/game_list.h"
#include "hall/map_reader.h"
#include "panel/launch_step.h"
#include "platform/ending_signals.h"
#include "platform/error_window.h"
#include "platform/event_loop.h"
#include "platform/font_rasterizer.h"
#include "platform/posix_launcher.h"
#include "platform/sdl_joystick.h"
#include "platform/sdl_key_state.h"
#include "platform/window.h"

namespace {

const char* endName(platform::EndReason r) {
    switch (r) {
        case platform::EndReason::Close: return "close";
        case platform::EndReason::DoubleClick: return "dblclick";
        case platform::EndReason::Signal: return "signal";
    }
    return "close";
}

int run() {
    const char* tracePath = std::getenv("KELDORA_TRACE");
    Trace trace(tracePath ? tracePath : "", {kHallMapFile, kGameListFile, kEmulatorFile});
    // A signal during start-up ends the program at once, with the end record.
    platform::ending_signals::Farewell farewell(trace.fd(), Trace::endRecord(endName(platform::EndReason::Signal)));

    // Without any usable font neither the hall nor an error window can show text: say so on
    // standard error before a window opens. Any installed font stands in for a missing face.
    platform::FontRasterizer text;
    text.lineHeight(platform::errorWindowFont());
    platform::Window window(800, 600);
    platform::SdlJoystick joystick;
    platform::SdlKeyState keys;
    platform::LaunchHooks hooks;
    hooks.displayFd = window.displayFd();
    hooks.serviceDisplay = [&window] { window.serviceWhileBlocked(); };
    hooks.afterWait = [&window] { window.raiseAndFocus(); };
    hooks.reportFailure = [&window, &text](const std::string& message) {
        platform::showErrorWindow(&window, text, message);
    };
    // Closing the window or an ending signal during a game ends the game, then the program.
    hooks.stopFd = platform::ending_signals::fd();
    hooks.closeRequested = [] { return platform::closeRequestWaiting(); };
    platform::PosixLauncher launcher(hooks);

    HallApp app(joystick, keys, launcher, text, trace);
    if (const std::string error = app.startUp(); !error.empty()) {
        // The error window waits for its answer and ends on a signal too; the status stays 1.
        platform::ending_signals::ready();
        platform::reportError(&window, text, error);
        return 1;
    }
    window.setCaption(app.form.caption);
    window.setIcon(app.form.icon);
    window.show();
    const platform::EndReason reason = platform::runEventLoop(window, app);
    trace.end(endName(reason));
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

int main() {
    keepStandardDescriptorsOpen();
    // Before anything else, SDL above all: it would install handlers of its own that only
    // queue a quit event, which nobody reads until the event loop runs.
    platform::ending_signals::install();
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    std::setlocale(LC_ALL, "");
    int status = 1;
    try {
        status = run();
    } catch (const std::exception& e) {
        std::cerr << "keldora: " << e.what() << std::endl;
    }
    SDL_Quit();
    return status;
}
