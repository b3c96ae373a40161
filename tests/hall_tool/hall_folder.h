// A hall folder for the keldora-hall tests: a small sound hall that each case may break.
#pragma once

#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <string>

#include "hall/hall_support.h"

namespace hall_tool_test {

using hall_test::Put;
using hall_test::ScratchDir;

// 180 cells of '=': rows 0 to 3 wall, the rest floor.
inline std::u32string emptyLine() { return hall_test::mapLine(180, U'='); }

// Two upright cabinets on the back wall and the title board: every machine can be faced.
inline std::string soundMap() {
    std::u32string line = hall_test::mapLine(180, U'=',
                                             {{3, 2, U'"'}, {3, 3, U'#'}, {5, 2, U'$'}, {5, 3, U'%'}, {8, 3, U'!'}});
    return std::string(line.begin(), line.end());
}

inline const char* soundGameList() { return "[GAME]\r\nrobby,Robby Roto\r\ngridlee,Gridlee\r\n[END]\r\n"; }

struct HallFolder {
    ScratchDir dir;
    HallFolder(const std::string& map = soundMap(), const std::string& games = soundGameList()) {
        dir.write("KELDORA.MAP", map);
        dir.write("KELDORA.dat", games);
        dir.write("mame32p.exe", "#!/bin/sh\nexit 0\n");
        ::chmod(dir.file("mame32p.exe").c_str(), 0755);
    }
    std::string path() const { return dir.file(""); }
};

// A whole file's bytes ("" when it cannot be read).
inline std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A map line as bytes, from characters that are all ASCII.
inline std::string ascii(const std::u32string& line) { return std::string(line.begin(), line.end()); }

}  // namespace hall_tool_test
