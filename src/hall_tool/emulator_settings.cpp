/*
 * Picks one value out of the emulator's printed settings and puts the home folder into a path.
 * Both functions work on text alone and report failure as an empty string, which callers can't
 * tell from an empty value.
 */
#include "hall_tool/emulator_settings.h"

namespace hall_tool {

namespace {

std::string trimmed(const std::string& s) {
    const std::size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r") + 1 - first);
}

}  // namespace

std::string settingOf(const std::string& settings, std::string_view name) {
    std::size_t start = 0;
    while (start < settings.size()) {
        std::size_t end = settings.find('\n', start);
        if (end == std::string::npos) end = settings.size();
        const std::string line = settings.substr(start, end - start);
        start = end + 1;
        // The blank after the name keeps "rompath" from matching a longer name that starts with
        // it. The first line that matches wins.
        if (!line.starts_with(name) || line.size() <= name.size() || (line[name.size()] != ' ' && line[name.size()] != '\t'))
            continue;
        std::string value = trimmed(line.substr(name.size()));
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        return value;
    }
    return {};
}

std::string withHome(const std::string& path, const char* home) {
    std::string result;
    std::size_t from = 0;
    for (std::size_t at; (at = path.find("$HOME", from)) != std::string::npos; from = at + 5) {
        // An empty result drops the whole path, where leaving out the home would turn "$HOME/roms"
        // into "/roms".
        if (!home || !*home) return {};
        result += path.substr(from, at - from) + home;
    }
    return result + path.substr(from);
}

}  // namespace hall_tool
