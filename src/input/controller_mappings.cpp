#include "input/controller_mappings.h"

#include <algorithm>

namespace {

constexpr std::string_view kBlanks = " \t\r\f\v";
constexpr std::string_view kPlatformField = "platform:";

std::string_view trimmed(std::string_view s) {
    const std::size_t first = s.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(kBlanks) - first + 1);
}

// The value of the line's platform field ("" when it names none).
std::string_view platformOf(std::string_view line) {
    for (std::size_t start = 0; start <= line.size();) {
        const std::size_t comma = std::min(line.find(',', start), line.size());
        const std::string_view field = line.substr(start, comma - start);
        if (field.substr(0, kPlatformField.size()) == kPlatformField) return field.substr(kPlatformField.size());
        start = comma + 1;
    }
    return {};
}

}  // namespace

std::filesystem::path controllerMappingsFile(const char* configHome, const char* home) {
    std::filesystem::path base;
    if (configHome && configHome[0] == '/') base = configHome;
    else if (home && home[0] != '\0') base = std::filesystem::path(home) / ".config";
    else return {};
    return base / "keldora" / "gamecontrollerdb.txt";
}

std::vector<MappingLine> mappingLines(std::string_view text, std::string_view platform) {
    std::vector<MappingLine> lines;
    int number = 0;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        ++number;
        const std::string_view line = trimmed(text.substr(start, end - start));
        start = end + 1;
        if (line.empty() || line.front() == '#') continue;
        const std::string_view named = platformOf(line);
        if (!named.empty() && named != platform) continue;
        lines.push_back({number, std::string(line)});
    }
    return lines;
}
