// How far `keldora-hall new` has come while the emulator lists, verifies and describes the
// game sets: one line on a terminal ("keldora-hall: verifying sets: 12/40"), rewritten in place,
// and nothing at all when standard error is a file or a pipe.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace hall_tool {

class Progress {
public:
    virtual ~Progress() = default;
    // `done` sets of the step `step` are through; `found` is how many there are (0: not known
    // yet, as while the emulator lists its machines).
    virtual void show(std::string_view step, std::size_t done, std::size_t found) = 0;
    // Wipes the line, so that what is printed next starts on a clean one.
    virtual void clear() = 0;
};

// Shows nothing.
class NoProgress : public Progress {
public:
    void show(std::string_view, std::size_t, std::size_t) override {}
    void clear() override {}
};

// "verifying sets: 12/40", or "listing the emulator's machines: 1234" while the number of
// sets is not known.
std::string progressText(std::string_view step, std::size_t done, std::size_t found);

// When a count is worth showing again: at most every 100 ms, but always the first and the
// last count of a step, so every step's end is shown.
class ProgressPace {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    explicit ProgressPace(Clock clock = std::chrono::steady_clock::now) : clock_(std::move(clock)) {}
    // Whether to show this count; when so, it counts as shown.
    bool due(std::string_view step, std::size_t done, std::size_t found);
    // The next count is a step's first.
    void restart() { step_.clear(); }

private:
    Clock clock_;
    std::string step_;
    std::chrono::steady_clock::time_point drawn_{};
};

// The line on a terminal, redrawn at the pace above.
class ProgressLine : public Progress {
public:
    using Clock = ProgressPace::Clock;
    explicit ProgressLine(std::function<void(std::string_view)> write, Clock clock = std::chrono::steady_clock::now);
    ~ProgressLine() override;
    void show(std::string_view step, std::size_t done, std::size_t found) override;
    void clear() override;

private:
    std::function<void(std::string_view)> write_;
    ProgressPace pace_;
    bool showing_ = false;
};

// A ProgressLine on standard error when it is a terminal that understands the line's
// rewriting (TERM is not "dumb"); NoProgress otherwise.
std::unique_ptr<Progress> progressOnStandardError();

}  // namespace hall_tool
