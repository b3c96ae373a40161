// keldora: the arcade hall. Runs in the working directory that holds KELDORA.MAP and
// KELDORA.dat; set KELDORA_TRACE to a file name to get a trace of the run.
#include <clocale>
#include <cstdlib>
#include <exception>
#include <iostream>

#include "app/hall_app.h"
#include "app/trace.h"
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
    }
    return "close";
}

int run() {
    const char* tracePath = std::getenv("KELDORA_TRACE");
    Trace trace(tracePath ? tracePath : "");

    // Without any usable font neither the hall nor an error window can show text: say so on
    // standard error before a window opens. Any installed font stands in for a missing face.
    platform::FontRasterizer text;
    text.lineHeight(platform::errorWindowFont());
    platform::Window window(ui::kClientWidth, ui::kClientHeight);
    platform::SdlJoystick joystick;
    platform::SdlKeyState keys;
    platform::LaunchHooks hooks;
    hooks.displayFd = window.displayFd();
    hooks.serviceDisplay = [&window] { window.serviceWhileBlocked(); };
    hooks.afterWait = [&window] { window.raiseAndFocus(); };
    hooks.reportFailure = [&window, &text](const std::string& message) {
        platform::showErrorWindow(&window, text, message);
    };
    platform::PosixLauncher launcher(hooks);

    HallApp app(joystick, keys, launcher, text, trace);
    if (const std::string error = app.startUp(); !error.empty()) {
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

}  // namespace

int main() {
    std::setlocale(LC_ALL, "");
    int status = 1;
    try {
        status = run();
    } catch (const std::exception& e) {
        std::cerr << "keldora: " << e.what() << std::endl;
    }
    platform::shutDown();
    return status;
}
