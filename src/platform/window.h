// The one top-level window: fixed 800 × 600 client area, caption, icon, close button only,
// centred when first shown; frames are presented from memory onto its surface.
#pragma once

#include <string>
#include <vector>

#include "ui/compositor.h"
#include "ui/picture.h"

struct SDL_Window;

namespace platform {

class Window {
public:
    // Creates the window hidden; SDL's video must not be running yet.
    Window(int width, int height);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void setCaption(const std::string& caption);
    void setIcon(const ui::Picture& icon);
    // Shows the window centred on the screen.
    void show();
    // Copies the given areas of the frame to the screen.
    void present(const ui::Frame& frame, const std::vector<ui::Rect>& areas);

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

    SDL_Window* window_ = nullptr;
    int width_;
    int height_;
};

// A modal error box over `parent` (may be null); nothing when there is no display.
void showErrorBox(Window* parent, const std::string& message);
// One line on standard error, then the error box.
void reportError(Window* parent, const std::string& message);

// Ends SDL altogether, once the window, the joysticks and the fonts made with it are gone.
void shutDown();

}  // namespace platform
