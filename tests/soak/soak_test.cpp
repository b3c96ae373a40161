// A long run of the whole program without its window: start-up on random halls and game
// lists, then millions of ticks of random input, each dispatched to whichever timer runs, as
// the event loop does, with the hall's rules checked after every tick and memory checked at
// the end. KELDORA_SOAK_TICKS sets the number of ticks (default 2,000,000; 200,000 in a
// sanitizer build) and KELDORA_SOAK_SEED the random sequence.
#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>

#include "app/hall_app.h"
#include "app/trace.h"
#include "hall/hall_layout.h"
#include "soak/random_hall.h"
#include "soak/random_input.h"
#include "soak/random_launcher.h"
#include "support/fixed_font.h"
#include "support/environment.h"
#include "support/files.h"
#include "support/process_memory.h"
#include "ui/client_area.h"

namespace {

namespace fs = std::filesystem;

#ifdef KELDORA_ADDRESS_SANITIZED
// The sanitizers make every tick slower and hold freed memory back on purpose, so the run is
// shorter and its memory is not measured.
constexpr std::uint64_t kDefaultTicks = 200'000;
constexpr bool kMeasureMemory = false;
#else
constexpr std::uint64_t kDefaultTicks = 2'000'000;
constexpr bool kMeasureMemory = true;
#endif

constexpr std::uint64_t kTicksPerHall = 100'000;  // over an hour of walking and panels
constexpr std::uint64_t kRenderEvery = 50;         // ticks between two frames drawn
constexpr long kAllowedGrowth = 1 << 20;           // bytes, from the warm-up to the end

constexpr int kWalkMs = HallScene::kWalkTickMs;
constexpr int kPanelMs = HallScene::kPanelTickMs;
constexpr float kCell = 960;
constexpr float kStep = 120;
constexpr const char* kNoGame = kNoGameTitle;
constexpr const char* kCancelText = panel_lines::kCancel;
constexpr const char* kCloseText = panel_lines::kClose;
constexpr ui::Rgb kYellow = panel_lines::kOffered;
constexpr ui::Rgb kGrey = panel_lines::kDimmed;

// The process's anonymous resident memory once the allocator has handed back what is free: a
// freed frame buffer that a small block happens to sit above stays in the heap, by chance of
// the layout (one run in six or so), and would read as growth where nothing is held.
long liveAnonymousBytes() {
    malloc_trim(0);
    return kit::memoryOf().anonKb * 1024;
}

// The figure's part of the state, which must not change while the panel is open.
struct WalkState {
    std::int16_t figureColumn, figureRow;
    Facing facing;
    std::int16_t stepsLeft, walkCount;
    float left, top;
    bool operator==(const WalkState&) const = default;
};

WalkState walkState(const HallApp& app) {
    return {app.hall.figureColumn, app.hall.figureRow, app.form.facing, app.form.stepsLeft, app.hall.walkCount, app.form.imgmy.left(),
            app.form.imgmy.top()};
}

// One step of travel in direction `dir`.
std::array<int, 2> travel(Facing dir) {
    switch (dir) {
        case Facing::Down: return {0, 1};
        case Facing::Left: return {-1, 0};
        case Facing::Right: return {1, 0};
        case Facing::Up: return {0, -1};
        case Facing::None: break;
    }
    return {0, 0};
}

class SoakRun {
public:
    SoakRun(std::uint64_t seed, const fs::path& folder) : seed_(seed), rng_(seed), folder_(folder) {}

    // Runs `ticks` ticks over as many halls as they take. Returns "" or the first broken rule.
    std::string run(std::uint64_t ticks);

    long warmRss = -1, endRss = -1;
    std::set<int> statesSeen;
    long openings = 0, boardOpenings = 0, launches = 0, seatings = 0, halls = 0;

private:
    void startHall();
    void tick();
    void checkAfterTick(bool walkTick, int stateBefore);
    void checkLaunch(const std::string& file, const std::string& params, const std::string& directory);
    // Notes the first broken rule; `detail` is added to the message.
    void require(bool ok, const char* rule, const std::string& detail = {});

    std::uint64_t seed_;
    std::mt19937_64 rng_;
    fs::path folder_;
    soak::RandomJoystick joystick_;
    soak::RandomKeys keys_;
    soak::RandomLauncher launcher_{rng_, [this](const std::string& f, const std::string& p, const std::string& d) {
                                       checkLaunch(f, p, d);
                                   }};
    FixedFont font_;
    Trace trace_{""};
    ui::Frame frame_{ui::kClientWidth, ui::kClientHeight};

    std::optional<HallApp> app_;
    std::uint64_t tick_ = 0;
    bool leftStart_ = false;
    int launchesThisOpening_ = 0;
    WalkState frozen_{};
    std::string failure_;
};

void SoakRun::require(bool ok, const char* rule, const std::string& detail) {
    if (ok || !failure_.empty()) return;
    std::ostringstream s;
    const HallApp& a = *app_;
    s << rule << detail << "\n  seed " << seed_ << ", hall " << halls << ", tick " << tick_ << "; figureColumn " << a.hall.figureColumn << " figureRow "
      << a.hall.figureRow << " facing " << number(a.form.facing) << " stepsLeft " << a.form.stepsLeft << " walkCount " << a.hall.walkCount
      << " left " << a.form.imgmy.left() << " top " << a.form.imgmy.top() << " panelState " << a.hall.panelState
      << " panel " << a.form.picinfo.visible() << " " << a.form.picinfo.width() << "x" << a.form.picinfo.height()
      << " walkTimer " << a.form.walkTimer.interval() << " panelTimer " << a.form.panelTimer.interval() << " lblchr '"
      << a.form.lblchr.text() << "'";
    failure_ = s.str();
}

void SoakRun::startHall() {
    ++halls;
    const std::string map = soak::randomMapFile(rng_);
    kit::writeFile(folder_ / "KELDORA.MAP", map);
    kit::writeFile(folder_ / "KELDORA.dat", soak::randomGameList(rng_));
    joystick_.plugIn(rng_);
    keys_.change(rng_);

    app_.emplace(joystick_, keys_, launcher_, font_, trace_);
    const std::string error = app_->startUp(HallFolder{folder_.string()});
    require(error.empty(), "start-up failed: ", error);

    // The file's first line, read and laid out, gives the grid the line rule makes of it.
    CellGrid expected{};
    layOutHall(soak::firstLine(map), expected);
    require(app_->hall.grid == expected, "the hall grid differs from what its map line makes");
    require(app_->form.walkTimer.interval() == kWalkMs && app_->form.panelTimer.interval() == 0,
            "the walk tick runs first after start-up");
    leftStart_ = false;
}

void SoakRun::checkLaunch(const std::string& file, const std::string& params, const std::string& directory) {
    const HallApp& a = *app_;
    ++launches;
    ++launchesThisOpening_;
    require(launchesThisOpening_ == 1, "more than one launch in one panel opening");
    require(a.hall.panelState == PanelState::Launch, "a launch outside state 10");
    require(a.form.walkTimer.interval() == 0 && a.form.panelTimer.interval() == 0, "a timer runs during the launch");
    require(file == "./mame32p.exe" && directory == folder_.string(), "the emulator is started in the hall folder");
    const int code = std::atoi(a.form.lblchr.text().c_str());
    require(code >= 10 && code <= 39, "a launch for facing code ", a.form.lblchr.text());
    if (code < 10 || code > 39) return;
    const GameEntry& game = a.hall.games[std::size_t(code - 9)];
    require(game.title != kNoGame, "a launch for a machine without a game");
    require(params == game.shortName, "the emulator gets another short name than the machine's");
}

void SoakRun::tick() {
    HallApp& a = *app_;
    const int t1 = a.form.walkTimer.interval(), t2 = a.form.panelTimer.interval();
    require((t1 == kWalkMs && t2 == 0) || (t1 == 0 && t2 == kPanelMs),
            "exactly one timer runs, the walk tick at 40 ms or the panel tick at 20 ms");
    if (!failure_.empty()) return;
    const int stateBefore = stateNumber(a.hall.panelState);
    if (t1) a.walkTimerDue();
    else a.panelTimerDue();
    checkAfterTick(t1 != 0, stateBefore);
    if (tick_ % kRenderEvery == 0) a.updateFrame(frame_);
}

void SoakRun::checkAfterTick(bool walkTick, int stateBefore) {
    const HallApp& a = *app_;
    const HallScene& f = a.form;
    const HallState& hall = a.hall;
    const int state = stateNumber(hall.panelState);
    statesSeen.insert(state);

    // Timers and the panel state agree.
    const bool walking = f.walkTimer.interval() != 0;
    require(!walking || state == 0 || state == 53, "the walk tick runs only in panel state 0 or 53");
    static const std::set<int> kStates = {0, 1, 2, 3, 4, 5, 10, 30, 51, 52, 53};
    require(kStates.count(state) == 1, "a panel state outside the sequence");

    // The figure.
    require(f.stepsLeft >= 0 && f.stepsLeft <= 7, "mystep within 0..7");
    require(hall.walkCount >= 0 && hall.walkCount <= 7, "walkcnt within 0..7");
    require(hall.figureColumn >= 1 && hall.figureColumn <= 12 && hall.figureRow >= 0 && hall.figureRow <= 9, "the figure within columns 1..12, rows 0..9");
    if (hall.figureColumn != 7 || hall.figureRow != 4) leftStart_ = true;
    if (!failure_.empty()) return;
    const std::int16_t code = hall.grid[std::size_t(hall.figureColumn)][std::size_t(hall.figureRow)];
    require(code < 6 || !leftStart_, "the figure stands on or walks to a cell it may not enter");
    const auto [dx, dy] = travel(f.facing);
    const float restLeft = hall.figureColumn * kCell - 720, restTop = hall.figureRow * kCell - 1140;
    require(f.imgmy.left() == restLeft - dx * kStep * f.stepsLeft && f.imgmy.top() == restTop - dy * kStep * f.stepsLeft,
            "the figure is off the grid: its place does not match its cell and steps left");
    const ui::Picture* pose = f.imgmy.picture();
    require(pose != nullptr, "the figure has a picture");
    if (!failure_.empty()) return;
    const std::string set = "my" + std::to_string(f.facing == Facing::None ? 2 : number(f.facing)) + "/";
    if (f.stepsLeft == 0) {
        require(hall.walkCount == 0, "walkcnt is 0 at rest");
        const bool seated = (f.facing == Facing::Left || f.facing == Facing::Right) && pose->name() == set + "5";
        require(pose->name() == set + "0" || seated, "at rest the figure stands or sits, got ", pose->name());
        if (seated && walkTick) ++seatings;
    } else {
        require(f.facing == Facing::Down || f.facing == Facing::Left || f.facing == Facing::Right || f.facing == Facing::Up,
                "a move has a direction");
        require(pose->name() == set + hall.walkPattern.substr(std::size_t(hall.walkCount), 1),
                "the walk pose follows the pattern, got ", pose->name());
    }

    // The panel.
    const ui::PictureBox& panel = f.picinfo;
    require(panel.width() >= 0 && panel.height() >= 0, "the panel has no negative size");
    require(!panel.visible() || (panel.width() <= 5625 && panel.height() <= 3465), "the panel outgrows its layout size");
    // State 52 hands over to 53 and the next panel tick does 53's work, so for one period the
    // state reads 53 with the panel still up; from then on the walk runs and the panel is gone.
    require(panel.visible() == !walking, "the panel shows exactly while the panel tick runs");
    require(walking || (state >= 1 && state <= 53), "the panel tick runs only in states 1..53");
    const ui::Rgb exec = f.lblPLAYDISP[0].color();
    const std::string& cancel = f.lblPLAYDISP[1].text();
    if (walking || (state >= 1 && state <= 4) || state == 10)
        require(exec == kYellow && cancel == kCancelText, "the lines offer a launch (yellow, \"Cancellation…\")");
    if (state == 5) require(exec == kGrey && cancel == kCancelText, "a machine without a game dims the execute line");
    if (state == 5) require(f.lblgamename.text() == kNoGame, "state 5 only for \"Machine trouble\"");
    if (state == 4) require(f.lblgamename.text() != kNoGame, "state 4 never for \"Machine trouble\"");
    if (state == 30 && stateBefore == 30)  // the launch step only sets 30; the next tick does its work
        require(exec == kGrey && cancel == kCloseText, "after a launch: grey, \"Close…\"");
    if (state == 53) require(panel.height() == 60 && panel.width() <= 60, "folded: height 60, width 60 or less");

    // Openings and the frozen walk.
    if (walkTick && state == 1) {
        ++openings;
        launchesThisOpening_ = 0;
        frozen_ = walkState(a);
        const int faced = std::atoi(f.lblchr.text().c_str());
        require((a.input.last().buttons & 1) != 0, "the panel opens only with button 1 down");
        require(faced == 6 || (faced >= 10 && faced <= 39), "the panel opens for facing code ", f.lblchr.text());
        require(panel.width() == 0 && panel.height() == 60, "the panel opens from width 0, height 60");
        require(f.pictitle.visible() == (faced == 6), "the title card shows for the title board only");
        if (faced == 6) ++boardOpenings;
        if (faced >= 10 && faced <= 39)
            require(f.lblgamename.text() == hall.games[std::size_t(faced - 9)].title,
                    "the panel shows the faced machine's title");
    }
    if (!walkTick) require(walkState(a) == frozen_, "the walk state changes while the panel is open");
    if (!walkTick && stateBefore == 10)
        require(state == 30 && f.panelTimer.interval() == kPanelMs, "the launch step ends in state 30 with panelTimer at 20 ms");
}

std::string SoakRun::run(std::uint64_t ticks) {
    const std::uint64_t warmUp = std::max<std::uint64_t>(ticks / 10, 3 * kTicksPerHall);
    std::uniform_int_distribution<int> restless(0, 11);
    std::uniform_int_distribution<int> stick(0, 29);
    for (tick_ = 0; tick_ < ticks && failure_.empty(); ++tick_) {
        if (tick_ % kTicksPerHall == 0) {
            if (tick_ == warmUp - warmUp % kTicksPerHall && tick_ > 0) {
                app_.reset();
                warmRss = liveAnonymousBytes();
            }
            startHall();
        }
        if (restless(rng_) == 0) keys_.change(rng_);
        if (stick(rng_) == 0) joystick_.move(rng_);
        tick();
    }
    app_.reset();
    endRss = liveAnonymousBytes();
    return failure_;
}

TEST(Soak, MillionsOfRandomTicksKeepEveryRuleAndTheMemoryFlat) {
    const std::uint64_t ticks = fromEnvironment("KELDORA_SOAK_TICKS", kDefaultTicks);
    const std::uint64_t seed = fromEnvironment("KELDORA_SOAK_SEED", 20240613);
    const kit::ScratchDir folder("keldora-soak");

    SoakRun soak(seed, folder.path());
    const auto began = std::chrono::steady_clock::now();
    const std::string failure = soak.run(ticks);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    ASSERT_EQ(failure, "");

    std::printf("soak: %llu ticks over %ld halls in %.1f s; %ld openings (%ld at the title board), %ld launches, "
                "%ld seated rests; anonymous resident memory %ld kB after warm-up, %ld kB at the end\n",
                static_cast<unsigned long long>(ticks), soak.halls, seconds, soak.openings, soak.boardOpenings,
                soak.launches, soak.seatings, soak.warmRss / 1024, soak.endRss / 1024);

    // A run long enough to mean anything went through the whole panel sequence.
    if (ticks >= 4 * kTicksPerHall) {
        for (int state : {0, 1, 2, 3, 4, 5, 10, 30, 51, 52, 53})
            EXPECT_EQ(soak.statesSeen.count(state), 1u) << "the run never reached panel state " << state;
        EXPECT_GT(soak.boardOpenings, 0);
        EXPECT_GT(soak.seatings, 0);
    }
    if (kMeasureMemory && soak.warmRss > 0) {
        EXPECT_LT(soak.endRss - soak.warmRss, kAllowedGrowth)
            << "anonymous resident memory grew from " << soak.warmRss << " to " << soak.endRss << " bytes";
    }
}

}  // namespace
