// The one top-level window: a fixed client area of the frame's size times a whole factor,
// caption, icon, close button only, centred when first shown; or full screen, the frame
// magnified as far as it fits and centred on black. Frames are presented from memory onto its
// surface.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ui/compositor.h"
#include "ui/frame_placement.h"
#include "ui/picture.h"

struct SDL_Window;

namespace platform {

class Window {
public:
    // Creates the window hidden for a `width` × `height` frame shown `scale` times larger;
    // SDL's video must not be running yet.
    Window(int width, int height, int scale = 1);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void setCaption(const std::string& caption);
    void setIcon(const ui::Picture& icon);
    // Shows the window centred on the screen (or filling it).
    void show();
    // Copies the given areas of the frame to the screen, magnified as placed. After a change
    // of the window's size the borders are painted black and the whole frame is copied.
    void present(const ui::Frame& frame, const std::vector<ui::Rect>& areas);

    // Full screen or back to the window (at its scale); before or after show().
    void setFullScreen(bool on);
    bool fullScreen() const { return fullScreen_; }
    // The frame pixel under a point of the window, if the point shows the frame.
    std::optional<ui::Point> toFrame(int x, int y) const;

    // The display connection's file descriptor: readable when the display has news for us.
    int displayFd() const;
    // Whether events are waiting that have already been read from the connection.
    bool eventsQueued() const;
    // While a game runs: answers the window manager (liveness pings, exposure) but drops
    // the user's input, so nothing typed at the game reaches the hall afterwards.
    void serviceWhileBlocked();
    // Brings the window to the front and gives it the keyboard focus.
    void raiseAndFocus();

    SDL_Window* sdl() const { return window_; }

private:
    void setDecorationHints();
    void placeWithoutWindowManager();

    SDL_Window* window_ = nullptr;
    int width_;
    int height_;
    int scale_;
    bool fullScreen_ = false;
    ui::FramePlacement placement_;
    // The surface the last frame went to, and its size: another one needs a full copy.
    const void* shownSurface_ = nullptr;
    int shownW_ = 0, shownH_ = 0;
};

// A modal error box over `parent` (may be null); nothing when there is no display.
void showErrorBox(Window* parent, const std::string& message);
// One line on standard error, then the error box.
void reportError(Window* parent, const std::string& message);

}  // namespace platform
