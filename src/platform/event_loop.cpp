#include "platform/event_loop.h"

#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <optional>

#include "platform/window.h"
#include "ui/client_area.h"

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

int signalPipe[2] = {-1, -1};

extern "C" void onSignal(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] ssize_t n = write(signalPipe[1], &byte, 1);
    errno = saved;
}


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

}  // namespace

int terminationSignalFd() {
    if (signalPipe[0] >= 0) return signalPipe[0];
    if (pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return -1;
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGHUP, &sa, nullptr);
    return signalPipe[0];
}

EndReason runEventLoop(Window& window, ui::LoopClient& client) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    const int signalFd = terminationSignalFd();
    const std::vector<ui::Timer*> timers = client.timers();
    std::vector<Schedule> schedules(timers.size());
    ui::Frame frame(ui::kClientWidth, ui::kClientHeight);
    bool exposed = true;

    for (;;) {
        // 1. Everything the display has told us.
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT:
                    return EndReason::Close;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_CLOSE) return EndReason::Close;
                    if (e.window.event == SDL_WINDOWEVENT_EXPOSED) exposed = true;
                    break;
                case SDL_MOUSEBUTTONDOWN:
                    if (e.button.button == SDL_BUTTON_LEFT && e.button.clicks == 2 &&
                        client.doubleClickEnds(e.button.x, e.button.y))
                        return EndReason::DoubleClick;
                    break;
            }
        }
        char sig;
        if (read(signalFd, &sig, 1) == 1) return EndReason::Signal;

        // 2. Timers that are due, each once, in their order.
        Clock::time_point now = Clock::now();
        for (std::size_t i = 0; i < timers.size(); ++i) follow(*timers[i], schedules[i], now);
        for (std::size_t i = 0; i < timers.size(); ++i) {
            if (!schedules[i].due || *schedules[i].due > now) continue;
            const Clock::time_point due = *schedules[i].due;
            const std::uint64_t before = timers[i]->generation();
            client.timerDue(i);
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

        // 4. Sleep until the display has news, a signal arrives or the next timer is due.
        if (window.eventsQueued()) continue;
        std::optional<Clock::time_point> next;
        for (const Schedule& s : schedules)
            if (s.due && (!next || *s.due < *next)) next = s.due;
        pollfd fds[2] = {{window.displayFd(), POLLIN, 0}, {signalFd, POLLIN, 0}};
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

}  // namespace platform
