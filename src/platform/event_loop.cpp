#include "platform/event_loop.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>

#include "platform/display_loss.h"
#include "platform/ending_signals.h"
#include "platform/window.h"
#include "ui/client_area.h"

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

// One timer's schedule: the next deadline, and the interval assignment it was made for.
struct Schedule {
    std::optional<Clock::time_point> due;
    std::uint64_t generation = ~std::uint64_t{0};
};

void follow(const ui::Timer& t, Schedule& s, Clock::time_point now) {
    if (t.generation() == s.generation) return;
    s.generation = t.generation();
    if (t.interval() > 0)
        s.due = now + std::chrono::milliseconds(t.interval());
    else
        s.due.reset();
}

// F11's presses, every one. SDL takes a release followed within a millisecond or two by a
// press of the same key for the key held down and repeating, and drops both: quick presses
// would be lost. On X11 they are counted from the display's own events instead (display_loss
// lets the keys' through): a press after a release, or the first; a key held down repeats
// its presses without releases (the window asks the display for that).
class SwitchKey {
public:
    explicit SwitchKey(SDL_Window* window) {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        fromDisplay_ = SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11;
    }
    // Whether SDL's own key-down events of F11 are to be left alone.
    bool countedFromTheDisplay() const { return fromDisplay_; }
    // A display event: whether it is a new press of F11.
    bool newPress(const SDL_Event& e) {
        const SDL_SysWMmsg* message = e.syswm.msg;
        if (!fromDisplay_ || !message || message->subsystem != SDL_SYSWM_X11) return false;
        XEvent x = message->msg.x11.event;
        if ((x.type != KeyPress && x.type != KeyRelease) || XLookupKeysym(&x.xkey, 0) != XK_F11) return false;
        const bool wasUp = up_;
        up_ = x.type == KeyRelease;
        return x.type == KeyPress && wasUp;
    }

private:
    bool fromDisplay_ = false;
    bool up_ = true;
};

// After a rest: the deadlines each running timer passed meanwhile, but the last, are passed
// over (that one stays due, so it runs now at its place in the timer's period). The time the
// ticks passed over stood for.
std::int64_t passOverRest(const std::vector<ui::Timer*>& timers, std::vector<Schedule>& schedules,
                          Clock::time_point now) {
    std::int64_t rested = 0;
    for (std::size_t i = 0; i < timers.size(); ++i) {
        Schedule& s = schedules[i];
        const int interval = timers[i]->interval();
        if (!s.due || interval <= 0 || *s.due > now) continue;
        const std::chrono::milliseconds period(interval);
        const auto over = (now - *s.due) / period;  // deadlines passed beyond the first
        *s.due += over * period;
        rested += over * interval;
    }
    return rested;
}

// The keys that edit typed text, as ui::LoopClient::typed names them; none for the others.
const char* editingKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_BACKSPACE: return "\b";
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return "\r";
        case SDLK_ESCAPE: return "\x1b";
        default: return nullptr;
    }
}

}  // namespace

EndReason runEventLoop(Window& window, ui::LoopClient& client, InputWake* wake, const EndGate& mayEnd) {
    ending_signals::ready();
    const auto ends = [&mayEnd](EndReason r) { return !mayEnd || mayEnd(r); };
    const std::vector<ui::Timer*> timers = client.timers();
    std::vector<Schedule> schedules(timers.size());
    ui::Frame frame(ui::kClientWidth, ui::kClientHeight);
    bool exposed = true;
    client.fullScreenChanged(window.fullScreen());
    SwitchKey switchKey(window.sdl());
    bool repeating = false;  // the last key pressed is one held down and repeating
    // F11 switches between window and full screen. A key that woke the hall from attract mode
    // does nothing more.
    auto switchPressed = [&] {
        if (client.keyPressed()) return;
        window.setFullScreen(!window.fullScreen());
        client.fullScreenChanged(window.fullScreen());
        exposed = true;
    };

    // Something came since the last tick: the next one must run before the loop may rest.
    bool newsSinceTick = true;

    for (;;) {
        // 1. Everything the display has told us.
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            newsSinceTick = true;  // input, or the window's own news: the next tick sees it
            switch (e.type) {
                case SDL_QUIT:
                    if (ends(EndReason::Close)) return EndReason::Close;
                    break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_CLOSE && ends(EndReason::Close)) return EndReason::Close;
                    if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                        exposed = true;
                    break;
                case SDL_SYSWMEVENT:
                    if (switchKey.newPress(e)) switchPressed();
                    break;
                case SDL_KEYDOWN:
                    // Escape ends the program in full screen, where there is no close button.
                    // A key that woke the hall from attract mode does nothing more.
                    if (e.key.keysym.sym == SDLK_F11 && switchKey.countedFromTheDisplay()) break;
                    if (const char* editing = editingKey(e.key.keysym.sym); editing && client.typed(editing)) break;
                    repeating = e.key.repeat != 0;
                    if (e.key.repeat) break;
                    if (e.key.keysym.sym == SDLK_F11) {
                        switchPressed();
                    } else if (!client.keyPressed() && e.key.keysym.sym == SDLK_ESCAPE && window.fullScreen() &&
                               ends(EndReason::Close)) {
                        return EndReason::Close;
                    }
                    break;
                case SDL_TEXTINPUT:
                    // A letter typed once, not one a key held down repeats (C held on after it
                    // opened the directory types nothing into it).
                    if (!repeating) client.typed(e.text.text);
                    break;
                case SDL_MOUSEBUTTONDOWN:
                    if (e.button.button == SDL_BUTTON_LEFT && e.button.clicks == 2) {
                        const auto at = window.toFrame(e.button.x, e.button.y);
                        if (at && client.doubleClickEnds(at->x, at->y) && ends(EndReason::DoubleClick))
                            return EndReason::DoubleClick;
                    }
                    break;
            }
        }
        if (display_loss::happened()) return EndReason::Display;
        if (ending_signals::requested()) return EndReason::Signal;
        window.followSwitches();

        // 2. Timers that are due, each once, in their order.
        Clock::time_point now = Clock::now();
        for (std::size_t i = 0; i < timers.size(); ++i) follow(*timers[i], schedules[i], now);
        for (std::size_t i = 0; i < timers.size(); ++i) {
            if (!schedules[i].due || *schedules[i].due > now) continue;
            const Clock::time_point due = *schedules[i].due;
            const std::uint64_t before = timers[i]->generation();
            client.timerDue(i);
            newsSinceTick = false;
            now = Clock::now();
            if (timers[i]->generation() == before) {
                // Keep the period from the deadline, not from when the tick ran; if the
                // thread was busy past the next deadline, skip to the one after now.
                auto next = due + std::chrono::milliseconds(timers[i]->interval());
                if (next <= now) next = now + std::chrono::milliseconds(timers[i]->interval());
                schedules[i].due = next;
            }
            for (std::size_t k = 0; k < timers.size(); ++k) follow(*timers[k], schedules[k], now);
        }
        if (client.leaveRequested() && ends(EndReason::Hold)) return EndReason::Hold;

        // 3. Show what changed.
        std::vector<ui::Rect> areas = client.updateFrame(frame);
        if (exposed) {
            areas = {ui::Rect{0, 0, frame.width, frame.height}};
            exposed = false;
        }
        if (!areas.empty()) {
            window.present(frame, areas);
            client.presented();
        }

        // 4. Sleep until the display has news, a signal arrives or the next timer is due; at
        // rest, until the display, a signal or a device has news.
        if (window.eventsQueued()) continue;
        if (!newsSinceTick && !window.switching() && client.atRest() && (!wake || wake->canWake())) {
            const std::optional<std::int64_t> limit = client.restLimitMs();
            if (!limit || *limit > 0) {
                std::vector<pollfd> fds{{window.displayFd(), POLLIN, 0}, {ending_signals::fd(), POLLIN, 0}};
                if (wake)
                    for (const int fd : wake->fds()) fds.push_back(pollfd{fd, POLLIN, 0});
                timespec timeout{};
                if (limit) {
                    // Woken no sooner than the limit (a millisecond over rather than one short),
                    // nor before the next tick is due: that tick counts the time up to it.
                    auto wakeAt = Clock::now() + std::chrono::milliseconds(*limit + 1);
                    for (const Schedule& s : schedules)
                        if (s.due && *s.due > wakeAt) wakeAt = *s.due;
                    const auto left = std::max<std::int64_t>(
                        0, std::chrono::duration_cast<std::chrono::nanoseconds>(wakeAt - Clock::now()).count());
                    timeout.tv_sec = left / 1000000000;
                    timeout.tv_nsec = left % 1000000000;
                }
                client.restBegins();
                ppoll(fds.data(), fds.size(), limit ? &timeout : nullptr, nullptr);
                if (wake && wake->woke()) newsSinceTick = true;
                client.rested(passOverRest(timers, schedules, Clock::now()));
                continue;
            }
        }
        std::optional<Clock::time_point> next;
        for (const Schedule& s : schedules)
            if (s.due && (!next || *s.due < *next)) next = s.due;
        pollfd fds[2] = {{window.displayFd(), POLLIN, 0}, {ending_signals::fd(), POLLIN, 0}};
        timespec timeout{};
        timespec* wait = nullptr;
        if (next) {
            const auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(*next - Clock::now()).count();
            if (left <= 0) continue;
            timeout.tv_sec = left / 1000000000;
            timeout.tv_nsec = left % 1000000000;
            wait = &timeout;
        }
        ppoll(fds, 2, wait, nullptr);
    }
}

bool closeRequestWaiting() {
    if (display_loss::happened()) return true;
    if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT) > 0) return true;
    SDL_Event events[16];
    const int n = SDL_PeepEvents(events, 16, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT);
    for (int i = 0; i < n; ++i)
        if (events[i].window.event == SDL_WINDOWEVENT_CLOSE) return true;
    return false;
}

bool endAskedWhileBlocked(Window& window) {
    const bool escape = window.serviceWhileBlocked();  // the keys go: nobody else reads them now
    return escape || closeRequestWaiting();
}

void dropQueuedDeviceInput() {
    SDL_FlushEvents(SDL_JOYAXISMOTION, SDL_JOYBUTTONUP);
    SDL_FlushEvents(SDL_CONTROLLERAXISMOTION, SDL_CONTROLLERBUTTONUP);
#if SDL_VERSION_ATLEAST(2, 0, 14)
    SDL_FlushEvents(SDL_CONTROLLERTOUCHPADDOWN, SDL_CONTROLLERSENSORUPDATE);
#endif
}

}  // namespace platform
