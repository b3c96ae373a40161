// The user's own game-controller mappings, read beside SDL's built-in database and
// SDL_GAMECONTROLLERCONFIG: $XDG_CONFIG_HOME/keldora/gamecontrollerdb.txt, in the format of
// SDL's database (one controller a line: GUID,name,bindings…,platform:Linux,).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// $XDG_CONFIG_HOME/keldora/gamecontrollerdb.txt; $HOME/.config stands for XDG_CONFIG_HOME
// when that is unset, empty or not an absolute path. Empty when neither gives a folder.
std::filesystem::path controllerMappingsFile(const char* configHome, const char* home);

struct MappingLine {
    int number = 0;    // counted from 1
    std::string text;  // without the line end and the blanks around it
};

// The lines of a mappings file meant for `platform` (as SDL names it: "Linux"): those with
// that platform or none named. Blank lines and comments (starting with #) are skipped.
std::vector<MappingLine> mappingLines(std::string_view text, std::string_view platform);

// The lines of a mappings file by the device each is for, so that a device finds its own at
// once however long the file is (SDL's own list is searched from the start for every line
// added, which makes a file of many thousand lines take minutes). A later line for the same
// GUID takes the place of an earlier one, as it does in SDL.
class MappingIndex {
public:
    explicit MappingIndex(const std::vector<MappingLine>& lines);

    // The lines that may be a device's, for the device's GUID as 32 hexadecimal digits: the line
    // for that GUID (its CRC left out, as mappings write it) when there is one, else the lines
    // that differ from it in the version alone (at most kLooseMatches, the last ones). SDL
    // chooses among them as it would among all.
    std::vector<const MappingLine*> linesFor(std::string_view deviceGuid) const;
    // The lines for every device of a kind ("xinput", "default", "hidapi"), in file order.
    const std::vector<MappingLine>& general() const { return general_; }
    // The lines that are no mapping, in file order, each with why.
    const std::vector<std::pair<MappingLine, std::string>>& refused() const { return refused_; }

    static constexpr std::size_t kLooseMatches = 64;

private:
    std::unordered_map<std::string, MappingLine> exact_;               // by GUID, CRC left out
    std::unordered_map<std::string, std::vector<std::string>> loose_;  // by GUID, CRC and version left out
    std::vector<MappingLine> general_;
    std::vector<std::pair<MappingLine, std::string>> refused_;
};
