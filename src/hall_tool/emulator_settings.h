// The emulator's settings as its -showconfig prints them: a line a setting, its name, blanks and
// its value ("rompath   $HOME/mame/roms;/usr/share/games/mame/roms").
#pragma once

#include <string>
#include <string_view>

namespace hall_tool {

// The value of the setting `name` in `settings` (blanks around it and a pair of double quotes
// taken off), or "" when there is no such line.
std::string settingOf(const std::string& settings, std::string_view name);

// `path` with each "$HOME" in it replaced by `home`; "" when there is one and no home. Nothing
// else is expanded.
std::string withHome(const std::string& path, const char* home);

}  // namespace hall_tool
