#include "app/hall_app.h"

#include "app/game_list_warning.h"
#include "app/panel_texts.h"
#include "app/version_text.h"
#include "hall/game_list.h"
#include "hall/hall_reading.h"
#include "panel/panel_tick.h"
#include "version.h"
#include "walk/walk_tick.h"

const char* const kInputModuleTitle = "ｼﾞｮｲｽﾃｨｯｸ＆ｷｰﾎﾞｰﾄﾞ情報取得ﾓｼﾞｭｰﾙ Version 1.10";
const char* const kInputModuleCredit = "Input module by the KELDORA team";

HallApp::HallApp(PollSource& source, Launcher& launcher, ui::TextRasterizer& text, Trace& trace)
    : attract_(source, hall, form), input(attract_), launcher_(launcher, trace, input), text_(text), trace_(trace) {}

HallApp::HallApp(Joystick& joystick, KeyState& keys, Launcher& launcher, ui::TextRasterizer& text, Trace& trace,
                 const ButtonMap& buttons)
    : joystickAndKeys_(std::make_unique<JoystickAndKeys>(joystick, keys, buttons)),
      turnedControls_(std::make_unique<TurnedControls>(*joystickAndKeys_)),
      attract_(*turnedControls_, hall, form),
      input(attract_),
      launcher_(launcher, trace, input),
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

void HallApp::walkTimerDue() {
    passTime(HallScene::kWalkTickMs);
    const std::uint64_t polls = input.count();
    ::walkTick(form, hall, input, sprites);
    enterFacedDoor(pollTaken(polls));
    traceDeviceChanges();
    holdToLeave_.tickPassed(input.last().buttons, !form.panelOpen());
    trace_.tick("tim1", form, hall, pollTaken(polls));
}

void HallApp::panelTimerDue() {
    passTime(HallScene::kPanelTickMs);
    const std::uint64_t polls = input.count();
    folder_ = held_.now(folder_);  // a game starts in the hall's folder wherever it was moved
    ::panelTick(form, hall, input, launcher_, folder_);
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

void HallApp::passTime(int milliseconds) {
    const bool wasOn = attract_.on();
    attract_.passTime(milliseconds);
    traceAttract(wasOn);
}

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
    if (input.count() == pollsBefore) return std::nullopt;
    return input.last();
}

std::vector<ui::Rect> HallApp::updateFrame(ui::Frame& frame) {
    if (!form.damage.pending()) return {};
    form.damage.clear();
    return frames_.update(form.hallBox, text_, frame);
}

void HallApp::presented() {
    if (shown_) return;
    shown_ = true;
    trace_.shown();
}

LaunchResult HallApp::TracingLauncher::launch(const LaunchRequest& request) {
    LaunchResult r = inner_.launch(request);
    if (r.endedByHold) input_.ignoreButtonsUntilReleased();
    trace_.launch(request, r);
    return r;
}
