// A long run of random input over hand-made and random halls, checking after every tick
// that the figure keeps to the grid and its rules. The run is 200,000 ticks, which stays
// within a few seconds in a sanitizer build; KELDORA_WALK_TICKS=1000000 gives the full run of
// a million, and KELDORA_WALK_SEED picks another random sequence.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "walk/facing_probe.h"
#include "walk/hall_cell.h"
#include "walk/walk_rig.h"
#include "support/environment.h"

namespace {

using walktest::restLeft;
using walktest::restTop;
using walktest::WalkRig;

// Rows of 16 characters, row 0 first: '.' floor, 's' seat, 'T' title board, 'f' fixture,
// '#' wall, 'm' the next machine code from 10 on, 'M' a machine beyond the game table.
using HallText = std::array<const char*, 12>;

void loadHall(WalkRig& rig, const HallText& text) {
    for (const char* row : text) ASSERT_EQ(std::string(row).size(), 16u) << row;
    std::int16_t machine = cell::kFirstMachine;
    for (int row = 0; row < HallState::kRows; ++row)
        for (int column = 0; column < HallState::kColumns; ++column) {
            std::int16_t code = 0;
            switch (text[std::size_t(row)][column]) {
                case 's': code = cell::kSeat; break;
                case 'T': code = cell::kTitleBoard; break;
                case 'f': code = cell::kFixture; break;
                case '#': code = cell::kWall; break;
                case 'm': code = machine++; break;
                case 'M': code = 45; break;
            }
            rig.put(column, row, code);
        }
}

struct NamedHall {
    const char* name;
    HallText text;
};

const NamedHall kHalls[] = {
    {"arcade",
     {"#mmmm#T#mmmm####",  //
      "#......s.....###",  //
      "#.ss.......f.###",  //
      "#....mm..m...###",  //
      "s.............##",  //
      "#..s..f..s...m##",  //
      "m..mm....mm..###",  //
      "#.............##",  //
      "#..s.....s...###",  //
      "#.............##",  //
      "################",  //
      "################"}},
    // Nothing but the edges stop the figure; the cells beyond them are floor.
    {"open",
     {"................", "................", "................", "................",
      "................", "................", "................", "................",
      "................", "................", "................", "................"}},
    // Seats everywhere, beyond the edges too, so every seating rule comes up.
    {"seats",
     {"s.s.s.s.s.s.s.s.", ".s.s.s.s.s.s.s.s", "s.s.s.s.s.s.s.s.", ".s.s.s.s.s.s.s.s",
      "s.s.s.s.s.s.s.s.", ".s.s.s.s.s.s.s.s", "s.s.s.s.s.s.s.s.", ".s.s.s.s.s.s.s.s",
      "s.s.s.s.s.s.s.s.", ".s.s.s.s.s.s.s.s", "ssssssssssssssss", "ssssssssssssssss"}},
    // Narrow aisles between machines, some numbered beyond the game table.
    {"aisles",
     {"..mMm.T.mMm.....", ".#.#.#.#.#.#.#..", ".m.M.m.f.m.M.m..", ".s.s.s.s.s.s.s..",
      "................", "#m#M#m#T#m#M#m#.", "................", ".f.s.f.s.f.s.f..",
      "mMmMmMmMmMmMmMm.", "...............m", "mmmmmmmmmmmmmmmm", "TTTTTTTTTTTTTTTT"}},
};

void randomHall(WalkRig& rig, std::mt19937_64& random) {
    static constexpr std::int16_t kCodes[] = {0, 0, 0, 0, 0, 2, 2, 6, 7, 9, 10, 11, 25, 39, 40, 57};
    std::uniform_int_distribution<std::size_t> pick(0, std::size(kCodes) - 1);
    for (int column = 0; column < HallState::kColumns; ++column)
        for (int row = 0; row < HallState::kRows; ++row)
            rig.put(column, row, kCodes[pick(random)]);
}

// Stands the figure on a random walkable cell (making one walkable if it must).
void randomStart(WalkRig& rig, std::mt19937_64& random) {
    std::uniform_int_distribution<int> column(1, 12), row(0, 9);
    for (int tries = 0; tries < 100; ++tries) {
        const int c = column(random), r = row(random);
        if (walk::cellCode(rig.hall, c, r) < cell::kTitleBoard) return rig.standAt(c, r);
    }
    rig.put(7, 4, cell::kFloor);
    rig.standAt(7, 4);
}

void randomInput(WalkRig& rig, std::mt19937_64& random) {
    static constexpr int kKeys[] = {vk::kLeft, vk::kRight, vk::kUp, vk::kDown,
                                    vk::kZ,    vk::kX,     vk::kC,  vk::kV};
    const std::uint64_t bits = random();
    rig.keys.queries.clear();  // the run asks millions of times; the record is not needed
    rig.keys.held.clear();
    for (int k = 0; k < 8; ++k)
        if ((bits >> (k * 3) & 7) == 0) rig.keys.held.insert(kKeys[k]);  // each held 1 in 8
    auto& stick = rig.joysticks.devices[0].position;
    stick.x = std::uint32_t(bits >> 24) & 0xFFFF;
    stick.y = std::uint32_t(bits >> 40) & 0xFFFF;
    stick.buttons = (bits >> 56 & 7) == 0 ? std::uint32_t(bits >> 60) : 0;
}

// Where the figure stands with `steps` steps still to go toward its destination cell.
struct Expected {
    float left, top;
};
Expected expectedPlace(const WalkRig& rig) {
    float left = restLeft(rig.hall.figureColumn), top = restTop(rig.hall.figureRow);
    const float behind = 120.0f * float(rig.form.stepsLeft);
    switch (rig.form.facing) {
        case Facing::Down: top -= behind; break;
        case Facing::Left: left += behind; break;
        case Facing::Right: left -= behind; break;
        case Facing::Up: top += behind; break;
        case Facing::None: break;
    }
    return {left, top};
}

// The first rule the state breaks, or an empty text.
std::string brokenRule(const WalkRig& rig, bool polled, bool beganAtRest) {
    const auto& hall = rig.hall;
    const auto& form = rig.form;
    if (hall.walkCount < 0 || hall.walkCount > 7) return "walkcnt outside 0..7";
    if (form.stepsLeft < 0 || form.stepsLeft > 7) return "mystep outside 0..7";
    if (hall.figureColumn < 1 || hall.figureColumn > 12 || hall.figureRow < 0 || hall.figureRow > 9) return "cell outside the walkable area";
    if (walk::cellCode(hall, hall.figureColumn, hall.figureRow) >= cell::kTitleBoard) return "on a blocking cell";
    if (polled != beganAtRest) return "polled on a tick that did not begin at rest, or the reverse";
    if (form.stepsLeft == 0 && hall.walkCount != 0) return "walkcnt not 0 at rest";
    if (form.stepsLeft != 0 && form.facing == Facing::None) return "moving with no direction";
    const Expected place = expectedPlace(rig);
    if (form.imgmy.left() != place.left || form.imgmy.top() != place.top) return "figure off its track";
    if (form.facing != Facing::None) {
        const std::string& pose = form.imgmy.picture()->name();  // "my<direction>/<pose>"
        if (pose.size() != 5 || pose[2] != char('0' + number(form.facing))) return "picture of another direction";
        if (form.stepsLeft == 0 && pose[4] != '0' && !(pose[4] == '5' && (form.facing == Facing::Left || form.facing == Facing::Right)))
            return "neither standing nor seated at rest";
    }
    if (form.walkTimer.interval() == 0) {
        const int code = hall.facedCode;
        if ((rig.input.last().buttons & 1) == 0) return "panel opened without button 1";
        if (code != cell::kTitleBoard && (code < 10 || code > 39)) return "panel opened for code " + std::to_string(code);
        if (form.panelTimer.interval() != 20 || !form.picinfo.visible() || form.picinfo.width() != 0 ||
            form.picinfo.height() != 60 || hall.panelState != PanelState::Widen)
            return "panel not handed over";
        if (form.pictitle.visible() != (code == cell::kTitleBoard)) return "wrong title card visibility";
        if (code != cell::kTitleBoard && form.lblgamename.text() != hall.games[std::size_t(code - 9)].title)
            return "wrong game title";
    } else if (form.walkTimer.interval() != 40 || form.panelTimer.interval() != 0) {
        return "timers changed without a panel";
    }
    return {};
}

std::string describe(const WalkRig& rig) {
    std::ostringstream s;
    s << "figureColumn " << rig.hall.figureColumn << " figureRow " << rig.hall.figureRow << " facing " << number(rig.form.facing) << " stepsLeft "
      << rig.form.stepsLeft << " walkCount " << rig.hall.walkCount << " left " << rig.form.imgmy.left()
      << " top " << rig.form.imgmy.top() << " pose " << rig.pose() << " lblxy " << rig.form.lblxy.text()
      << " lblchr " << rig.form.lblchr.text();
    return s.str();
}

// What the run came across, so that a run which never reaches an edge, a seat or a panel
// does not pass for a thorough one.
struct Seen {
    int column1 = 0, column12 = 0, row0 = 0, row9 = 0;
    int seated = 0;
    int machinePanels = 0, titlePanels = 0;
    int ignoredMachines = 0;  // faced beyond the game table with button 1 down
};

void note(Seen& seen, const WalkRig& rig) {
    if (rig.form.stepsLeft != 0) return;
    seen.column1 += rig.hall.figureColumn == 1;
    seen.column12 += rig.hall.figureColumn == 12;
    seen.row0 += rig.hall.figureRow == 0;
    seen.row9 += rig.hall.figureRow == 9;
    seen.seated += rig.pose().back() == '5';
    const int code = rig.hall.facedCode;
    if (rig.form.walkTimer.interval() == 0)
        ++(code == cell::kTitleBoard ? seen.titlePanels : seen.machinePanels);
    else if (code >= 40 && (rig.input.last().buttons & 1))
        ++seen.ignoredMachines;
}

// Runs `ticks` walk ticks of random input; false (with a failure added) at the first broken rule.
bool walkRandomly(WalkRig& rig, std::mt19937_64& random, std::uint64_t ticks, const std::string& hall,
                  Seen& seen) {
    for (std::uint64_t t = 0; t < ticks; ++t) {
        randomInput(rig, random);
        const bool beganAtRest = rig.form.stepsLeft == 0;
        const std::uint64_t polls = rig.input.count();
        rig.tick();
        const std::string broken = brokenRule(rig, rig.input.count() != polls, beganAtRest);
        if (!broken.empty()) {
            ADD_FAILURE() << hall << ", tick " << t << ": " << broken << "\n  " << describe(rig);
            return false;
        }
        note(seen, rig);
        if (rig.form.walkTimer.interval() == 0) {
            rig.closePanel();
            rig.hall.panelState = PanelState::Idle;
        }
    }
    return true;
}

// A rig with titled games and a centred joystick at id 0, which the random input moves.
void prepare(WalkRig& rig) {
    for (int n = 0; n < HallState::kGames; ++n) rig.hall.games[std::size_t(n)].title = "Game " + std::to_string(n);
    rig.joysticks.ids = 1;
    rig.joysticks.devices[0] = {};
    rig.controller.findJoystick(JoystickAndKeys::kDeadZone);
}

TEST(WalkReliability, RandomInputKeepsEveryRule) {
    const std::uint64_t total = fromEnvironment("KELDORA_WALK_TICKS", 200'000);
    const std::uint64_t seed = fromEnvironment("KELDORA_WALK_SEED", 20240917);
    SCOPED_TRACE("KELDORA_WALK_SEED=" + std::to_string(seed));
    std::mt19937_64 random(seed);

    // Half the ticks on the hand-made halls, half on random ones of 10,000 ticks each.
    const std::uint64_t perHall = total / 2 / std::size(kHalls);
    const std::uint64_t onRandomHalls = total - perHall * std::size(kHalls);
    const std::uint64_t perRandomHall = 10'000;
    Seen seen;

    for (const NamedHall& hall : kHalls) {
        WalkRig rig;
        prepare(rig);
        loadHall(rig, hall.text);
        randomStart(rig, random);
        if (!walkRandomly(rig, random, perHall, hall.name, seen)) return;
    }

    WalkRig rig;
    prepare(rig);
    for (std::uint64_t done = 0, map = 0; done < onRandomHalls; done += perRandomHall, ++map) {
        // A fresh hall and the walk state of a figure that has just been put down in it.
        rig.form.stepsLeft = 0;
        rig.form.facing = Facing::None;
        rig.hall.walkCount = 0;
        walk::showFacedCode(rig.form, rig.hall, 0);
        randomHall(rig, random);
        randomStart(rig, random);
        const std::uint64_t ticks = std::min(perRandomHall, onRandomHalls - done);
        if (!walkRandomly(rig, random, ticks, "random hall " + std::to_string(map), seen)) return;
    }
    if (total >= 100'000) {
        EXPECT_GT(seen.column1, 0);
        EXPECT_GT(seen.column12, 0);
        EXPECT_GT(seen.row0, 0);
        EXPECT_GT(seen.row9, 0);
        EXPECT_GT(seen.seated, 0);
        EXPECT_GT(seen.machinePanels, 0);
        EXPECT_GT(seen.titlePanels, 0);
        EXPECT_GT(seen.ignoredMachines, 0);
    }
    std::printf("rests: column 1 %d, column 12 %d, row 0 %d, row 9 %d, seated %d; panels: machine %d, "
                "title %d; button 1 at a machine beyond the table %d\n",
                seen.column1, seen.column12, seen.row0, seen.row9, seen.seated, seen.machinePanels,
                seen.titlePanels, seen.ignoredMachines);
}

}  // namespace
