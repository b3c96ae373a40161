// Attract mode through the whole hall without its window: a player who does nothing, the
// hall's own ticks dispatched as the event loop does, the trace read back. The figure walks by
// the walking rules alone, opens every machine with a game once a round and never starts one;
// any input ends it at once and does nothing else.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/hall_app.h"
#include "app/replay.h"
#include "app/trace.h"
#include "support/fixed_font.h"
#include "walk/walk_rules.h"

namespace {

using nlohmann::json;

// A player whose input a test sets.
class Player : public PollSource {
public:
    Poll held{};
    InputSetUp setUp() override { return {-1, 0, 0, 0, 0}; }
    Poll poll() override { return held; }
};

class CountingLauncher : public Launcher {
public:
    int calls = 0;
    LaunchResult launch(const LaunchRequest&) override {
        ++calls;
        return {};
    }
};

// Rows of 16 characters, row 0 first: '.' floor, 's' seat, '#' wall, 'T' title board, 'F'
// fixture, '1' to '9' machines 1 to 9, 'M' a machine numbered beyond the game table.
using HallText = std::array<const char*, 12>;

// Every machine has a game, but those in `withoutGame`.
HallState hallOf(const HallText& text, const std::set<int>& withoutGame = {}) {
    HallState hall;
    for (int row = 0; row < HallState::kRows; ++row) {
        EXPECT_EQ(std::string(text[std::size_t(row)]).size(), 16u) << text[std::size_t(row)];
        for (int column = 0; column < HallState::kColumns; ++column) {
            const char c = text[std::size_t(row)][column];
            std::int16_t code = cell::kFloor;
            if (c == 's') code = cell::kSeat;
            if (c == '#') code = cell::kWall;
            if (c == 'T') code = cell::kTitleBoard;
            if (c == 'F') code = cell::kFixture;
            if (c == 'M') code = 45;
            if (c >= '1' && c <= '9') code = std::int16_t(cell::kFirstMachine - 1 + (c - '0'));
            hall.grid[std::size_t(column)][std::size_t(row)] = code;
        }
    }
    for (int m = 1; m < HallState::kGames; ++m)
        if (!withoutGame.count(m)) hall.games[std::size_t(m)] = {"game" + std::to_string(m), "Game " + std::to_string(m)};
    return hall;
}

// Machines on the back wall, beside a seat and a fixture, one walled in (7), one without a
// game (8), one numbered beyond the table.
const HallText kArcade = {
    "#1#2###T####3###",  //
    "#.............##",  //
    "#..s.....F....##",  //
    "#...4......5..##",  //
    "#.............##",  //
    "#..#####......##",  //
    "#..#.7.#.8....##",  //
    "#..#####......##",  //
    "#.........M...##",  //
    "#......9......##",  //
    "################",  //
    "################"};

// One machine, left of the start cell.
const HallText kOneMachine = {
    "################", "#.............##", "#.............##", "#.............##",
    "#.....1.......##", "#.............##", "#.............##", "#.............##",
    "#.............##", "#.............##", "################", "################"};

struct Rig {
    Player player;
    CountingLauncher launcher;
    FixedFont font;
    std::ostringstream sink;
    Trace trace{sink};
    HallApp app{player, launcher, font, trace};
    std::vector<int> opened;  // the machine of every panel opening, in order
    std::string broken;       // the first rule broken, with the tick

    Rig(const HallState& hall, int attractSeconds, const std::vector<Door>& doors = {}) {
        app.startUp(hall, {}, doors);
        app.setAttract(attractSeconds);
    }

    // One tick of whichever timer runs, as the event loop does, and the rules checked.
    void tick() {
        const walk::CellPlace before{app.hall.figureColumn, app.hall.figureRow};
        const bool walking = app.form.walkTimer.interval() != 0;
        const PanelState state = app.hall.panelState;
        const std::size_t hallsBefore = hallsEntered();
        walking ? app.walkTimerDue() : app.panelTimerDue();
        const walk::CellPlace after{app.hall.figureColumn, app.hall.figureRow};
        // Through a door the figure comes out in the other hall: no walk.
        if (after != before && hallsEntered() == hallsBefore) {
            const std::optional<walk::CellPlace> next = walk::neighbour(before, app.form.facing);
            if (!(next && *next == after) || walk::moveBlocked(app.hall, before.column, before.row, app.form.facing))
                note("a move that is no legal walk from " + std::to_string(before.column) + "," +
                     std::to_string(before.row));
        }
        if (launcher.calls != 0 || app.hall.panelState == PanelState::Launch) note("a game was started");
        if (walking && state != PanelState::Widen && app.hall.panelState == PanelState::Widen)
            opened.push_back(walk::panelMachine(app.hall.facedCode));
        ++ticks;
    }
    std::size_t hallsEntered() const {
        const std::string text = sink.str();
        std::size_t n = 0;
        for (std::size_t at = 0; (at = text.find("\"ev\":\"hall\"", at)) != std::string::npos; ++at) ++n;
        return n;
    }
    void run(int n) {
        for (int i = 0; i < n && broken.empty(); ++i) tick();
    }
    // Ticks until `done` holds (at most `most` of them); false when it never does.
    template <class Done>
    bool runUntil(Done done, int most = 100000) {
        for (int i = 0; i < most && broken.empty(); ++i) {
            if (done()) return true;
            tick();
        }
        return done();
    }

    // The trace so far (read on from where the last call ended).
    const std::vector<json>& records() {
        const std::string text = sink.str();
        for (std::size_t end; (end = text.find('\n', read_)) != std::string::npos; read_ = end + 1)
            records_.push_back(json::parse(text.substr(read_, end - read_)));
        return records_;
    }
    std::vector<json> attractRecords() {
        std::vector<json> found;
        for (const json& r : records())
            if (r.value("ev", "") == "attract") found.push_back(r);
        return found;
    }
    json lastTick() {
        const std::vector<json>& all = records();
        for (auto r = all.rbegin(); r != all.rend(); ++r)
            if (r->value("ev", "") == "tick") return *r;
        return {};
    }

    int ticks = 0;

private:
    std::size_t read_ = 0;
    std::vector<json> records_;

    void note(const std::string& what) {
        if (broken.empty()) broken = what + " (tick " + std::to_string(ticks + 1) + ")";
    }
};

struct TourCase {
    const char* name;
    HallText text;
    std::set<int> withoutGame;
    std::vector<int> shown;  // the machines each round opens, by number
};

TEST(AttractMode, WalksByTheRulesAndOpensEveryMachineOnceARoundWithoutStartingOne) {
    const TourCase cases[] = {
        {"arcade", kArcade, {8}, {1, 2, 3, 4, 5, 9}},
        {"one machine", kOneMachine, {}, {1}},
    };
    for (const TourCase& c : cases) {
        Rig rig(hallOf(c.text, c.withoutGame), 1);
        const std::size_t rounds = 3;
        rig.runUntil([&] { return rig.opened.size() >= rounds * c.shown.size(); });
        ASSERT_EQ(rig.broken, "") << c.name;
        ASSERT_GE(rig.opened.size(), rounds * c.shown.size()) << c.name;
        for (std::size_t r = 0; r < rounds; ++r) {
            std::vector<int> round(rig.opened.begin() + std::ptrdiff_t(r * c.shown.size()),
                                   rig.opened.begin() + std::ptrdiff_t((r + 1) * c.shown.size()));
            std::sort(round.begin(), round.end());
            EXPECT_EQ(round, c.shown) << c.name << ", round " << r;
        }
        // Every panel folds again: the last one is folded within its showing time and more.
        rig.runUntil([&] { return rig.app.form.walkTimer.interval() != 0; });
        EXPECT_EQ(rig.broken, "") << c.name;

        const std::vector<json> marks = rig.attractRecords();
        ASSERT_EQ(marks.size(), 1u) << c.name;
        EXPECT_EQ(marks[0], (json{{"ev", "attract"}, {"on", true}})) << c.name;
        std::istringstream trace(rig.sink.str());
        const replay::Outcome o = replay::run(trace);
        EXPECT_TRUE(o.matches) << c.name << ": " << o.message;
    }
}

TEST(AttractMode, AHallWithNothingToShowKeepsTheFigureStill) {
    Rig rig(hallOf(kArcade, {1, 2, 3, 4, 5, 8, 9}), 1);
    rig.run(2000);
    EXPECT_EQ(rig.broken, "");
    EXPECT_EQ(rig.attractRecords().size(), 1u);
    EXPECT_EQ(rig.app.hall.figureColumn, 7);
    EXPECT_EQ(rig.app.hall.figureRow, 4);
    EXPECT_TRUE(rig.opened.empty());
}

// Idle time is counted in the ticks that ran: 25 walk ticks make a second.
TEST(AttractMode, BeginsAfterTheIdleTimeSinceTheLastInput) {
    struct Case {
        const char* name;
        int seconds;
        int inputAtTick;  // the player pushes right for that one tick (0: never)
        int beginsAtTick;  // 0: not within 2000 ticks
    };
    const Case cases[] = {
        {"one second", 1, 0, 25},
        {"two seconds", 2, 0, 50},
        {"input restarts the count", 1, 10, 35},
        {"off", 0, 0, 0},
    };
    for (const Case& c : cases) {
        Rig rig(hallOf(kArcade, {8}), c.seconds);
        int began = 0;
        for (int t = 1; t <= 2000 && !began; ++t) {
            rig.player.held = t == c.inputAtTick ? Poll{1, 0, 0} : Poll{};
            rig.tick();
            if (!rig.attractRecords().empty()) began = t;
        }
        EXPECT_EQ(began, c.beginsAtTick) << c.name;
        EXPECT_EQ(rig.broken, "") << c.name;
    }
}

// The moment the player's input comes: mid-walk, or with a panel offering its game.
enum class Moment { Walking, PanelOffered };

struct Interruption {
    const char* name;
    Poll input;
    bool keyOnly;  // a key the polls do not read (the event loop tells of it)
};

TEST(AttractMode, AnyInputEndsItAtOnceAndDoesNothingElse) {
    const Interruption inputs[] = {
        {"right", {1, 0, 0}, false},  {"up", {0, -1, 0}, false}, {"button 1", {0, 0, 1}, false},
        {"button 2", {0, 0, 2}, false}, {"button 4", {0, 0, 8}, false}, {"another key", {}, true},
    };
    for (const Moment moment : {Moment::Walking, Moment::PanelOffered}) {
        for (const Interruption& in : inputs) {
            const std::string name = std::string(in.name) + (moment == Moment::Walking ? " while walking" : " at a panel");
            Rig rig(hallOf(kArcade, {8}), 1);
            ASSERT_TRUE(rig.runUntil([&] {
                return moment == Moment::Walking ? rig.app.form.stepsLeft != 0
                                                 : rig.app.hall.panelState == PanelState::Offer;
            })) << name;
            const PanelState panelBefore = rig.app.hall.panelState;
            const std::size_t openedBefore = rig.opened.size();

            // The key ends attract mode and is taken, so the loop does nothing else with it.
            if (in.keyOnly) {
                EXPECT_TRUE(rig.app.keyPressed()) << name;
            }
            rig.player.held = in.input;
            rig.tick();
            const std::vector<json> marks = rig.attractRecords();
            ASSERT_EQ(marks.size(), 2u) << name;
            EXPECT_EQ(marks[1], (json{{"ev", "attract"}, {"on", false}})) << name;

            // Held on, it is swallowed: the hall sees no input, the move under way ends on
            // its cell, a panel waits as it was (for less than the idle time, which a key
            // the polls do not read lets run again).
            for (int t = 0; t < 20; ++t) {
                rig.tick();
                const json poll = rig.lastTick()["poll"];
                EXPECT_TRUE(poll.is_null() || poll == json::array({0, 0, 0})) << name << ": " << poll;
            }
            EXPECT_EQ(rig.app.form.stepsLeft, 0) << name;
            EXPECT_EQ(rig.app.hall.panelState, moment == Moment::Walking ? panelBefore : PanelState::Offer) << name;
            EXPECT_EQ(rig.opened.size(), openedBefore) << name;
            EXPECT_EQ(rig.broken, "") << name;
            EXPECT_EQ(rig.attractRecords().size(), 2u) << name;

            // Let go and pressed again, the input is the player's.
            if (in.keyOnly) {
                EXPECT_FALSE(rig.app.keyPressed()) << name;
                continue;
            }
            rig.player.held = {};
            rig.tick();
            rig.player.held = in.input;
            rig.tick();
            EXPECT_EQ(rig.lastTick()["poll"], json::array({in.input.horizontal, in.input.vertical, in.input.buttons})) << name;
        }
    }
}

// The player opened a panel and walked away: attract mode folds it and goes on.
TEST(AttractMode, APanelLeftOpenIsFoldedNotStarted) {
    Rig rig(hallOf(kOneMachine), 1);
    rig.player.held = {-1, 0, 0};  // turns to the machine on the left
    rig.tick();
    rig.player.held = {0, 0, 1};
    rig.tick();
    rig.player.held = {};
    ASSERT_TRUE(rig.runUntil([&] { return rig.app.hall.panelState == PanelState::Offer; }));
    ASSERT_TRUE(rig.runUntil([&] { return rig.app.hall.panelState == PanelState::Close; }));
    EXPECT_EQ(rig.broken, "");
    EXPECT_EQ(rig.attractRecords().size(), 1u);
}

// A building: a hub with doors to two halls and no machine, each hall two machines and a door
// back. The halls are laid out here, not read from folders.
class Building : public HallEntrance {
public:
    static constexpr walk::CellPlace kHubDoors[] = {{4, 0}, {10, 0}};
    static constexpr walk::CellPlace kBackDoor{7, 0};

    static HallState hub() { return hallOf(kEmpty); }
    static std::vector<Door> hubDoors() { return {{4, 0, "a", "A"}, {10, 0, "b", "B"}}; }

    std::optional<EnteredHall> enter(const HallFolder&, const Door& door, const std::string&, std::string&) override {
        EnteredHall next;
        next.folder = HallFolder{door.target == "hub" ? "" : door.target};  // the hub as at the start
        next.laidOut = door.target == "hub" ? hub() : hallOf(kTwoMachines);
        DoorList doors;
        doors.doors = door.target == "hub" ? hubDoors() : std::vector<Door>{{kBackDoor.column, kBackDoor.row, "hub", "Hub"}};
        addDoors(next, doors);
        for (const Door& back : next.doors.doors)
            if (back.target == "hub" || door.target == "hub")
                if ((next.arrival = walk::arrivalAt(next.laidOut, {back.column, back.row}))) break;
        return next;
    }
    std::optional<EnteredHall> enterFolder(const HallFolder&, std::string& error) override {
        error = "not in this test";
        return std::nullopt;
    }

private:
    static constexpr HallText kEmpty = {
        "################", "#.............##", "#.............##", "#.............##",
        "#.............##", "#.............##", "#.............##", "#.............##",
        "#.............##", "#.............##", "################", "################"};
    static constexpr HallText kTwoMachines = {
        "#1#######2######", "#.............##", "#.............##", "#.............##",
        "#.............##", "#.............##", "#.............##", "#.............##",
        "#.............##", "#.............##", "################", "################"};
};

TEST(AttractMode, ToursTheBuildingHallByHallThroughItsDoors) {
    Rig rig(Building::hub(), 1, Building::hubDoors());
    Building building;
    rig.app.enterHallsThrough(building);
    // The hub has no machine: through a door at once; each hall's two machines, then back; the
    // other hall next, as the hub's doors take their turns.
    std::vector<std::string> entered;
    std::size_t seen = 0;
    const bool toured = rig.runUntil([&] {
        const std::vector<json>& all = rig.records();
        for (; seen < all.size(); ++seen)
            if (all[seen].value("ev", "") == "hall") entered.push_back(all[seen].value("folder", ""));
        return entered.size() >= 4;
    });
    ASSERT_TRUE(toured) << "halls entered: " << entered.size() << "; " << rig.broken;
    EXPECT_EQ(rig.broken, "");
    EXPECT_EQ(entered[1], "");  // the hub
    EXPECT_EQ(entered[3], "");
    EXPECT_NE(entered[0], entered[2]) << "the hub's other door comes next";
    EXPECT_EQ(std::set<std::string>({entered[0], entered[2]}), (std::set<std::string>{"a", "b"}));
    // Both machines of each hall were shown before it was left.
    EXPECT_EQ(rig.opened.size(), 4u);
    EXPECT_EQ(rig.launcher.calls, 0);
}

}  // namespace
