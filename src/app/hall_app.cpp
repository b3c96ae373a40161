/*
 * Runs the hall's start-up and its two ticks, and carries what happens in them to the trace and
 * the play history. Each tick first passes its time to attract mode, then runs the walk, directory
 * or panel code, and afterwards looks at the poll that code took, recognised by the input's poll
 * count having changed. Start-up sets up the input, shows the hall, places the figure and writes
 * the trace's start record, in that order. A game start goes from the panel through
 * TracingLauncher, which books it in the play history and the trace around the real launch.
 */
#include "app/hall_app.h"

#include <chrono>
#include <filesystem>

#include "app/game_list_warning.h"
#include "app/panel_texts.h"
#include "app/version_text.h"
#include "hall/game_list.h"
#include "hall/hall_reading.h"
#include "panel/panel_tick.h"
#include "version.h"
#include "walk/walk_rules.h"
#include "walk/walk_tick.h"

const char* const kInputModuleTitle = "ｼﾞｮｲｽﾃｨｯｸ＆ｷｰﾎﾞｰﾄﾞ情報取得ﾓｼﾞｭｰﾙ Version 1.10";
const char* const kInputModuleCredit = "Input module by the KELDORA team";

HallApp::HallApp(PollSource& source, Launcher& launcher, ui::TextRasterizer& text, Trace& trace)
    : attract_(source, hall, form), input(attract_), launcher_(*this, launcher), text_(text), trace_(trace) {}

// Each poll runs through joystick and keys, then the turning, then attract mode, then input.
// Members are built in the order they are declared, so each link exists before the next takes it;
// hall and form come later, so attract_ is handed references to objects not built yet.
HallApp::HallApp(Joystick& joystick, KeyState& keys, Launcher& launcher, ui::TextRasterizer& text, Trace& trace,
                 const ButtonMap& buttons)
    : joystickAndKeys_(std::make_unique<JoystickAndKeys>(joystick, keys, buttons)),
      turnedControls_(std::make_unique<TurnedControls>(*joystickAndKeys_)),
      attract_(*turnedControls_, hall, form),
      input(attract_),
      launcher_(*this, launcher),
      text_(text),
      trace_(trace) {
    showPanelTexts(form, panelTexts(buttons));
}

void HallApp::setUpController() {
    inputSetUp_ = input.setUp();
    form.lbljoymdl.setText(std::string(kInputModuleTitle) + "\r\n" + kInputModuleCredit);
}

std::string HallApp::startUp(const HallFolder& folder) {
    folder_ = folder;
    held_ = HeldFolder(folder);
    setUpController();
    HallReading reading = readHall(folder);
    // An error returns before showHall, so nothing of a hall that could not be read is shown.
    if (!reading.error.empty()) return reading.error;
    showHall(reading.laidOut, reading.tiles, std::move(reading.doors));
    if (noGameRead(hall)) {
        // Read once more, to the end, for what the file shows of why (a list that gives no
        // game is read through anyway).
        HallState again;
        GameListFacts facts;
        if (loadGameList(again, folder.gameListFile(), &facts).error.empty())
            warning = gameListWarning(folder.gameListFile(), facts);
    }
    doorWarning = doors_.error;
    finishStartUp(reading.tiles);
    return {};
}

void HallApp::startUp(const HallState& laidOut, const std::vector<TilePlacement>& tiles,
                      const std::vector<Door>& doors) {
    setUpController();
    DoorList shown;
    shown.doors = doors;
    showHall(laidOut, tiles, std::move(shown));
    finishStartUp(tiles);
}

void HallApp::finishStartUp(const std::vector<TilePlacement>& tiles) {
    placeFigure({HallState::kStartColumn, HallState::kStartRow}, Facing::None);
    hall.version = versionText(version::kMajor, version::kMinor, version::kRevision);
    form.caption = "KELDORA   Version " + hall.version;
    form.lblversion.setText("Version " + hall.version);

    trace_.start(form, hall, inputSetUp_, tiles, doors_.doors);
}

// The hold adds up in leaveGame_ from call to call; launch clears it before each game.
bool HallApp::gameTimePassed(std::int64_t passedMs) { return leaveGame_.read(input.peek().buttons, passedMs); }

void HallApp::walkTimerDue() {
    passTime(HallScene::kWalkTickMs);
    takeBuildingGames();
    showLoadedPictures();
    // Taken before the tick polls, so that pollTaken can tell whether this tick took a poll.
    const std::uint64_t polls = input.count();
    if (directoryOpen())
        directoryTick();
    else
        ::walkTick(form, hall, input, sprites);
    // Followed in the hall as well, so a button 4 already held when a panel opens does not count
    // as a new press there.
    if (const std::optional<Poll> poll = pollTaken(polls)) markHeld_ = (poll->buttons & kButton4) != 0;
    showPlayed();
    openDirectoryOnButton3(pollTaken(polls));
    enterFacedDoor(pollTaken(polls));
    traceDeviceChanges();
    holdToLeave_.timePassed(input.last().buttons, !form.panelOpen(), HallScene::kWalkTickMs);
    trace_.tick("tim1", form, hall, pollTaken(polls));
}

void HallApp::panelTimerDue() {
    passTime(HallScene::kPanelTickMs);
    showLoadedPictures();
    const std::uint64_t polls = input.count();
    folder_ = held_.now(folder_);  // a game starts in the hall's folder wherever it was moved
    ::panelTick(form, hall, input, launcher_, folder_);
    // Comes before showPlayed, so the line shows a changed mark in the same tick.
    markFavourite(pollTaken(polls));
    showPlayed();
    traceDeviceChanges();
    trace_.tick("tim2", form, hall, pollTaken(polls));
}

void HallApp::showReadouts(bool on) {
    form.lblxy.setVisible(on);
    form.lblchr.setVisible(on);
}

void HallApp::traceDeviceChanges() {
    for (const DeviceChange& change : input.takeDeviceChanges()) trace_.device(change);
}

void HallApp::passTime(std::int64_t milliseconds) {
    const bool wasOn = attract_.on();
    attract_.passTime(milliseconds);
    traceAttract(wasOn);
}

bool HallApp::atRest() {
    if (!attract_.waiting() || input.last() != Poll{}) return false;
    // The games' pictures come in on the ticks, read on a thread of their own: the ticks run
    // until the last of them shows.
    if (waitingForPictures_) return false;
    if (!form.panelOpen()) return form.stepsLeft == 0;
    // The panel is still only while it waits for a button; it moves in every other state.
    switch (hall.panelState) {
        case PanelState::Offer:
        case PanelState::NoGame:
        case PanelState::AfterGame: return true;
        default: return false;
    }
}

void HallApp::rested(std::int64_t ms) {
    // The end of the rest is traced before its time passes, so an attract mode that this time
    // starts is traced after it.
    trace_.rest(false, ms);
    if (ms > 0) passTime(ms);
}

// True when the key interrupted a running attract mode; the state is read before interrupt can
// change it.
bool HallApp::keyPressed() {
    const bool wasOn = attract_.on();
    attract_.interrupt();
    traceAttract(wasOn);
    return wasOn;
}

void HallApp::traceAttract(bool wasOn) {
    if (attract_.on() != wasOn) trace_.attract(attract_.on());
}

std::optional<Poll> HallApp::pollTaken(std::uint64_t pollsBefore) const {
    // Counts are compared rather than polls, since two polls in a row may hold the same buttons.
    if (input.count() == pollsBefore) return std::nullopt;
    return input.last();
}

std::vector<ui::Rect> HallApp::updateFrame(ui::Frame& frame) {
    if (!form.damage.pending()) return {};
    form.damage.clear();
    return frames_.update(form.hallBox, text_, frame);
}

void HallApp::presented() {
    // Later calls do nothing: the trace's mark and startReading belong to the first picture shown.
    if (shown_) return;
    shown_ = true;
    trace_.shown();
    startReading();
}

LaunchResult HallApp::TracingLauncher::launch(const LaunchRequest& request) {
    app_.leaveGame_.release();  // every game's hold starts anew
    // The start counts, and is kept, before the game runs: a run that never comes back from
    // it (the machine switched off) still has it.
    const GameEntry* game = app_.panelGame();
    // A copy of the whole history, since a start that fails is undone by putting it back.
    const PlayHistory before = app_.played;
    const std::int64_t began = app_.now();
    if (game) {
        app_.played.started(app_.playedFolder(), game->shortName, game->title, began);
        app_.keepPlayedNow();
    }
    LaunchResult r = inner_.launch(request);
    if (game) {
        if (r.started)
            app_.played.played(app_.playedFolder(), game->shortName, app_.now() - began);
        else
            app_.played = before;  // nothing ran: nothing was played
        // Kept a second time, now with the time played or with the start taken back.
        app_.keepPlayedNow();
    }
    if (r.endedByHold) app_.input.ignoreButtonsUntilReleased();
    app_.trace_.launch(request, r);
    return r;
}

std::int64_t HallApp::now() const {
    if (clock) return clock();
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

const std::string& HallApp::playedFolder() {
    // Resolving asks the file system, and an open game panel needs this on its ticks, so the
    // result is kept until folder_.path changes.
    if (playedFolder_.empty() || playedFolderOf_ != folder_.path) {
        playedFolderOf_ = folder_.path;
        const std::filesystem::path given = folder_.path.empty() ? "." : folder_.path;
        std::error_code ec;
        std::filesystem::path real = std::filesystem::weakly_canonical(std::filesystem::absolute(given, ec), ec);
        playedFolder_ = (ec ? given : real).string();
    }
    return playedFolder_;
}

const GameEntry* HallApp::panelGame() const {
    if (!form.panelOpen() || hall.noGameShown || hall.facedCode == cell::kTitleBoard) return nullptr;
    const int machine = walk::panelMachine(hall.facedCode);
    // The number is tested before it becomes an index, as a negative one would turn into a huge
    // std::size_t.
    if (machine <= 0 || !hall.games[std::size_t(machine)].isGame()) return nullptr;
    return &hall.games[std::size_t(machine)];
}

void HallApp::markFavourite(const std::optional<Poll>& poll) {
    if (!poll) return;
    const bool held = (poll->buttons & kButton4) != 0;
    const bool newlyPressed = held && !markHeld_;
    // Updated before the tests below, so a press made while the panel is busy is used up and does
    // not mark the game once it waits. Held over three polls, the button counts once.
    markHeld_ = held;
    const bool waiting = hall.panelState == PanelState::Offer || hall.panelState == PanelState::AfterGame;
    const GameEntry* game = panelGame();
    if (!newlyPressed || !waiting || !game) return;
    const bool on = played.toggleFavourite(playedFolder(), game->shortName, game->title);
    keepPlayedNow();
    trace_.favourite(playedFolder(), game->shortName, game->title, on);
}

void HallApp::showPlayed() {
    const GameEntry* game = panelGame();
    form.lblplayed.setText(game ? playedLine(played.find(playedFolder(), game->shortName)) : "");
}
