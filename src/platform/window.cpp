#include "platform/window.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <strings.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/display_loss.h"

namespace platform {

namespace {

Display* displayOf(SDL_Window* w) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(w, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
    return info.info.x11.display;
}

// The largest factor up to `wanted` at which a `width` × `height` frame fits the screen (at
// least 1: the top-left corner stays on the screen and the rest is cut).
int fittingScale(int width, int height, int wanted) {
    SDL_Rect screen{};
    if (SDL_GetDisplayBounds(0, &screen) != 0 || screen.w <= 0 || screen.h <= 0) return wanted;
    return std::clamp(std::min(screen.w / width, screen.h / height), 1, wanted);
}

// Sets an environment variable (nullptr: leaves it alone) for as long as this lives, then puts
// the user's setting back, so the emulator inherits the environment as it was.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : name_(name), active_(value != nullptr) {
        if (!active_) return;
        const char* old = std::getenv(name);
        had_ = old != nullptr;
        if (had_) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedVariable() {
        if (!active_) return;
        if (had_)
            setenv(name_, old_.c_str(), 1);
        else
            unsetenv(name_);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name_;
    bool active_;
    bool had_ = false;
    std::string old_;
};

}  // namespace

Window::Window(int width, int height, int scale, ui::QuarterTurns turns)
    : turns_(turns),
      frameWidth_(width),
      frameHeight_(height),
      width_(turns.turnedWidth(width, height)),
      height_(turns.turnedHeight(width, height)),
      scale_(scale),
      placement_{scale, 0, 0} {
    // The frame is composed in software: present it straight onto the window's surface,
    // with no GL context behind it (a fraction of the memory and start-up time).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_PING, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // The hall may stand for hours: the desktop's screensaver and power saving stay on
    // (the emulator keeps the screen awake itself while a game runs).
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // The hall takes no text input, yet opening the display's input method parses the whole
    // compose table (a third of the start-up): point it at nothing while SDL starts.
    // The hall is an X11 window: without a display SDL would quietly pick an off-screen
    // driver and run unseen, so the X11 driver only, unless the user names another.
    int started = 0;
    {
        const ScopedVariable compose("XCOMPOSEFILE", "/dev/null");
        const ScopedVariable driver("SDL_VIDEODRIVER", std::getenv("SDL_VIDEODRIVER") ? nullptr : "x11");
        started = SDL_InitSubSystem(SDL_INIT_VIDEO);
    }
    if (started != 0) {
        // A driver the user chose is what failed, whatever DISPLAY says.
        const char* chosen = std::getenv("SDL_VIDEODRIVER");
        if (chosen && *chosen && strcasecmp(chosen, "x11") != 0)
            throw std::runtime_error(std::string("cannot start the video driver \"") + chosen +
                                     "\" that SDL_VIDEODRIVER names: " + SDL_GetError());
        const char* display = std::getenv("DISPLAY");
        throw std::runtime_error(std::string("cannot open the display (DISPLAY ") +
                                 (display ? "is \"" + std::string(display) + "\"" : std::string("is not set")) +
                                 "): " + SDL_GetError());
    }
    scale_ = fittingScale(width_, height_, scale);
    placement_ = ui::FramePlacement{scale_, 0, 0};
    window_ = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width_ * scale_, height_ * scale_,
                               SDL_WINDOW_HIDDEN);
    if (!window_) throw std::runtime_error(std::string("cannot create the window: ") + SDL_GetError());
    display_loss::watch(window_);
    // A key held down repeats its presses without releases between them, so a release is
    // always the key let go (the event loop counts F11's presses by them).
    if (Display* display = displayOf(window_)) XkbSetDetectableAutoRepeat(display, True, nullptr);
    setDecorationHints();
}

Window::~Window() {
    // A dead display is left alone: SDL would wait on it for the window's unmapping forever.
    if (display_loss::happened()) return;
    display_loss::forget(window_);
    if (busyCursor_) {
        SDL_SetCursor(SDL_GetDefaultCursor());
        SDL_FreeCursor(busyCursor_);
    }
    const display_loss::ServerWait unmapping;
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// A fixed single border with a caption bar that has the close button but neither minimise
// nor maximise: say so to the window manager through the Motif hints, and fix the size.
void Window::setDecorationHints() {
    SDL_SetWindowResizable(window_, SDL_FALSE);
    SDL_SetWindowMinimumSize(window_, windowWidth(), windowHeight());
    SDL_SetWindowMaximumSize(window_, windowWidth(), windowHeight());
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window_, &info) || info.subsystem != SDL_SYSWM_X11) return;
    struct {
        unsigned long flags, functions, decorations;
        long inputMode;
        unsigned long status;
    } hints{};
    constexpr unsigned long kFunctions = 1, kDecorations = 2;
    constexpr unsigned long kFuncMove = 4, kFuncClose = 32;
    constexpr unsigned long kDecorBorder = 2, kDecorTitle = 8, kDecorMenu = 16;
    hints.flags = kFunctions | kDecorations;
    hints.functions = kFuncMove | kFuncClose;
    hints.decorations = kDecorBorder | kDecorTitle | kDecorMenu;
    Display* display = info.info.x11.display;
    const Atom motif = XInternAtom(display, "_MOTIF_WM_HINTS", False);
    XChangeProperty(display, info.info.x11.window, motif, motif, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&hints), 5);
    XFlush(display);
}

void Window::setCaption(const std::string& caption) { SDL_SetWindowTitle(window_, caption.c_str()); }

void Window::setIcon(const ui::Picture& icon) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, icon.width(), icon.height(), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return;
    for (int y = 0; y < icon.height(); ++y)
        std::memcpy(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch, icon.row(y), std::size_t(icon.width()) * 4);
    SDL_SetWindowIcon(window_, s);
    SDL_FreeSurface(s);
}

void Window::show() {
    if (fullScreen_) {
        SDL_ShowWindow(window_);
        placeWithoutWindowManager();
    } else {
        showCentredOver(nullptr);
    }
}

// Centred in `over` when that is shown, else on the screen, then pulled back onto the screen:
// the right and bottom edges give way first, the top-left corner never leaves it.
SDL_Point Window::centredPosition(const Window* over) const {
    const int w = windowWidth(), h = windowHeight();
    int index = SDL_GetWindowDisplayIndex(over ? over->window_ : window_);
    SDL_Rect screen{};
    if (index < 0 || SDL_GetDisplayBounds(index, &screen) != 0) screen = SDL_Rect{0, 0, w, h};
    SDL_Rect area = screen;
    // Over a window in full screen: over the whole screen (SDL may still tell the window's
    // place as it was before).
    if (over && (SDL_GetWindowFlags(over->window_) & SDL_WINDOW_SHOWN) && !over->fullScreen()) {
        SDL_GetWindowPosition(over->window_, &area.x, &area.y);
        area.w = over->windowWidth();
        area.h = over->windowHeight();
    }
    int x = area.x + (area.w - w) / 2;
    int y = area.y + (area.h - h) / 2;
    x = std::max(screen.x, std::min(x, screen.x + screen.w - w));
    y = std::max(screen.y, std::min(y, screen.y + screen.h - h));
    return SDL_Point{x, y};
}

void Window::showCentredOver(const Window* over) {
    if (display_loss::happened()) return;  // SDL would wait for the mapping forever
    const SDL_Point at = centredPosition(over);
    SDL_SetWindowPosition(window_, at.x, at.y);
    SDL_ShowWindow(window_);
}

namespace {
// How long a switch may take to show before the next is handed over all the same (a window
// manager that does not answer must not hold the key for ever).
constexpr std::chrono::seconds kSwitchShowsWithin{2};
}  // namespace

void Window::setFullScreen(bool on) {
    wantFullScreen_ = on;
    if (!(SDL_GetWindowFlags(window_) & SDL_WINDOW_SHOWN)) {  // nothing to wait for yet
        if (on != fullScreen_) switchNow(on);
        switchGivenUpAt_.reset();
        return;
    }
    followSwitches();
}

void Window::followSwitches() {
    if (switchGivenUpAt_) {
        if (!switchShown() && std::chrono::steady_clock::now() < *switchGivenUpAt_) return;
        switchGivenUpAt_.reset();
    }
    if (wantFullScreen_ == fullScreen_) return;
    switchNow(wantFullScreen_);
    switchGivenUpAt_ = std::chrono::steady_clock::now() + kSwitchShowsWithin;
}

void Window::switchNow(bool on) {
    fullScreen_ = on;
    forgetPlacement();
    if (on && !(SDL_GetWindowFlags(window_) & SDL_WINDOW_SHOWN) && fullScreenBeforeShowing()) return;
    if (!on && fullScreenByHand_)
        leaveFullScreenByHand();
    else
        SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // Back in the window, at its own size, whatever size the switches before left SDL with.
    if (!on) SDL_SetWindowSize(window_, windowWidth(), windowHeight());
    placeWithoutWindowManager();
}

// SDL makes a window full screen only once it is shown, and then waits a tenth of a second
// for the window manager to move it there (on a display without one, for nothing, before the
// first frame). A window full screen from the start is made so before it is mapped instead:
// its state asks the window manager for full screen, as a new window's may, and without a
// window manager it covers the screen already, so it shows at once in its final size. SDL
// knows it as a window the size of the screen.
bool Window::fullScreenBeforeShowing() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window_, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    Display* display = info.info.x11.display;
    const ::Window window = info.info.x11.window;
    // The fixed size would hold the window at the frame's size.
    if (XSizeHints* hints = XAllocSizeHints()) {
        long supplied = 0;
        XGetWMNormalHints(display, window, hints, &supplied);
        hints->flags &= ~(PMinSize | PMaxSize);
        XSetWMNormalHints(display, window, hints);
        XFree(hints);
    }
    Atom fullScreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_STATE", False), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&fullScreen), 1);
    fullScreenByHand_ = true;
    placeWithoutWindowManager();
    return true;
}

// Back to the window from full screen made before showing: the window manager is asked to
// end it (SDL, which did not make it, would not); the size follows as after any switch.
void Window::leaveFullScreenByHand() {
    fullScreenByHand_ = false;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window_, &info) || info.subsystem != SDL_SYSWM_X11) return;
    Display* display = info.info.x11.display;
    const ::Window window = info.info.x11.window;
    const Atom state = XInternAtom(display, "_NET_WM_STATE", False);
    XWindowAttributes a;
    if (XGetWindowAttributes(display, window, &a) && a.map_state != IsUnmapped) {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = window;
        e.xclient.message_type = state;
        e.xclient.format = 32;
        e.xclient.data.l[0] = 0;  // remove
        e.xclient.data.l[1] = long(XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False));
        e.xclient.data.l[3] = 1;  // asked by an application
        XSendEvent(display, DefaultRootWindow(display), False, SubstructureNotifyMask | SubstructureRedirectMask, &e);
    } else {
        XDeleteProperty(display, window, state);
    }
    XFlush(display);
}

// Whether the window on the display has the size of the mode last asked for: the screen's, or
// the frame's at its scale.
bool Window::switchShown() const {
    Display* display = displayOf(window_);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!display || !SDL_GetWindowWMInfo(window_, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    XWindowAttributes a;
    if (!XGetWindowAttributes(display, info.info.x11.window, &a)) return true;
    SDL_Rect bounds{0, 0, windowWidth(), windowHeight()};
    if (fullScreen_ && SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &bounds) != 0) return true;
    return a.width == bounds.w && a.height == bounds.h;
}

int Window::windowWidth() const { return (width_ * scale_ + divisor_ - 1) / divisor_; }
int Window::windowHeight() const { return (height_ * scale_ + divisor_ - 1) / divisor_; }

void Window::magnify(int scale, int divisor) {
    scale_ = std::max(1, scale);
    divisor_ = std::max(1, divisor);
    placement_ = ui::FramePlacement{scale_, 0, 0, divisor_};
    forgetPlacement();
    SDL_SetWindowMinimumSize(window_, 1, 1);
    SDL_SetWindowMaximumSize(window_, windowWidth(), windowHeight());
    SDL_SetWindowSize(window_, windowWidth(), windowHeight());
    SDL_SetWindowMinimumSize(window_, windowWidth(), windowHeight());
}

ui::FramePlacement Window::fullScreenPlacement() const {
    SDL_Rect screen{};
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &screen) != 0 || screen.w <= 0 ||
        screen.h <= 0)
        return ui::FramePlacement{scale_, 0, 0, divisor_};
    return wholeFactorsOnly_ ? ui::FramePlacement::fit(width_, height_, screen.w, screen.h)
                             : ui::FramePlacement::fill(width_, height_, screen.w, screen.h);
}

void Window::setWholeFactorsOnly(bool on) {
    if (on == wholeFactorsOnly_) return;
    wholeFactorsOnly_ = on;
    forgetPlacement();
}

// The next present() places the frame anew on whatever surface the window has then, borders
// and all: a present before the display has answered a switch (the surface still the size it
// was) must not draw the frame where the other mode put it.
void Window::forgetPlacement() { shownW_ = shownH_ = 0; }

// Full screen is a request to the window manager; on a display without one (a cabinet that
// starts straight into the hall) nobody would act on it, so the window covers the screen, or
// comes back to its size in the middle, by itself.
void Window::placeWithoutWindowManager() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window_, &info) || info.subsystem != SDL_SYSWM_X11) return;
    Display* display = info.info.x11.display;
    const ::Window root = DefaultRootWindow(display);
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type;
    int format;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const bool managed = XGetWindowProperty(display, root, check, 0, 1, False, XA_WINDOW, &type, &format, &count,
                                            &after, &data) == Success &&
                         count == 1;
    if (data) XFree(data);
    if (managed) return;
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &bounds) != 0) return;
    if (fullScreen_) {
        XMoveResizeWindow(display, info.info.x11.window, bounds.x, bounds.y, unsigned(bounds.w), unsigned(bounds.h));
    } else {
        const SDL_Point at = centredPosition(nullptr);
        XMoveResizeWindow(display, info.info.x11.window, at.x, at.y, unsigned(windowWidth()),
                          unsigned(windowHeight()));
    }
    XFlush(display);
}

std::optional<ui::Point> Window::toFrame(int x, int y) const {
    const std::optional<ui::Point> shown = placement_.toFrame(x, y, width_, height_);
    if (!shown) return std::nullopt;
    return turns_.turnBack(*shown, frameWidth_, frameHeight_);
}

void Window::setModalFor(const Window& parent) { SDL_SetWindowModalFor(window_, parent.window_); }

namespace {
// A new window surface is memory shared with the X server that no page of has been touched
// yet; asking the kernel for all its pages at once spares a fault per page when the first
// frame is copied in (at --scale 2, some 1,900 faults and about 10 ms before the first frame).
// A kernel that cannot does it page by page as before.
void prefault(SDL_Surface* surface) {
#ifdef MADV_POPULATE_WRITE
    const long page = sysconf(_SC_PAGESIZE);
    const auto begin = reinterpret_cast<std::uintptr_t>(surface->pixels) & ~std::uintptr_t(page - 1);
    const auto end = reinterpret_cast<std::uintptr_t>(surface->pixels) + std::size_t(surface->pitch) * surface->h;
    madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
#else
    (void)surface;
#endif
}
}  // namespace

void Window::present(const ui::Frame& drawn, const std::vector<ui::Rect>& drawnAreas) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface || drawnAreas.empty()) return;
    // Turned, the areas drawn are turned into a frame of the screen's shape first.
    std::vector<ui::Rect> turnedAreas;
    if (!turns_.none()) {
        if (turned_.width != width_ || turned_.height != height_) turned_ = ui::Frame(width_, height_);
        const bool wholeAgain = surface != shownSurface_ || surface->w != shownW_ || surface->h != shownH_;
        const std::vector<ui::Rect> whole{ui::Rect{0, 0, drawn.width, drawn.height}};
        for (const ui::Rect& a : wholeAgain ? whole : drawnAreas)
            turnedAreas.push_back(ui::copyTurned(drawn, a, turns_, turned_));
    }
    const ui::Frame& frame = turns_.none() ? drawn : turned_;
    const std::vector<ui::Rect>& areas = turns_.none() ? drawnAreas : turnedAreas;
    const bool resized = surface != shownSurface_ || surface->w != shownW_ || surface->h != shownH_;
    if (resized) {
        prefault(surface);
        shownSurface_ = surface;
        shownW_ = surface->w;
        shownH_ = surface->h;
        placement_ = !fullScreen_       ? ui::FramePlacement{scale_, 0, 0, divisor_}
                     : wholeFactorsOnly_ ? ui::FramePlacement::fit(width_, height_, surface->w, surface->h)
                                         : ui::FramePlacement::fill(width_, height_, surface->w, surface->h);
        // Black where the frame leaves screen bare (full screen): the bands above and below
        // it and those beside it; what the frame covers is not painted twice.
        const ui::Rect screen{0, 0, surface->w, surface->h};
        const ui::Rect placed = placement_.toScreen(ui::Rect{0, 0, frame.width, frame.height}).intersect(screen);
        const ui::Rect bands[] = {{0, 0, screen.x1, placed.y0},
                                  {0, placed.y1, screen.x1, screen.y1},
                                  {0, placed.y0, placed.x0, placed.y1},
                                  {placed.x1, placed.y0, screen.x1, placed.y1}};
        for (const ui::Rect& band : bands)
            if (!band.empty()) {
                const SDL_Rect r{band.x0, band.y0, band.width(), band.height()};
                SDL_FillRect(surface, &r, SDL_MapRGB(surface->format, 0, 0, 0));
            }
    }
    const std::vector<ui::Rect> whole{ui::Rect{0, 0, frame.width, frame.height}};
    const std::vector<ui::Rect>& todo = resized ? whole : areas;
    std::vector<SDL_Rect> rects;
    rects.reserve(todo.size());
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    const bool sameFormat = surface->format->format == SDL_PIXELFORMAT_RGB888 ||
                            surface->format->format == SDL_PIXELFORMAT_ARGB8888;
    for (const ui::Rect& a : todo) {
        ui::Rect r;
        if (sameFormat) {
            r = ui::copyPlaced(frame, a, placement_, static_cast<std::uint8_t*>(surface->pixels), surface->pitch,
                               surface->w, surface->h);
        } else {
            // Any other pixel format: magnify into a buffer of our own, then convert.
            std::vector<std::uint32_t> scratch(std::size_t(surface->w) * surface->h);
            r = ui::copyPlaced(frame, a, placement_, reinterpret_cast<std::uint8_t*>(scratch.data()), surface->w * 4,
                               surface->w, surface->h);
            if (!r.empty())
                SDL_ConvertPixels(r.width(), r.height(), SDL_PIXELFORMAT_ARGB8888,
                                  scratch.data() + std::size_t(r.y0) * surface->w + r.x0, surface->w * 4,
                                  surface->format->format,
                                  static_cast<std::uint8_t*>(surface->pixels) + r.y0 * surface->pitch +
                                      r.x0 * surface->format->BytesPerPixel,
                                  surface->pitch);
        }
        if (!r.empty()) rects.push_back(SDL_Rect{r.x0, r.y0, r.width(), r.height()});
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (resized)
        SDL_UpdateWindowSurface(window_);
    else
        SDL_UpdateWindowSurfaceRects(window_, rects.data(), int(rects.size()));
}

int Window::displayFd() const {
    Display* d = displayOf(window_);
    return d ? ConnectionNumber(d) : -1;
}

bool Window::eventsQueued() const {
    Display* d = displayOf(window_);
    return (d && XEventsQueued(d, QueuedAfterFlush) > 0) || SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

bool Window::serviceWhileBlocked() {
    bool escape = false;
    // Showing the last frame again waits for the display, and whatever came meanwhile is read
    // into Xlib's queue: the connection is not readable for it any more, so it is taken here
    // too, or nobody who waits on the connection would ever see it.
    // (A bounded number of rounds: a display that floods the queue does not hold us here.)
    Display* d = displayOf(window_);
    int rounds = 0;
    do {
        SDL_PumpEvents();  // answers _NET_WM_PING and keeps the connection drained
        SDL_Event keys[64];
        const int k = SDL_PeepEvents(keys, 64, SDL_PEEKEVENT, SDL_KEYDOWN, SDL_KEYDOWN);
        for (int i = 0; i < k; ++i) escape = escape || keys[i].key.keysym.sym == SDLK_ESCAPE;
        SDL_FlushEvents(SDL_KEYDOWN, SDL_MULTIGESTURE);  // keys, text, mouse, joystick, touch
        SDL_FlushEvent(SDL_SYSWMEVENT);                  // the keys as the display gave them
        // This window's exposures are answered here and now; its other window events (a close
        // request above all) stay queued, in their order, for whoever waits next.
        SDL_Event events[64];
        const Uint32 id = SDL_GetWindowID(window_);
        bool exposed = false;
        int n;
        std::vector<SDL_Event> others;
        while ((n = SDL_PeepEvents(events, 64, SDL_GETEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT)) > 0)
            for (int i = 0; i < n; ++i) {
                if (events[i].window.windowID == id && events[i].window.event == SDL_WINDOWEVENT_EXPOSED) exposed = true;
                else others.push_back(events[i]);
            }
        if (!others.empty()) SDL_PeepEvents(others.data(), int(others.size()), SDL_ADDEVENT, 0, 0);
        if (exposed) repaint();
    } while (++rounds < 64 && d && !display_loss::happened() && XEventsQueued(d, QueuedAlready) > 0);
    return escape;
}

void Window::repaint() {
    // The window's surface still holds the last frame, magnified as placed.
    if (shownSurface_ && !display_loss::happened()) SDL_UpdateWindowSurface(window_);
}

void Window::setBusy(bool busy) {
    if (display_loss::happened()) return;
    if (busy && !busyCursor_) busyCursor_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_WAIT);
    SDL_SetCursor(busy && busyCursor_ ? busyCursor_ : SDL_GetDefaultCursor());
    SDL_PumpEvents();  // sends it to the display now, before the wait begins
}

void Window::raiseAndFocus() {
    if (display_loss::happened()) return;  // SDL would wait for the mapping forever
    SDL_ShowWindow(window_);
    SDL_RaiseWindow(window_);
    SDL_SetWindowInputFocus(window_);
    SDL_PumpEvents();
}

void shutDown() { SDL_Quit(); }

}  // namespace platform
