// A collection shared out into a building: halls by title, year or maker with their labels and
// folders, a level of group halls when the hub has too few doors, and every game in one hall.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "hall_tool/building_plan.h"

namespace {

using hall_tool::Building;
using hall_tool::GroupBy;
using hall_tool::PlannedHall;

MachineInfo game(const std::string& name, const std::string& title, const std::string& year = "1984",
                 const std::string& maker = "Atari") {
    MachineInfo m;
    m.name = name;
    m.title = title;
    m.year = year;
    m.maker = maker;
    return m;
}

// "label folder: names" for each hall below the hub, in the hub's door order.
std::vector<std::string> hallsOf(const Building& b) {
    std::vector<std::string> out;
    for (std::size_t i = 1; i < b.halls.size(); ++i) {
        const PlannedHall& h = b.halls[i];
        std::string line = h.label + " " + h.folder + ":";
        for (std::size_t g : h.games) line += " " + b.games[g].name;
        out.push_back(line);
    }
    return out;
}

struct Grouping {
    const char* name;
    GroupBy by;
    std::vector<MachineInfo> games;
    std::vector<std::string> halls;
};

TEST(BuildingPlan, GroupsByTitleYearOrMakerWithTheirRangesAsLabels) {
    const std::vector<Grouping> cases = {
        {"titles: whole letters together, digits before A",
         GroupBy::Title,
         {game("dig", "Dig Dug"), game("asteroid", "asteroids"), game("b", "Bosconian"), game("m1942", "1942"),
          game("c", "Centipede"), game("e", "Elevator Action")},
         {"1\u2013B 1-b: m1942 asteroid b", "C\u2013E c-e: c dig e"}},
        {"titles: a letter larger than a hall split by the titles' own starts",
         GroupBy::Title,
         {game("s1", "Sabre Wulf"), game("s2", "Salamander"), game("s3", "Scramble"), game("s4", "Sinistar"),
          game("s5", "Star Wars")},
         {"Sa\u2013Sc sa-sc: s1 s2 s3", "Si\u2013St si-st: s4 s5"}},
        {"years: ranges of whole years, unknown years last",
         GroupBy::Year,
         {game("a", "A", "1982"), game("b", "B", ""), game("c", "C", "1980"), game("d", "D", "1983"),
          game("e", "E", "1981")},
         {"1980\u20131982 1980-1982: c e a", "1983\u2013year unknown 1983-year-unknown: d b"}},
        {"makers: a maker larger than a hall gets titles in brackets",
         GroupBy::Maker,
         {game("n1", "Galaxian", "1979", "Namco"), game("n2", "Pac-Man", "1980", "Namco"),
          game("n3", "Xevious", "1982", "Namco"), game("n4", "Dig Dug", "1982", "Namco"),
          game("a1", "Pong", "1972", "Atari")},
         {"Atari atari: a1", "Namco (D\u2013G) namco-d-g: n4 n1", "Namco (P\u2013X) namco-p-x: n2 n3"}},
        {"titles: accented initials filed under their letter, folders without accents",
         GroupBy::Title,
         {game("ae", "\u00c4rger"), game("as", "Asteroids"), game("b", "Bosconian"), game("el", "\u00cblan"),
          game("ev", "Elevator Action"), game("m", "Mario"), game("n", "\u00d1u"), game("oe", "\u0152uvre"),
          game("z", "Zaxxon")},
         {"\u00c4\u2013B a-b: ae as b", "\u00cb\u2013M e-m: el ev m", "\u00d1\u2013Z n-z: n oe z"}},
        {"titles: labels keep the titles' case",
         GroupBy::Title,
         {game("x1", "XENOPHOBE"), game("x2", "xevious"), game("x3", "Xybots"), game("x4", "Xyzzy")},
         {"XE xe: x1 x2", "Xy xy: x3 x4"}},
        {"titles: halls of one title told apart by number",
         GroupBy::Title,
         {game("s1", "Same title"), game("s2", "Same title"), game("s3", "Same title"), game("s4", "Same title"),
          game("s5", "Same title"), game("s6", "Same title")},
         {"Same title 1 same-title-1: s1 s2 s3", "Same title 2 same-title-2: s4 s5 s6"}},
    };
    for (const Grouping& c : cases) {
        const Building b = hall_tool::planBuilding(c.games, c.by, 3, 8);
        EXPECT_EQ(hallsOf(b), c.halls) << c.name;
        EXPECT_TRUE(b.halls[0].games.empty()) << c.name << ": the hub holds doors only";
    }
}

TEST(BuildingPlan, NoMoreThanAHallHoldsIsOneHallAndNamesNoFolder) {
    const Building b = hall_tool::planBuilding({game("b", "B"), game("a", "A")}, GroupBy::Title, 3, 8);
    ASSERT_EQ(b.halls.size(), 1u);
    EXPECT_EQ(b.halls[0].folder, "");
    EXPECT_EQ(b.halls[0].games, (std::vector<std::size_t>{0, 1}));
    EXPECT_EQ(b.games[0].name, "a");
}

// Whatever the collection, up to 10,000 games: each in exactly one hall, no hall over 30 games
// or 33 doors, and every hall at most two doors from the hub, each with its way back.
TEST(BuildingPlan, TenThousandGamesFitTwoLevelsOfDoorsEachGameOnce) {
    std::mt19937 random(23);
    const char* makers[] = {"Atari", "Capcom", "Namco", "Sega", "Taito", "Konami", "Irem"};
    for (const std::size_t count : {31u, 989u, 991u, 2500u, 10000u}) {
        for (const GroupBy by : {GroupBy::Title, GroupBy::Year, GroupBy::Maker}) {
            std::vector<MachineInfo> games;
            for (std::size_t i = 0; i < count; ++i) {
                const std::string title = std::string(1, char('A' + random() % 26)) + std::to_string(random() % 100000);
                games.push_back(game("set" + std::to_string(i), title, std::to_string(1975 + random() % 30),
                                     makers[random() % 7]));
            }
            const Building b = hall_tool::planBuilding(games, by, 30, 33);
            std::vector<int> inHalls(count, 0);
            for (std::size_t h = 0; h < b.halls.size(); ++h) {
                const PlannedHall& hall = b.halls[h];
                ASSERT_LE(hall.games.size(), 30u);
                ASSERT_LE(hall.halls.size() + (hall.parent >= 0 ? 1 : 0) + hall.games.size(), 33u);
                ASSERT_TRUE(hall.games.empty() || hall.halls.empty()) << "games only in the last halls";
                int depth = 0;
                for (int at = int(h); b.halls[std::size_t(at)].parent >= 0; at = b.halls[std::size_t(at)].parent) ++depth;
                ASSERT_LE(depth, 2) << count;
                for (std::size_t g : hall.games) ++inHalls[g];
            }
            for (std::size_t g = 0; g < count; ++g) ASSERT_EQ(inHalls[g], 1) << count << " games, game " << g;
        }
    }
}

}  // namespace
