// A top-level window of fixed size (the hall's 800 × 600 times a whole factor, or the error
// window's), with a caption, an icon and a close button only; or, for the hall, full screen,
// the frame as large as the screen allows (sharp scaling) or magnified by the largest whole
// factor that fits, centred on black. Frames are presented from memory onto its surface.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "ui/compositor.h"
#include "ui/frame_placement.h"
#include "ui/picture.h"
#include "ui/quarter_turn.h"

struct SDL_Window;
struct SDL_Point;
struct SDL_Cursor;

namespace platform {

class Window {
public:
    // Creates the window hidden for a `width` × `height` frame shown `scale` times larger, or
    // as many times as fits the screen when that is less (scale() tells); SDL's video must not
    // be running yet. From then on the display's going away is noted, not fatal (display_loss).
    // Turned (`turns`), the frame reaches the screen turned, and the window has the turned
    // frame's size.
    Window(int width, int height, int scale = 1, ui::QuarterTurns turns = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void setCaption(const std::string& caption);
    void setIcon(const ui::Picture& icon);
    // Shows the window centred on the screen (or filling it).
    void show();
    // Shows the window centred over `over` when that is shown (over the whole screen when that
    // is full screen), else on the screen; either way its top-left corner stays on the
    // screen, even when the screen is smaller.
    void showCentredOver(const Window* over);
    // Makes this window a dialog that stays above `parent`.
    void setModalFor(const Window& parent);
    // Copies the given areas of the frame to the screen, magnified as placed. After a change
    // of the window's size the borders are painted black and the whole frame is copied.
    void present(const ui::Frame& frame, const std::vector<ui::Rect>& areas);

    // Full screen or back to the window (at its scale); before or after show(). The display
    // is asked for one switch at a time: one asked for while another is under way waits until
    // that is done (followSwitches), so however quickly they come, the window ends in the mode
    // asked for last.
    void setFullScreen(bool on);
    // The mode asked for last.
    bool fullScreen() const { return wantFullScreen_; }
    // After the display's events are read: hands the display the next switch once the one
    // under way shows in the window's size (or has had long enough).
    void followSwitches();
    // Whether a switch is under way or waits its turn (the loop keeps ticking meanwhile).
    bool switching() const { return switchGivenUpAt_.has_value() || wantFullScreen_ != fullScreen_; }
    // Full screen magnifies by whole factors only (each frame pixel an N × N block), not as
    // far as the screen allows.
    void setWholeFactorsOnly(bool on);
    // How the frame is turned on its way to the screen.
    ui::QuarterTurns turns() const { return turns_; }
    // How many times larger than its frame the window is (scale() / divisor() when not a whole
    // factor).
    int scale() const { return scale_; }
    int divisor() const { return divisor_; }
    // Shows the frame `scale` / `divisor` times larger in the window (sharp scaling where the
    // factor is not whole); before show().
    void magnify(int scale, int divisor);
    // Where full screen puts the frame on the window's screen, as it does or would.
    ui::FramePlacement fullScreenPlacement() const;
    // The frame pixel under a point of the window, if the point shows the frame (turned back).
    std::optional<ui::Point> toFrame(int x, int y) const;

    // The display connection's file descriptor: readable when the display has news for us.
    int displayFd() const;
    // Whether events are waiting that have already been read from the connection.
    bool eventsQueued() const;
    // While a game runs: answers the window manager (liveness pings, exposure: what was
    // uncovered is shown again from the last frame presented) but drops the user's input, so
    // nothing typed at the game reaches the hall afterwards. Whether Escape was pressed among
    // the keys dropped. Nothing the display has sent is left unread in Xlib's queue after it,
    // so whatever comes next makes the connection readable.
    bool serviceWhileBlocked();
    // Shows the last frame presented again, whole (nothing before the first present()).
    void repaint();
    // The busy cursor over the window (while a game starts and runs), or the usual one.
    void setBusy(bool busy);
    // Brings the window to the front and gives it the keyboard focus.
    void raiseAndFocus();

    SDL_Window* sdl() const { return window_; }

private:
    void setDecorationHints();
    void placeWithoutWindowManager();
    void forgetPlacement();
    void switchNow(bool on);
    bool fullScreenBeforeShowing();
    void leaveFullScreenByHand();
    bool switchShown() const;
    SDL_Point centredPosition(const Window* over) const;
    // The window's size on the screen when it is not full screen.
    int windowWidth() const;
    int windowHeight() const;

    SDL_Window* window_ = nullptr;
    SDL_Cursor* busyCursor_ = nullptr;
    // The frame as the screen shows it: turned, then `width_` × `height_`.
    ui::QuarterTurns turns_;
    int frameWidth_, frameHeight_;
    int width_;
    int height_;
    int scale_;
    int divisor_ = 1;
    ui::Frame turned_{0, 0};  // the frame turned, when it is
    bool fullScreen_ = false;      // the mode the display was last asked for
    bool wantFullScreen_ = false;  // the mode asked for last
    bool fullScreenByHand_ = false;  // full screen from the start, set up on the display directly
    std::optional<std::chrono::steady_clock::time_point> switchGivenUpAt_;  // a switch under way
    bool wholeFactorsOnly_ = false;
    ui::FramePlacement placement_;
    // The surface the last frame went to, and its size: another one needs a full copy.
    const void* shownSurface_ = nullptr;
    int shownW_ = 0, shownH_ = 0;
};

// Ends SDL altogether, once the window, the joysticks and the fonts made with it are gone.
void shutDown();

}  // namespace platform
