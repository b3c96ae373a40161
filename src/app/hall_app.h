// The hall program without its platform: the window's state, the start-up sequence and the
// two timer handlers, driven by the event loop through ui::LoopClient.
#pragma once

#include <deque>
#include <future>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/hall_entrance.h"
#include "app/held_folder.h"
#include "app/hold_to_leave.h"
#include "app/play_history.h"
#include "app/picture_loader.h"
#include "app/trace.h"
#include "app/turned_controls.h"
#include "form/directory_view.h"
#include "form/hall_scene.h"
#include "form/picture_stores.h"
#include "hall/hall_folder.h"
#include "hall/map_reader.h"
#include "hall/game_directory.h"
#include "hall/hall_state.h"
#include "input/button_hold.h"
#include "input/hold_repeat.h"
#include "input/joystick_and_keys.h"
#include "input/polled_input.h"
#include "panel/launcher.h"
#include "ui/compositor.h"
#include "ui/loop_client.h"
#include "ui/text.h"
#include "walk/attract_mode.h"
#include "walk/walk_rules.h"

class HallApp : public ui::LoopClient {
    // The source when the hall was given a joystick and keys; declared first, as input polls it.
    std::unique_ptr<JoystickAndKeys> joystickAndKeys_;
    // That source as the player sees the screen, however the picture is turned.
    std::unique_ptr<TurnedControls> turnedControls_;
    // In front of that source, the figure walking by itself while nobody plays; input polls it.
    walk::AttractMode attract_;

public:
    // The hall polling `source` on its ticks.
    HallApp(PollSource& source, Launcher& launcher, ui::TextRasterizer& text, Trace& trace);
    // The hall polling a controller over the joystick and the keys, with the keys and the
    // devices' buttons `buttons` names.
    HallApp(Joystick& joystick, KeyState& keys, Launcher& launcher, ui::TextRasterizer& text, Trace& trace,
            const ButtonMap& buttons = {});

    // The start-up sequence, run once before the window is shown, for the hall in `folder`. Returns the error that
    // stops start-up (the game list cannot be opened, the map cannot be read), or "". A
    // game list that gives no game for a reason the file shows leaves `warning`.
    std::string startUp(const HallFolder& folder);
    // The same with the hall already laid out (as a trace's start record holds it): the cell
    // grid, the game table, the tiles that were placed and the doors. Reads no file.
    void startUp(const HallState& laidOut, const std::vector<TilePlacement>& tiles,
                 const std::vector<Door>& doors = {});

    // Whether holding button 2 in full screen may end the program (as at first); when not, the
    // hold is not even offered.
    void allowHeldQuit(bool on) {
        heldQuitAllowed_ = on;
        fullScreenChanged(fullScreen_);
    }
    // The two readouts at the top of the hall, or the bare wall where they stand.
    void showReadouts(bool on);

    // The picture reaches the screen turned: the stick and the keys follow the screen.
    void turnControls(ui::QuarterTurns turns) {
        if (turnedControls_) turnedControls_->setTurns(turns);
    }
    // The games' pictures of each hall shown from now on are read through `reader` (without
    // one, as in the unit tests, cabinets show their painted screens).
    void readPicturesThrough(ui::PictureFileReader& reader);

    // Attract mode after `seconds` without input; 0 (as at first) never.
    void setAttract(int seconds) { attract_.setIdleLimit(std::int64_t(seconds) * 1000); }

    // While a game runs, `passedMs` after the call before: reads the buttons held now and
    // tells whether they have been held long enough to leave the game.
    bool gameTimePassed(std::int64_t passedMs);

    void walkTimerDue();   // the walk timer is due: the walk tick, then doors, holds and the trace
    void panelTimerDue();  // the panel timer is due: the panel tick, then the trace

    // ui::LoopClient
    std::vector<ui::Timer*> timers() override { return {&form.walkTimer, &form.panelTimer}; }
    void timerDue(std::size_t index) override { index == 0 ? walkTimerDue() : panelTimerDue(); }
    std::vector<ui::Rect> updateFrame(ui::Frame& frame) override;
    bool doubleClickEnds(int x, int y) override { return form.onHall(x, y); }
    bool keyPressed() override;
    void presented() override;
    void fullScreenChanged(bool on) override {
        fullScreen_ = on;
        holdToLeave_.setFullScreen(on && heldQuitAllowed_);
    }
    bool leaveRequested() override { return holdToLeave_.leaving(); }
    // At rest: the figure stands (or the panel waits for a button), attract mode is off or
    // waiting, and the last poll held nothing. A tick then changes nothing but the time.
    bool atRest() override;
    std::optional<std::int64_t> restLimitMs() override { return attract_.idleLeftMs(); }
    void restBegins() override { trace_.rest(true); }
    void rested(std::int64_t ms) override;
    bool typed(std::string_view text) override;

    HallScene form;
    HallState hall;
    std::string warning;  // for standard error; "" when there is none
    std::string doorWarning;  // the doors file's problem at start-up, for standard error; or ""
    // Shows what went wrong while the hall runs (a door that leads nowhere) and waits for it
    // to be seen; none: nothing is shown.
    std::function<void(const std::string&)> reportError;
    // Halls behind doors are read through `entrance` (by default, from their folders).
    void enterHallsThrough(HallEntrance& entrance) { entrance_ = &entrance; }
    const std::vector<Door>& doors() const { return doors_.doors; }
    const HallFolder& folder() const { return folder_; }
    // The directory (button 3): the building's games, read once, from the folder given to
    // startUp, in the background; until they are there it lists the games of the hall shown.
    // What cannot be read goes to `reportDirectoryProblem`, a line each, once.
    void readBuildingInBackground();
    std::function<void(const std::string&)> reportDirectoryProblem;
    // The building's games given at once (a replay, a test, a benchmark).
    void setBuildingGames(std::vector<BuildingGame> games);
    // The directory's sections (hall folder and short name each), shown above the whole list.
    void setDirectorySections(std::vector<GameKey> favourites, std::vector<GameKey> recent);
    bool directoryOpen() const { return directoryView_.visible(); }

    PolledInput input;
    // What was played, and the favourite marks: each start from the panel, its time and
    // button 4 in an open game panel change it, and keepPlayed (none: it stays in memory, as
    // in the replay) is handed it after each change.
    PlayHistory played;
    std::function<void(const PlayHistory&)> keepPlayed;
    // The wall clock in seconds since 1970, for when a game starts and how long it runs.
    std::function<std::int64_t()> clock;
    // The hall folder as the play history names it: its absolute path, links resolved.
    const std::string& playedFolder();
    FigureSprites sprites;
    TilePalette palette;

private:
    void setUpController();
    // A tick of `milliseconds` begins: attract mode counts it, and the trace marks a start or end.
    void passTime(std::int64_t milliseconds);
    void traceAttract(bool wasOn);
    // The poll a tick took: the last one, when there are more than `pollsBefore`.
    std::optional<Poll> pollTaken(std::uint64_t pollsBefore) const;
    // The devices plugged in or pulled out that the tick's poll noticed, into the trace.
    void traceDeviceChanges();
    void finishStartUp(const std::vector<TilePlacement>& tiles);
    // The hall laid out in `laidOut` (its cells and games), with `tiles` and `doors`, shown in
    // place of the one shown so far, whose tiles and door pictures go. The next frame is drawn
    // whole. Start-up, the replay's start and a door all show a hall this way.
    void showHall(const HallState& laidOut, const std::vector<TilePlacement>& tiles, DoorList doors);
    // The figure at rest on `cell`, facing `facing` (none: the front pose), the panel not opened.
    void placeFigure(walk::CellPlace cell, Facing facing);
    // Asks for the pictures of the games of the hall shown, when its folder has them.
    void loadPictures();
    // Shows the pictures read since the last tick; a file that could not be read is named
    // on standard error, once.
    void showLoadedPictures();
    // Button 1 newly pressed in `poll`, facing a door: the figure goes through it.
    void enterFacedDoor(const std::optional<Poll>& poll);
    void goThrough(std::size_t door);
    // The game whose panel is open (a machine with a game, not the title board), or none.
    const GameEntry* panelGame() const;
    // Button 4 newly pressed in `poll` while the panel waits with a game: the favourite mark
    // changes, is kept and traced.
    void markFavourite(const std::optional<Poll>& poll);
    // The panel's line under the title, from the play history.
    void showPlayed();
    void keepPlayedNow() {
        if (keepPlayed) keepPlayed(played);
    }
    std::int64_t now() const;

    // The figure at rest on the cell it arrives at, the readouts showing what it faces there.
    void standAt(const walk::Arrival& arrival);

    // The directory's part of a walk tick (hall_app_directory.cpp): button 3 newly pressed in
    // `poll` opens it; while open, the tick's poll moves in it, goes or closes it instead of
    // walking.
    void openDirectoryOnButton3(const std::optional<Poll>& poll);
    void directoryTick();
    void showDirectory(const char* what);
    // By a key (Return, Escape) or by a button.
    void closeDirectory(bool byKey);
    void goToChosenGame(bool byKey);
    void takeBuildingGames();
    void startReading();
    GameDirectory& directory();

    // Writes the launch record of every start the panel makes, and counts it in the play
    // history with how long the game ran. After a game the player left by holding buttons,
    // the buttons still held do nothing in the hall.
    class TracingLauncher : public Launcher {
    public:
        TracingLauncher(HallApp& app, Launcher& inner) : app_(app), inner_(inner) {}
        LaunchResult launch(const LaunchRequest& request) override;

    private:
        HallApp& app_;
        Launcher& inner_;
    };

    HallFolder folder_;  // where the hall was read from; games start there
    std::string playedFolder_;  // its absolute path, for the play history
    std::string playedFolderOf_;  // the folder's path that playedFolder_ was found for
    bool markHeld_ = false;     // button 4 was held at the last poll
    HeldFolder held_;    // the same folder, found again should it be moved
    DoorList doors_;
    std::deque<ui::Picture> doorPictures_;  // one a door, while its hall is shown
    std::vector<TilePlacement> tiles_;       // the tiles of the hall shown, in placing order
    std::unique_ptr<PictureLoader> pictures_;
    std::size_t picturesPassedOver_ = 0;     // in the hall shown
    bool waitingForPictures_ = false;        // the hall shown has pictures still to come
    std::set<std::string> picturesReported_; // the picture files named on standard error
    FolderEntrance folderEntrance_;
    HallEntrance* entrance_ = &folderEntrance_;
    std::int32_t buttonsBefore_ = 0;  // the buttons of the walk's poll before
    InputSetUp inputSetUp_;
    HoldWatch leaveGame_{kLeaveGameHold};  // read while a game runs
    TracingLauncher launcher_;
    ui::TextRasterizer& text_;
    Trace& trace_;
    ui::FrameUpdater frames_;
    bool shown_ = false;
    HoldToLeave holdToLeave_{form};
    bool fullScreen_ = false;
    bool heldQuitAllowed_ = true;

    DirectoryView directoryView_{form};
    std::future<std::pair<std::unique_ptr<GameDirectory>, std::vector<std::string>>> reading_;
    std::unique_ptr<GameDirectory> building_;  // once read or given
    std::unique_ptr<GameDirectory> thisHall_;  // while the building is not
    std::vector<GameKey> favourites_, recent_;
    HoldRepeat upDown_, leftRight_;
    bool readWanted_ = false;
};

// The title line of the input module and its credit, shown on the title card.
extern const char* const kInputModuleTitle;
extern const char* const kInputModuleCredit;
