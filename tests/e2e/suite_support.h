// Small halls written in the tests themselves, and keys held the way a person holds them:
// down until the trace shows the effect, then up again, whatever happens in between.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "e2e/harness.h"

namespace suite {

using e2e::json;

// A map file from rows of exactly 15 characters, row 0 first. "=" is a cell without a tile:
// wall in rows 0 to 3, bare floor below (a blank would be floor too, but shows a change
// machine). Missing rows are all "=". The figure starts in row 4, column 7.
inline std::string hallMap(const std::vector<std::string_view>& rows) {
    std::string line;
    int n = 0;
    for (std::string_view row : rows) {
        EXPECT_EQ(row.size(), 15u) << "map row " << n << " is not 15 characters: '" << row << "'";
        line += row;
        ++n;
    }
    for (; n < 12; ++n) line += std::string(15, '=');
    return line + "\r\n";
}

inline e2e::HallFiles filesFor(const std::string& map, const std::string& gameList = "[GAME],gridlee,Gridlee,[END]\r\n") {
    e2e::HallFiles f;
    f.map = map;
    f.gameList = gameList;
    return f;
}

// A key held for as long as this lives.
class HeldKey {
public:
    HeldKey(e2e::Hall& hall, std::string key) : hall_(hall), key_(std::move(key)) { hall_.keyDown(key_); }
    ~HeldKey() { release(); }
    HeldKey(const HeldKey&) = delete;
    HeldKey& operator=(const HeldKey&) = delete;
    void release() {
        if (held_) hall_.keyUp(key_);
        held_ = false;
    }

private:
    e2e::Hall& hall_;
    std::string key_;
    bool held_ = true;
};

// Holds `key` until a tick matches, then lets go; returns that tick.
template <class Match>
json holdUntil(e2e::Hall& hall, const std::string& key, Match match) {
    HeldKey held(hall, key);
    return hall.waitForTick(match);
}

// The program's window is up and its walk tick running.
inline void started(e2e::Hall& hall) {
    ASSERT_NE(hall.window(), 0u) << hall.stderrText();
    hall.waitForTick([](const json&) { return true; });
}

inline bool atRest(const json& tick, int figureColumn, int figureRow) {
    return tick["timer"] == "tim1" && tick["mystep"] == 0 && tick["myx"] == figureColumn && tick["myy"] == figureRow;
}

// The tick records after `from` (an index into records()).
inline std::vector<json> ticksSince(e2e::Hall& hall, std::size_t from) {
    std::vector<json> all = hall.records(), out;
    for (std::size_t i = from; i < all.size(); ++i)
        if (all[i]["ev"] == "tick") out.push_back(all[i]);
    return out;
}

}  // namespace suite
