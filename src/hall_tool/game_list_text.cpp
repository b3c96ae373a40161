#include "hall_tool/game_list_text.h"

#include <algorithm>
#include <string_view>

#include "hall/game_list.h"

namespace hall_tool {

namespace {

// A title as a field that the game list reads back as the same title: on one line, quoted
// when it holds a comma (which leaves no way to write a double quote in it), and never read as
// a marker: a title "[END]" would end the block and lose every game after it, so it is
// written quoted with a blank at its end.
std::string titleField(std::string title) {
    for (char& c : title)
        if (c == '\r' || c == '\n' || c == '\t') c = ' ';
    // An unquoted field loses its blanks at either end.
    const std::size_t first = title.find_first_not_of(' ');
    const std::string_view readAs =
        first == std::string::npos ? std::string_view()
                                   : std::string_view(title).substr(first, title.find_last_not_of(' ') + 1 - first);
    const bool marker = readAs == game_list::kBlockStart || readAs == game_list::kBlockEnd;
    if (marker || title.find(',') != std::string::npos || readAs.starts_with('"')) {
        std::replace(title.begin(), title.end(), '"', '\'');
        return "\"" + title + (title == readAs && marker ? " " : "") + "\"";
    }
    return title;
}

}  // namespace

std::string gameListText(const std::vector<MachineInfo>& games, const std::vector<int>& order) {
    std::string s =
        "KELDORA game list, written by keldora-hall: one machine a line, short name then title,\r\n"
        "in the order the hall map numbers its machines.\r\n"
        "[GAME]\r\n";
    for (int g : order) {
        const MachineInfo& m = games[std::size_t(g)];
        s += m.name + "," + titleField(m.title.empty() ? m.name : m.title) + "\r\n";
    }
    return s + "[END]\r\n";
}

}  // namespace hall_tool
