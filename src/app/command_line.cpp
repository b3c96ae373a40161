/*
 * Turns the arguments into a CommandLine in one pass from left to right, and builds the help and
 * version texts. Long options are looked up in a table by findLong and short ones matched letter
 * by letter; both hand their value to apply, which checks it and sets the field. The first fault
 * leaves through failed, so a result with an error carries none of the options read before it.
 * Help and version are just noted during the pass and become the action at its end, once no
 * argument can fail any more.
 */
#include "app/command_line.h"

#include <optional>

#include "app/version_text.h"
#include "app/whole_number.h"
#include "version.h"

namespace {

enum class Option { Help, Version, Hall, UserHall, Scale, FullScreen, Integer, Trace, Attract, Config, Rotate };

struct LongOption {
    const char* name;
    Option option;
    // True takes the value after '=' or, without one, the next argument; false refuses a value
    // given with '='.
    bool takesValue;
};

// No name here begins another. One that began two others would have to stand before the second of
// them, as findLong reports an ambiguity at the second match without looking further.
constexpr LongOption kLongOptions[] = {
    {"help", Option::Help, false},       {"version", Option::Version, false},
    {"hall", Option::Hall, true},        {"user-hall", Option::UserHall, false},
    {"scale", Option::Scale, true},      {"fullscreen", Option::FullScreen, false},
    {"integer", Option::Integer, false},
    {"trace", Option::Trace, true},      {"config", Option::Config, true},
    {"attract", Option::Attract, true},  {"rotate", Option::Rotate, true},
};

// The long option a name stands for: an exact name, or the one option it begins.
std::optional<LongOption> findLong(const std::string& name, std::string& error) {
    // The one option so far that the name begins. "ha" ends with hall; "h" meets help, then hall,
    // and is ambiguous; so is the empty name of "--=x", which begins them all.
    const LongOption* found = nullptr;
    for (const LongOption& o : kLongOptions) {
        const std::string full = o.name;
        // An exact name wins at once, even over an option found earlier by its beginning.
        if (full == name) return o;
        if (full.rfind(name, 0) == 0) {
            if (found) {
                error = "option '--" + name + "' is ambiguous";
                return std::nullopt;
            }
            found = &o;
        }
    }
    if (!found) {
        error = "unrecognized option '--" + name + "'";
        return std::nullopt;
    }
    return *found;
}

// Applies one option with its value; false (and the error set) for a bad value.
bool apply(CommandLine& cl, Option option, const std::string& value, bool& help, bool& version) {
    switch (option) {
        case Option::Help: help = true; return true;
        case Option::Version: version = true; return true;
        case Option::UserHall: cl.userHall = true; return true;
        case Option::FullScreen: cl.fullScreen = true; return true;
        case Option::Integer: cl.integer = true; return true;
        case Option::Hall:
            // Reached by "--hall=" or an empty next argument. An empty hallFolder means that none
            // was given, so storing it would quietly select the working directory and escape the
            // check against --user-hall.
            if (value.empty()) {
                cl.error = "the hall folder name is empty";
                return false;
            }
            cl.hallFolder = value;
            return true;
        case Option::Trace:
            // Refused because an empty traceFile stands for the option not being given; the
            // settings file below follows the same rule.
            if (value.empty()) {
                cl.error = "the trace file name is empty";
                return false;
            }
            cl.traceFile = value;
            return true;
        case Option::Config:
            if (value.empty()) {
                cl.error = "the settings file name is empty";
                return false;
            }
            cl.settingsFile = value;
            return true;
        case Option::Scale:
            if (const auto n = wholeNumber(value, 1, kMaxScale)) {
                cl.scale = *n;
                return true;
            }
            cl.error = "invalid scale '" + value + "': a whole number from 1 to " + std::to_string(kMaxScale);
            return false;
        case Option::Attract:
            // 0 is stored like any other number, so "never" stays distinct from an option not
            // given, which leaves the optional unset.
            if (const auto n = wholeNumber(value, 0, kMaxAttractSeconds)) {
                cl.attractSeconds = *n;
                return true;
            }
            cl.error = "invalid attract time '" + value + "': a whole number of seconds from 0 to " +
                       std::to_string(kMaxAttractSeconds);
            return false;
        case Option::Rotate:
            if (const auto n = wholeNumber(value, 0, 270)) cl.rotate = ui::QuarterTurns::fromDegrees(*n);
            if (cl.rotate) return true;
            cl.error = "invalid rotation '" + value + "': 0, 90, 180 or 270 (degrees clockwise)";
            return false;
    }
    // Each case returns, so this is reached only by a value that is none of the enumerators.
    return false;
}

CommandLine failed(std::string error) {
    CommandLine cl;
    cl.action = CommandLine::Action::Error;
    cl.error = std::move(error);
    return cl;
}

}  // namespace

CommandLine readCommandLine(const std::vector<std::string>& args) {
    CommandLine cl;
    // Kept apart from the action so that the order of the two options does not matter and a later
    // fault still wins over both.
    bool help = false, version = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--") {
            if (i + 1 < args.size()) return failed("unexpected argument '" + args[i + 1] + "'");
            break;
        }
        if (arg.rfind("--", 0) == 0) {
            const std::size_t eq = arg.find('=');
            // The name lies between the dashes and the first '=': in "--scale=3" that is at 7, so
            // 5 characters from 2 on. Later '=' belong to the value: "--hall=a=b" names the folder
            // "a=b".
            const std::string name = arg.substr(2, eq == std::string::npos ? std::string::npos : eq - 2);
            std::string error;
            const std::optional<LongOption> o = findLong(name, error);
            if (!o) return failed(error);
            std::string value;
            if (eq != std::string::npos) {
                if (!o->takesValue) return failed(std::string("option '--") + o->name + "' doesn't allow an argument");
                value = arg.substr(eq + 1);
            } else if (o->takesValue) {
                if (i + 1 >= args.size()) return failed(std::string("option '--") + o->name + "' requires an argument");
                // Taken whatever it looks like, and skipped by the loop: "--hall --help" names a
                // folder "--help".
                value = args[++i];
            }
            if (!apply(cl, o->option, value, help, version)) return failed(cl.error);
        } else if (arg.size() > 1 && arg[0] == '-') {
            // Short options: -h and -C DIR (or -CDIR); -h may be grouped before another.
            for (std::size_t k = 1; k < arg.size(); ++k) {
                if (arg[k] == 'h') {
                    help = true;
                } else if (arg[k] == 'C') {
                    // The rest of the argument is the folder, so the loop over letters ends after
                    // it: "-hCgames" asks for help and names "games".
                    std::string value = arg.substr(k + 1);
                    if (value.empty()) {
                        if (i + 1 >= args.size()) return failed("option requires an argument -- 'C'");
                        value = args[++i];
                    }
                    if (!apply(cl, Option::Hall, value, help, version)) return failed(cl.error);
                    break;
                } else {
                    return failed(std::string("invalid option -- '") + arg[k] + "'");
                }
            }
        } else {
            return failed("unexpected argument '" + arg + "'");
        }
    }
    // Checked after the pass, so either order of the two is caught.
    if (cl.userHall && !cl.hallFolder.empty()) return failed("--user-hall and --hall name two hall folders");
    if (help)
        cl.action = CommandLine::Action::Help;
    else if (version)
        cl.action = CommandLine::Action::Version;
    return cl;
}

std::string usageText() {
    return "Usage: keldora [OPTION]...\n"
           "Walk through an arcade hall and start its games in the emulator.\n"
           "The hall folder holds KELDORA.MAP, KELDORA.dat and mame32p.exe.\n"
           "\n"
           "  -C, --hall=DIR     run in the hall folder DIR (default: the working directory)\n"
           "      --user-hall    run in $XDG_DATA_HOME/keldora/hall, made the first time from\n"
           "                     the emulator's games (else copied from the example hall)\n"
           "      --scale=N      show the hall N times larger (1 to " + std::to_string(kMaxScale) + ", default 1)\n"
           "      --fullscreen   fill the screen (F11 switches between window and full screen)\n"
           "      --integer      in full screen, magnify by whole factors only\n"
           "      --rotate=DEGREES\n"
           "                     turn the picture clockwise by 90, 180 or 270 degrees, for a\n"
           "                     monitor on its side or upside down (default 0)\n"
           "      --trace=FILE   write the trace log to FILE (as KELDORA_TRACE does)\n"
           "      --attract=SECONDS\n"
           "                     after SECONDS without input the figure walks the hall by\n"
           "                     itself, showing the games, until any input (0: never)\n"
           "      --config=FILE  read the settings from FILE instead of\n"
           "                     $XDG_CONFIG_HOME/keldora/keldora.conf\n"
           "  -h, --help         show this help and exit\n"
           "      --version      show the version and exit\n"
           "\n"
           "Exit status: 0 when the hall was closed, 1 when it could not start, 2 for a wrong\n"
           "command line. See keldora(6).\n";
}

std::string versionLine() {
    return "keldora " + versionText(version::kMajor, version::kMinor, version::kRevision) + " (build " +
           version::kBuild + ")\n";
}
