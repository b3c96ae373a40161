// The directory's list: filtering by words typed, jumps between initials, the sections above
// the whole list, and the building's games read through the doors.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "hall/building_games.h"
#include "hall/game_directory.h"
#include "support/files.h"

namespace {

BuildingGame game(std::string title, std::string shortName, std::string hall = "hub") {
    return {std::move(title), std::move(shortName), hall, HallFolder{"/halls/" + hall}, 1};
}

// A small building, given out of order.
std::vector<BuildingGame> building() {
    return {game("Robby Roto", "robby"),          game("Tank Dragon 19", "tankdr19", "s-z"),
            game("Alien Arena", "alienar"),       game("Élan Vital", "elan", "e-h"),
            game("Super Tank", "supertnk", "s-z"), game("Gridlee", "gridlee"),
            game("ALIEN SYNDROME", "aliensyn"),   game("1942", "1942", "0-9"),
            game("Sky Raider", "skyraid", "s-z"), game("éclair", "eclair", "e-h")};
}

std::vector<std::string> titles(const GameDirectory& d) {
    std::vector<std::string> shown;
    for (const GameDirectory::Line& line : d.lines()) shown.push_back(line.game ? line.game->title : "[" + line.heading + "]");
    return shown;
}

TEST(GameDirectory, ListsEveryGameOnceByTitleWithoutCaseOrAccents) {
    std::vector<BuildingGame> games = building();
    games.push_back(game("Robby Roto", "robby"));  // the same machine found twice
    GameDirectory d(games);
    EXPECT_EQ(titles(d), (std::vector<std::string>{"1942", "Alien Arena", "ALIEN SYNDROME", "éclair", "Élan Vital",
                                                   "Gridlee", "Robby Roto", "Sky Raider", "Super Tank",
                                                   "Tank Dragon 19"}));
    EXPECT_EQ(d.chosenGame()->title, "1942");
}

TEST(GameDirectory, TypedWordsKeepTheGamesWhoseWordsTheyBegin) {
    const struct {
        const char* typed;
        std::vector<std::string> listed;
    } cases[] = {
        {"tank 19", {"Tank Dragon 19"}},
        {"TANK", {"Super Tank", "Tank Dragon 19"}},
        {"robby", {"Robby Roto"}},
        {"supertnk", {"Super Tank"}},         // the short name
        {"elan", {"Élan Vital"}},             // accents ignored
        {"ÉCL", {"éclair"}},
        {"ank", {}},                          // not at a word's start
        {"alien  ar", {"Alien Arena"}},       // blanks between words count once
        {"19 tank", {"Tank Dragon 19"}},      // any order
        {"tank x", {}},                       // every word must be found
        {"  ", {"1942", "Alien Arena", "ALIEN SYNDROME", "éclair", "Élan Vital", "Gridlee", "Robby Roto",
                "Sky Raider", "Super Tank", "Tank Dragon 19"}},
    };
    for (const auto& c : cases) {
        GameDirectory d(building());
        d.setFilter(c.typed);
        EXPECT_EQ(titles(d), c.listed) << "typed \"" << c.typed << "\"";
        EXPECT_EQ(d.chosenGame() ? d.chosenGame()->title : "", c.listed.empty() ? "" : c.listed.front()) << c.typed;
    }
}

TEST(GameDirectory, BackspaceTakesBackOneCharacter) {
    GameDirectory d(building());
    d.type("tank");
    d.type(" é");
    d.eraseLast();  // the two bytes of é
    EXPECT_EQ(d.filter(), "tank ");
    EXPECT_EQ(titles(d), (std::vector<std::string>{"Super Tank", "Tank Dragon 19"}));
    for (int i = 0; i < 8; ++i) d.eraseLast();
    EXPECT_EQ(d.filter(), "");
    EXPECT_EQ(d.lines().size(), 10u);
}

TEST(GameDirectory, LeftAndRightJumpBetweenInitialsAndUpAndDownStopAtTheEnds) {
    // Each step from the chosen game (by title) to the one chosen after it.
    enum Step { Next, Previous, Up, Down, PageDown };
    const struct {
        const char* from;
        Step step;
        const char* to;
    } cases[] = {
        {"1942", Next, "Alien Arena"},        {"Alien Arena", Next, "éclair"},
        {"ALIEN SYNDROME", Next, "éclair"},   {"éclair", Next, "Gridlee"},
        {"Tank Dragon 19", Next, "Tank Dragon 19"},
        {"Super Tank", Previous, "Robby Roto"},  // the first of the initial before
        {"Sky Raider", Previous, "Robby Roto"},  {"Élan Vital", Previous, "Alien Arena"},
        {"Alien Arena", Previous, "1942"},       {"1942", Previous, "1942"},
        {"1942", Up, "1942"},                    {"Sky Raider", Down, "Super Tank"},
        {"Tank Dragon 19", Down, "Tank Dragon 19"}, {"Gridlee", PageDown, "Tank Dragon 19"},
    };
    for (const auto& c : cases) {
        GameDirectory d(building());
        while (d.chosenGame()->title != c.from) d.move(1);
        switch (c.step) {
            case Next: d.nextInitial(); break;
            case Previous: d.previousInitial(); break;
            case Up: d.move(-1); break;
            case Down: d.move(1); break;
            case PageDown: d.move(20); break;
        }
        EXPECT_EQ(d.chosenGame()->title, c.to) << "from " << c.from << ", step " << c.step;
    }
}

TEST(GameDirectory, FavouritesAndRecentlyPlayedStandAboveTheWholeListUntilSomethingIsTyped) {
    GameDirectory d(building());
    std::vector<GameKey> recent;
    for (int i = 0; i < 12; ++i) recent.push_back({"/halls/s-z", i % 2 ? "supertnk" : "skyraid"});
    recent.insert(recent.begin() + 1, {"/halls/hub", "gridlee"});
    recent.push_back({"/halls/gone", "robby"});  // not in the building
    d.setSections({{"/halls/s-z", "tankdr19"}, {"/halls/hub", "robby"}}, recent);
    const std::vector<std::string> shown = titles(d);
    EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + 8),
              (std::vector<std::string>{"[Favourites]", "Tank Dragon 19", "Robby Roto", "[Recently played]",
                                        "Sky Raider", "Gridlee", "Super Tank", "[All games]"}));
    EXPECT_EQ(shown.size(), 18u);
    EXPECT_EQ(d.chosen(), 1u);
    d.nextInitial();  // from a section: the whole list's first game
    EXPECT_EQ(d.chosenGame()->title, "1942");
    d.move(-1);  // the heading is passed over
    EXPECT_EQ(d.chosenGame()->title, "Super Tank");
    d.setFilter("robby");
    EXPECT_EQ(titles(d), std::vector<std::string>{"Robby Roto"});
}

TEST(GameDirectory, TheLinesShownFollowTheChosenLine) {
    GameDirectory d(building());
    EXPECT_EQ(d.firstShown(4), 0u);
    d.move(5);
    EXPECT_EQ(d.firstShown(4), 2u);
    d.move(-1);
    EXPECT_EQ(d.firstShown(4), 2u);
    d.move(-3);
    EXPECT_EQ(d.firstShown(4), 1u);
}

// A hall folder with the example's map and the given games, and doors.
void makeHall(const kit::ScratchDir& dir, const std::string& name, const std::string& games, const std::string& doors) {
    std::filesystem::create_directories(dir.file(name));
    std::filesystem::copy_file(std::string(KELDORA_SOURCE_DIR) + "/example/KELDORA.MAP", dir.file(name + "/KELDORA.MAP"));
    dir.write(name + "/KELDORA.dat", "[GAME]\n" + games + "[END]\n");
    if (!doors.empty()) dir.write(name + "/KELDORA.DOR", doors);
}

TEST(BuildingGames, EveryHallBehindTheDoorsOnceAndTheUnreadableLeftOutWithALine) {
    kit::ScratchDir dir;
    // The hub leads to a and b, a leads back and on to b (a loop), b to a hall whose game list cannot be read
    // and to a folder that is not there.
    makeHall(dir, "hub", "robby,Robby Roto\nrobby,Robby Roto\n", "0 5 ../a A–C\n0 6 ../b\n");
    makeHall(dir, "a", "alienar,Alien Arena\n", "0 5 ../hub Hub\n0 6 ../b S–Z\n");
    makeHall(dir, "b", "supertnk,Super Tank\n", "0 5 ../broken Broken\n0 6 ../gone Gone\n");
    makeHall(dir, "broken", "x,X\n", "");
    std::filesystem::remove(dir.file("broken/KELDORA.dat"));
    std::filesystem::create_directory(dir.file("broken/KELDORA.dat"));  // a game list that cannot be read

    const BuildingGames read = readBuildingGames(HallFolder{dir.file("hub")});
    std::vector<std::string> seen;
    for (const BuildingGame& g : read.games) seen.push_back(g.title + " in " + g.hallLabel + " #" + std::to_string(g.machine));
    EXPECT_EQ(seen, (std::vector<std::string>{"Robby Roto in hub #1", "Alien Arena in A–C #1", "Super Tank in b #1"}));
    const std::string canonical = std::filesystem::canonical(dir.path()).string();
    ASSERT_EQ(read.games.size(), 3u);
    EXPECT_EQ(read.games[2].hall.path, canonical + "/b");
    ASSERT_EQ(read.problems.size(), 2u);
    EXPECT_NE(read.problems[0].find("b/KELDORA.DOR:2: the door leads to ../gone, which cannot be entered"),
              std::string::npos)
        << read.problems[0];
    EXPECT_NE(read.problems[1].find("the hall in " + canonical + "/broken is left out of the directory: "),
              std::string::npos)
        << read.problems[1];
}

}  // namespace
