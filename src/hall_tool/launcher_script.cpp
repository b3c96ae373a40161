/*
 * Builds the launcher's text as one sh command, joining the ROM paths into a single argument first
 * and quoting each word afterwards.
 */
#include "hall_tool/launcher_script.h"

namespace hall_tool {

std::string shellQuoted(const std::string& word) {
    std::string out = "'";
    for (char c : word) {
        // The quote is closed, an escaped one added and the quoting reopened: it's becomes
        // 'it'\''s'.
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    return out + "'";
}

std::vector<std::string> romPathArguments(const std::vector<std::string>& romPaths) {
    if (romPaths.empty()) return {};
    std::string joined;
    // Paths a and b give a;b, so a path must not itself hold ';'.
    for (const std::string& p : romPaths) joined += (joined.empty() ? "" : ";") + p;
    return {"-rompath", joined};
}

std::string launcherScript(const std::string& emulator, const std::vector<std::string>& romPaths,
                           const std::vector<std::string>& emulatorOptions) {
    // With exec the emulator replaces the shell, so signals and exit status pass directly between
    // it and the caller.
    std::string command = "exec " + shellQuoted(emulator);
    for (const std::string& a : romPathArguments(romPaths)) command += " " + shellQuoted(a);
    for (const std::string& o : emulatorOptions) command += " " + shellQuoted(o);
    return "#!/bin/sh\n"
           "# This hall's emulator, written by keldora-hall. keldora starts it in the hall folder\n"
           "# with the game's short name; it starts the emulator with the hall's ROM paths and\n"
           "# options and hands the short name on.\n" +
           command + " \"$@\"\n";
}

}  // namespace hall_tool
