// A top-level window of fixed size (the hall's 800 × 600, or the error window's), with a
// caption, an icon and a close button only; frames are presented from memory onto its surface.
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
    // Shows the window centred over `over` when that is shown, else on the screen; either
    // way its top-left corner stays on the screen, even when the screen is smaller.
    void showCentredOver(const Window* over);
    // Makes this window a dialog that stays above `parent`.
    void setModalFor(const Window& parent);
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

// Ends SDL altogether, once the window, the joysticks and the fonts made with it are gone.
void shutDown();

}  // namespace platform
