// keldora: the arcade hall. Reads the hall folder that holds KELDORA.MAP and KELDORA.dat (the
// working directory, -C DIR, or the user's own with --user-hall); KELDORA_TRACE or --trace
// names a file for a trace of the run; the owner's settings (keys and buttons) come from
// $XDG_CONFIG_HOME/keldora/keldora.conf or --config FILE. `keldora --help` lists the options.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>

#include "app/command_line.h"
#include "app/first_start_lock.h"
#include "app/hall_app.h"
#include "app/no_hall_message.h"
#include "app/quit_rule.h"
#include "app/play_history_store.h"
#include "app/settings_file.h"
#include "app/trace.h"
#include "app/user_hall.h"
#include "art/first_start_result_screen.h"
#include "hall/hall_folder.h"
#include "hall/reachable_halls.h"
#include "hall_tool/first_hall.h"
#include "hall_tool/first_start_result.h"
#include "hall_tool/first_start_progress.h"
#include "input/button_map.h"
#include "input/controller_mappings.h"
#include "platform/answer_wait.h"
#include "platform/crash_signals.h"
#include "platform/display_loss.h"
#include "platform/ending_signals.h"
#include "platform/error_window.h"
#include "platform/event_loop.h"
#include "platform/font_rasterizer.h"
#include "platform/launch_log_file.h"
#include "platform/picture_screen.h"
#include "platform/png_reading.h"
#include "platform/posix_launcher.h"
#include "platform/program_runner.h"
#include "platform/joystick_wake.h"
#include "platform/sdl_joystick.h"
#include "platform/sdl_key_state.h"
#include "platform/state_file.h"
#include "platform/window.h"
#include "platform/writable_wait.h"
#include "ui/client_area.h"

namespace {

const char* endName(platform::EndReason r) {
    switch (r) {
        case platform::EndReason::Close: return "close";
        case platform::EndReason::DoubleClick: return "dblclick";
        case platform::EndReason::Signal: return "signal";
        case platform::EndReason::Display: return "display";
        case platform::EndReason::Hold: return "hold";
    }
    return "close";
}

// The end as the quit setting knows it.
EndKind endKind(platform::EndReason r) {
    switch (r) {
        case platform::EndReason::Close: return EndKind::Window;
        case platform::EndReason::DoubleClick: return EndKind::DoubleClick;
        case platform::EndReason::Signal: return EndKind::Signal;
        case platform::EndReason::Display: return EndKind::DisplayLost;
        case platform::EndReason::Hold: return EndKind::HeldQuit;
    }
    return EndKind::Window;
}

// A wrong command line: the fault and the usage on standard error, status 2.
int refuse(const std::string& message) {
    std::cerr << "keldora: " << message << "\n" << usageText();
    return 2;
}

// The hall's window, opened the first time it is asked for.
using WindowOpener = std::function<platform::Window&()>;

// The window, shown for the first start; none (told on standard error) without a display.
platform::Window* firstStartWindow(const WindowOpener& openWindow) {
    try {
        platform::Window& window = openWindow();
        window.setCaption("KELDORA");
        window.show();
        return &window;
    } catch (const std::exception& e) {
        std::cerr << "keldora: " << e.what() << std::endl;
        return nullptr;
    }
}

// How the first start ended, when not by opening the hall it readied.
enum class FirstStartEnd {
    Hall,     // the hall opens (or the reason it cannot is told)
    Stopped,  // a signal, the window's closing or Escape stopped the making: nothing was made
    Closed,   // the window was closed while it showed what was made
    Display,  // the display went away meanwhile
};

// How long the first start's result stays in the window unless the player goes on: a few
// seconds for a hall made, longer for what to do when none was.
constexpr std::chrono::seconds kMadeShownFor{8};
constexpr std::chrono::seconds kNoneShownFor{30};

// Tells what the first start made (or why nothing of the player's own) before the hall opens:
// the whole of it in the first start's log, the gist in the window until the player goes on.
FirstStartEnd tellFirstStart(const hall_tool::FirstHall& first, const std::filesystem::path& folder,
                             const WindowOpener& openWindow, const ButtonMap& buttons) {
    const std::string logPath = platform::firstStartLogPath(std::getenv("XDG_STATE_HOME"), std::getenv("HOME")).string();
    std::string logError = logPath.empty() ? "neither XDG_STATE_HOME nor HOME is set" : "";
    if (logError.empty())
        logError = platform::writeLaunchLog(
            logPath, hall_tool::firstStartLog(first, folder.string(), platform::logTime(std::chrono::system_clock::now())));
    if (!logError.empty()) std::cerr << "keldora: the first start's report cannot be saved: " << logError << std::endl;
    platform::Window* window = firstStartWindow(openWindow);
    if (!window) return FirstStartEnd::Hall;
    const std::chrono::seconds shownFor = first.made ? kMadeShownFor : kNoneShownFor;
    const hall_tool::FirstStartResult result = hall_tool::firstStartResult(first, logPath, logError, int(shownFor.count()));
    platform::presentPicture(*window, art::firstStartResultScreen(result.heading, result.body, result.footer));
    window->serviceWhileBlocked();  // what was pressed during the making is no answer to this
    if (logError.empty()) std::cout << "keldora: first start: the whole report is in " << logPath << std::endl;
    switch (platform::waitForAnswer(*window, shownFor, buttons)) {
        case platform::Answer::Closed: return FirstStartEnd::Closed;
        case platform::Answer::Display: return FirstStartEnd::Display;
        case platform::Answer::Given:
        case platform::Answer::TimeUp: break;
    }
    return FirstStartEnd::Hall;
}

// Makes the user's hall folder, which is not there yet: from the emulator found on the system,
// as keldora-hall new makes it, with its progress in the window and on standard output; or,
// when that cannot be, as a copy of the example whose emulator says what is missing; then
// tells what came of it. The reason when neither is made.
std::string makeUserHall(const std::filesystem::path& folder, const WindowOpener& openWindow, const Settings& settings,
                         FirstStartEnd& end) {
    const ButtonMap& buttons = settings.buttons;
    std::error_code ec;
    std::filesystem::create_directories(folder.parent_path(), ec);
    if (ec) return "cannot make the folder " + folder.parent_path().string() + ": " + ec.message();
    // Another first start at the same time is told so, and makes nothing; one that has just
    // finished leaves the hall made.
    const FirstStartLock lock(folder);
    if (!lock.error().empty()) return lock.error();
    if (std::filesystem::symlink_status(folder, ec).type() != std::filesystem::file_type::not_found) return "";
    const hall_tool::FoundEmulator found = hall_tool::findEmulator(std::getenv("KELDORA_EMULATOR"));
    const std::string& emulator = found.path;
    hall_tool::FirstHall first;
    first.missing = hall_tool::noEmulatorMessage(folder.string(), found.why);
    if (!emulator.empty()) {
        std::cout << "keldora: first start: making your hall in " << folder.string() << " from " << emulator << std::endl;
        // Without a display the hall is made all the same, told on standard output alone.
        platform::Window* window = firstStartWindow(openWindow);
        // Closing the window or Escape ends the making as a signal does; they are looked for
        // whenever the window's connection has news, and after everything else that talks to
        // the display (showing the window, each picture): that reads what came meanwhile into
        // Xlib's queue, where the connection's news would never tell of it.
        platform::PosixProgramRunner runner;
        if (window) {
            runner.watch(window->displayFd(), [window] { return platform::endAskedWhileBlocked(*window); });
            if (platform::endAskedWhileBlocked(*window)) runner.askToStop();
        }
        hall_tool::FirstStartProgress progress(
            [window, &runner](const ui::Picture& picture) {
                if (!window) return;
                platform::presentPicture(*window, picture);
                if (platform::endAskedWhileBlocked(*window)) runner.askToStop();
            },
            std::cout);
        first = hall_tool::makeFirstHall(folder.string(), emulator, besideProgram("keldora-hall"), runner, progress,
                                         settings.emulatorOptions);
        std::cout << first.report << std::flush;
        if (first.stopped) {
            end = FirstStartEnd::Stopped;
            return std::string(runner.stopSignal() ? "stopped by a signal" : "stopped from the window") +
                   " while making the hall in " + folder.string() + "; nothing was made";
        }
        if (first.made)
            std::cout << "keldora: first start: made your hall in " << folder.string()
                      << "; it is yours to change and is never made again" << std::endl;
    }
    if (!first.made) {
        const Seeding seeding = seedHall(folder, besideProgram(KELDORA_EXAMPLE_FROM_PROGRAM),
                                         hall_tool::missingGamesScript(first.missing));
        if (!seeding.error.empty()) return seeding.error;
        if (!seeding.copied) return "";  // another start made it meanwhile: it is the user's
        std::cout << "keldora: first start: copied the example hall to " << folder.string()
                  << "; it is yours to change and is never copied over\n"
                  << first.missing << std::endl;
    }
    end = tellFirstStart(first, folder, openWindow, buttons);
    return "";
}

// Why the hall cannot be read from `folder`, or "".
std::string entryError(const HallFolder& folder) {
    const std::string why = folder.entryProblem();
    return why.empty() ? why : "cannot enter the hall folder " + folder.path + ": " + why;
}

// Readies the user's own hall folder, making it the first time; the reason when it cannot.
std::string readyUserHall(const HallFolder& hall, const WindowOpener& openWindow, const Settings& settings,
                          FirstStartEnd& end) {
    if (hall.path.empty()) return "no folder for the user's hall: neither XDG_DATA_HOME nor HOME is set";
    const std::filesystem::path folder = hall.path;
    std::error_code ec;
    if (std::filesystem::symlink_status(folder, ec).type() == std::filesystem::file_type::not_found)
        if (const std::string error = makeUserHall(folder, openWindow, settings, end); !error.empty()) return error;
    return entryError(hall);
}

// The owner's settings, every bad line told on standard error; nothing when the file --config
// names cannot be read (also told).
std::optional<Settings> settingsToRunWith(const CommandLine& options) {
    const SettingsRead read = ownersSettings(options.settingsFile, std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    for (const std::string& fault : read.faults) std::cerr << "keldora: " << fault << "\n";
    if (!read.error.empty()) std::cerr << "keldora: " << read.error << std::endl;
    if (!read.error.empty() && !options.settingsFile.empty()) return std::nullopt;
    return read.settings;
}

// The trace's last records, to a reader that is slow but takes them; one that takes nothing for
// two seconds is given up on (the trace then says it was cut short).
void giveTheTraceItsRest(Trace& trace) {
    constexpr int kReaderWaitMs = 2000;
    while (trace.behind())
        if (!platform::waitWritable(trace.fd(), kReaderWaitMs) || !trace.catchUp()) return;
}

// Every file the program reads or may read, which the trace must never take the place of: the
// files of the hall in `folder` and of every hall its doors lead to, the settings, the
// controller mappings and the launch log.
std::vector<std::string> filesTheProgramReads(const HallFolder& folder, const CommandLine& options) {
    std::vector<std::string> files;
    for (const HallFolder& hall : reachableHalls(folder)) {
        const std::vector<std::string> own = hall.files();
        files.insert(files.end(), own.begin(), own.end());
    }
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    files.push_back(options.settingsFile.empty() ? defaultSettingsFile(configHome, home).string() : options.settingsFile);
    files.push_back(controllerMappingsFile(configHome, home).string());
    files.push_back(platform::launchLogPath(std::getenv("XDG_STATE_HOME"), home).string());
    files.push_back(playHistoryPath(std::getenv("XDG_STATE_HOME"), home).string());
    return files;
}

int run(const CommandLine& options, const std::string& tracePath, const Settings& settings) {
    HallFolder folder{options.hallFolder};
    if (options.userHall) folder.path = userHallFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")).string();
    Trace trace(tracePath, filesTheProgramReads(folder, options));
    // A signal during start-up ends the program at once, with the end record: never inside a
    // record the trace has not taken whole, nor after a trace that was cut.
    const std::string farewellRecord = Trace::endRecord(endName(platform::EndReason::Signal));
    trace.guardRecords([&trace, &farewellRecord](const std::function<void()>& writeRecord) {
        const platform::ending_signals::AllSignalsHeld held;
        writeRecord();
        platform::ending_signals::setFarewell(trace.enabled() && !trace.behind() ? trace.fd() : -1, farewellRecord);
    });
    platform::ending_signals::Farewell farewell(trace.fd(), farewellRecord);

    // Without any usable font neither the hall nor an error window can show text: say so on
    // standard error before a window opens. Any installed font stands in for a missing face.
    platform::FontRasterizer text;
    text.lineHeight(platform::errorWindowFont());
    // The window opens when it is first needed: to show how far the first start has come, or
    // the hall.
    std::optional<platform::Window> opened;
    // The command line's --rotate wins over the settings' rotate.
    const ui::QuarterTurns turns = options.rotate.value_or(settings.rotate);
    const WindowOpener openWindow = [&]() -> platform::Window& {
        if (!opened) {
            opened.emplace(ui::kClientWidth, ui::kClientHeight, options.scale, turns);
            if (opened->scale() != options.scale)
                std::cerr << "keldora: --scale " << options.scale << " makes a window larger than the screen; "
                          << "using --scale " << opened->scale() << ", the largest that fits" << std::endl;
            opened->setWholeFactorsOnly(options.integer);
            opened->setFullScreen(options.fullScreen);
        }
        return *opened;
    };
    if (options.userHall) {
        FirstStartEnd end = FirstStartEnd::Hall;
        const std::string error = readyUserHall(folder, openWindow, settings, end);
        // Closed while it told what it made: the program ends as a closed hall does.
        if (end == FirstStartEnd::Closed) {
            trace.end(endName(platform::EndReason::Close));
            giveTheTraceItsRest(trace);
            return 0;
        }
        if (end == FirstStartEnd::Display) platform::display_loss::leave();
        if (!error.empty()) {
            if (end == FirstStartEnd::Stopped)
                std::cerr << "keldora: " << error << std::endl;
            else
                platform::reportError(nullptr, text, error, settings.buttons);
            return 1;
        }
    }
    platform::Window& window = openWindow();
    platform::SdlJoystick joystick(controllerMappingsFile(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")).string());
    if (!joystick.mappingsProblem().empty()) std::cerr << "keldora: " << joystick.mappingsProblem() << std::endl;
    platform::SdlKeyState keys;
    platform::LaunchHooks hooks;
    hooks.displayFd = window.displayFd();
    hooks.serviceDisplay = [&window] { window.serviceWhileBlocked(); };
    hooks.busy = [&window](bool busy) { window.setBusy(busy); };
    hooks.afterWait = [&window] { window.raiseAndFocus(); };
    hooks.reportFailure = [&window, &text, &trace, &settings](const std::string& message) {
        trace.error(message);
        platform::showErrorWindow(&window, text, message, settings.buttons);
    };
    // A failed game is told in the error window; the trace keeps what it said.
    hooks.reportGameFailure = hooks.reportFailure;
    hooks.logPath = platform::launchLogPath(std::getenv("XDG_STATE_HOME"), std::getenv("HOME")).string();
    // Closing the window, an ending signal or the display's going away during a game ends the
    // game, then the program.
    hooks.stopFd = platform::ending_signals::fd();
    // A cabinet whose quit setting refuses the window's close leaves the request queued, for
    // the event loop to refuse in its turn.
    hooks.closeRequested = [&settings] {
        return platform::display_loss::happened() ||
               (quitAllowed(settings.quit, EndKind::Window) && platform::closeRequestWaiting());
    };
    // The hall's buttons are read during a game too, so holding 1 and 2 leaves it: the stick's,
    // and the keys' from the whole keyboard, as the game has the keyboard's focus.
    HallApp* hall = nullptr;
    hooks.timePassed = [&hall, &keys, &window](std::int64_t passedMs) {
        keys.readWholeKeyboard(window.sdl());
        const bool leave = hall && hall->gameTimePassed(passedMs);
        keys.readWholeKeyboard(nullptr);
        // Asking the display for the keyboard reads what it sent meanwhile into Xlib's queue,
        // where waiting on the connection would not see it: it is taken here.
        if (window.eventsQueued()) window.serviceWhileBlocked();
        platform::dropQueuedDeviceInput();
        return leave;
    };
    platform::PosixLauncher launcher(hooks);

    platform::PngReader pictureReader;  // before the hall: its pictures are read until it ends
    HallApp app(joystick, keys, launcher, text, trace, settings.buttons);
    app.turnControls(turns);
    app.readPicturesThrough(pictureReader);
    // The command line's --attract wins over the settings' attract-after.
    if (const std::optional<int> attract = options.attractSeconds ? options.attractSeconds : settings.attractAfter)
        app.setAttract(*attract);
    hall = &app;
    app.allowHeldQuit(quitAllowed(settings.quit, EndKind::HeldQuit));
    app.showReadouts(settings.readouts);
    // What was played, kept in the state folder after each change.
    PlayHistoryStore played(playHistoryPath(std::getenv("XDG_STATE_HOME"), std::getenv("HOME")),
                            StateFileAccess{
                                [](const std::filesystem::path& path, std::string& problem) {
                                    return platform::readStateFile(path, PlayHistory::kMostBytes, problem);
                                },
                                platform::setStateFileAside,
                                [](const std::filesystem::path& path, const std::string& text) {
                                    return platform::writeLaunchLog(path, text);
                                }},
                            std::cerr);
    app.played = played.load();
    app.keepPlayed = [&played](const PlayHistory& history) { played.save(history); };
    app.reportError = hooks.reportFailure;  // a door that leads nowhere
    if (const std::string error = app.startUp(folder); !error.empty()) {
        // The error window waits for its answer and ends on a signal too; the status stays 1.
        platform::ending_signals::ready();
        platform::reportError(&window, text, startUpMessage(error, folderFromRoot(folder), options.userHall),
                              settings.buttons);
        if (platform::display_loss::happened()) platform::display_loss::leave();
        return 1;
    }
    if (!app.warning.empty()) std::cerr << "keldora: warning: " << app.warning << std::endl;
    if (!app.doorWarning.empty()) std::cerr << "keldora: warning: " << app.doorWarning << std::endl;
    app.reportDirectoryProblem = [](const std::string& problem) {
        std::cerr << "keldora: warning: " << problem << std::endl;
    };
    app.readBuildingInBackground();
    window.setCaption(app.form.caption);
    window.setIcon(app.form.icon);
    window.show();
    // The loop rests while nothing moves; the joysticks' device files wake it.
    platform::JoystickWake joystickWake(joystick);
    const platform::EndReason reason = platform::runEventLoop(
        window, app, &joystickWake,
        [&settings](platform::EndReason r) { return quitAllowed(settings.quit, endKind(r)); });
    trace.end(endName(reason));
    giveTheTraceItsRest(trace);
    if (reason == platform::EndReason::Display) platform::display_loss::leave();
    return quitStatus(settings.quit, endKind(reason));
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
    // The trace file and the hall folder are named from where the program was started.
    const char* traceVariable = std::getenv("KELDORA_TRACE");
    std::string tracePath = !options.traceFile.empty() ? options.traceFile : traceVariable ? traceVariable : "";
    if (!tracePath.empty()) tracePath = std::filesystem::absolute(tracePath).string();
    if (!options.hallFolder.empty())
        if (const std::string error = entryError(HallFolder{options.hallFolder}); !error.empty()) return refuse(error);
    const std::optional<Settings> settings = settingsToRunWith(options);
    if (!settings) return 2;
    platform::ending_signals::setImmediateStatus(quitStatus(settings->quit, EndKind::Signal));
    platform::display_loss::setLeavingStatus(quitStatus(settings->quit, EndKind::DisplayLost));
    int status = 1;
    try {
        status = run(options, tracePath, *settings);
    } catch (const std::exception& e) {
        std::cerr << "keldora: " << e.what() << std::endl;
    }
    platform::shutDown();
    return status;
}
