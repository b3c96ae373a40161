// The user's own game-controller mappings, read beside SDL's built-in database and
// SDL_GAMECONTROLLERCONFIG: $XDG_CONFIG_HOME/keldora/gamecontrollerdb.txt, in the format of
// SDL's database (one controller a line: GUID,name,bindings…,platform:Linux,).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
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
