#include "input/controller_mappings.h"

#include <algorithm>
#include <cctype>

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

// The GUID's bytes 2 and 3 (a CRC of the name, never in a mapping's GUID) and, when `version`
// too, 12 and 13, as zeros; the digits in lower case. Empty when `guid` is not 32 hex digits.
std::string guidKey(std::string_view guid, bool version) {
    if (guid.size() != 32) return {};
    std::string key;
    for (char c : guid) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return {};
        key += char(std::tolower(static_cast<unsigned char>(c)));
    }
    key.replace(4, 4, "0000");
    if (version) key.replace(24, 4, "0000");
    return key;
}

bool isGeneral(std::string_view guid) { return guid == "xinput" || guid == "default" || guid == "hidapi"; }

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

MappingIndex::MappingIndex(const std::vector<MappingLine>& lines) {
    for (const MappingLine& line : lines) {
        const std::string_view text = line.text;
        const std::size_t comma = text.find(',');
        const std::string_view guid = text.substr(0, comma);
        if (comma == std::string_view::npos || text.find(',', comma + 1) == std::string_view::npos) {
            refused_.emplace_back(line, "a mapping is GUID,name,bindings");
            continue;
        }
        if (isGeneral(guid)) {
            general_.push_back(line);
            continue;
        }
        const std::string key = guidKey(guid, false);
        if (key.empty()) {
            refused_.emplace_back(line, "the GUID is not 32 hexadecimal digits");
            continue;
        }
        const auto [at, added] = exact_.insert_or_assign(key, line);
        if (added) loose_[guidKey(key, true)].push_back(key);
    }
}

std::vector<const MappingLine*> MappingIndex::linesFor(std::string_view deviceGuid) const {
    std::vector<const MappingLine*> found;
    const std::string key = guidKey(deviceGuid, false);
    if (key.empty()) return found;
    if (const auto exact = exact_.find(key); exact != exact_.end()) {
        found.push_back(&exact->second);
        return found;
    }
    const auto loose = loose_.find(guidKey(key, true));
    if (loose == loose_.end()) return found;
    const std::vector<std::string>& keys = loose->second;
    for (std::size_t i = keys.size() - std::min(keys.size(), kLooseMatches); i < keys.size(); ++i)
        found.push_back(&exact_.at(keys[i]));
    return found;
}
