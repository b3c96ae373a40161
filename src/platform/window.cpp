#include "platform/window.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <stdexcept>

namespace platform {

Window::Window(int width, int height) : width_(width), height_(height) {
    // The frame is composed in software: present it straight onto the window's surface,
    // with no GL context behind it (a fraction of the memory and start-up time).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_PING, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // The hall takes no text input, yet opening the display's input method parses the whole
    // compose table (a third of the start-up): point it at nothing while SDL starts, and put
    // the user's setting back so the emulator inherits it.
    const char* compose = std::getenv("XCOMPOSEFILE");
    const std::string savedCompose = compose ? compose : "";
    setenv("XCOMPOSEFILE", "/dev/null", 1);
    const int started = SDL_InitSubSystem(SDL_INIT_VIDEO);
    if (compose)
        setenv("XCOMPOSEFILE", savedCompose.c_str(), 1);
    else
        unsetenv("XCOMPOSEFILE");
    if (started != 0) throw std::runtime_error(std::string("cannot open the display: ") + SDL_GetError());
    window_ = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_HIDDEN);
    if (!window_) throw std::runtime_error(std::string("cannot create the window: ") + SDL_GetError());
    setDecorationHints();
}

Window::~Window() {
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// A fixed single border with a caption bar that has the close button but neither minimise
// nor maximise: say so to the window manager through the Motif hints, and fix the size.
void Window::setDecorationHints() {
    SDL_SetWindowResizable(window_, SDL_FALSE);
    SDL_SetWindowMinimumSize(window_, width_, height_);
    SDL_SetWindowMaximumSize(window_, width_, height_);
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
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    SDL_ShowWindow(window_);
}

void Window::present(const ui::Frame& frame, const std::vector<ui::Rect>& areas) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface || areas.empty()) return;
    std::vector<SDL_Rect> rects;
    rects.reserve(areas.size());
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    const bool sameFormat = surface->format->format == SDL_PIXELFORMAT_RGB888 ||
                            surface->format->format == SDL_PIXELFORMAT_ARGB8888;
    for (const ui::Rect& a : areas) {
        const ui::Rect r = a.intersect(ui::Rect{0, 0, std::min(frame.width, surface->w), std::min(frame.height, surface->h)});
        if (r.empty()) continue;
        const std::uint32_t* src = frame.pixels.data() + std::size_t(r.y0) * frame.width + r.x0;
        auto* dst = static_cast<std::uint8_t*>(surface->pixels) + r.y0 * surface->pitch + r.x0 * surface->format->BytesPerPixel;
        if (sameFormat) {
            for (int y = 0; y < r.height(); ++y)
                std::memcpy(dst + y * surface->pitch, src + std::size_t(y) * frame.width, std::size_t(r.width()) * 4);
        } else {
            SDL_ConvertPixels(r.width(), r.height(), SDL_PIXELFORMAT_ARGB8888, src, frame.width * 4,
                              surface->format->format, dst, surface->pitch);
        }
        rects.push_back(SDL_Rect{r.x0, r.y0, r.width(), r.height()});
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    SDL_UpdateWindowSurfaceRects(window_, rects.data(), int(rects.size()));
}

namespace {
Display* displayOf(SDL_Window* w) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(w, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
    return info.info.x11.display;
}
}  // namespace

int Window::displayFd() const {
    Display* d = displayOf(window_);
    return d ? ConnectionNumber(d) : -1;
}

bool Window::eventsQueued() const {
    Display* d = displayOf(window_);
    return (d && XEventsQueued(d, QueuedAfterFlush) > 0) || SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

void Window::serviceWhileBlocked() {
    SDL_PumpEvents();  // answers _NET_WM_PING and keeps the connection drained
    SDL_FlushEvents(SDL_KEYDOWN, SDL_MULTIGESTURE);  // keys, text, mouse, joystick, touch
}

void Window::raiseAndFocus() {
    SDL_ShowWindow(window_);
    SDL_RaiseWindow(window_);
    SDL_SetWindowInputFocus(window_);
    SDL_PumpEvents();
}

void showErrorBox(Window* parent, const std::string& message) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "KELDORA", message.c_str(), parent ? parent->sdl() : nullptr);
}

void reportError(Window* parent, const std::string& message) {
    std::cerr << "keldora: " << message << std::endl;
    showErrorBox(parent, message);
}

void shutDown() { SDL_Quit(); }

}  // namespace platform
