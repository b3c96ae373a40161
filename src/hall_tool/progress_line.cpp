/*
 * Keeps one terminal line up to date with the latest count. `ProgressLine::show` asks the pace
 * first and draws only when a count is due; `clear` wipes the line and resets the pace, and the
 * destructor does the same for a line still showing.
 */
#include "hall_tool/progress_line.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace hall_tool {

namespace {

// Back to the start of the line and wipe it.
constexpr std::string_view kWipe = "\r\033[K";
constexpr std::chrono::milliseconds kRedrawEvery{100};

}  // namespace

std::string progressText(std::string_view step, std::size_t done, std::size_t found) {
    std::string text(step);
    text += ": " + std::to_string(done);
    if (found > 0) text += "/" + std::to_string(found);
    return text;
}

bool ProgressPace::due(std::string_view step, std::size_t done, std::size_t found) {
    const std::chrono::steady_clock::time_point now = clock_();
    // `step_` is empty at the start and after `restart`, so the next named step counts as new and
    // is shown without waiting.
    const bool newStep = step != step_;
    const bool last = found > 0 && done >= found;
    // A skipped count leaves `drawn_` alone, so the wait runs from the last one shown: after a
    // draw at 0 ms, a count at 60 ms is dropped and one at 100 ms is due.
    if (!newStep && !last && now - drawn_ < kRedrawEvery) return false;
    step_ = step;
    drawn_ = now;
    return true;
}

ProgressLine::ProgressLine(std::function<void(std::string_view)> write, Clock clock)
    : write_(std::move(write)), pace_(std::move(clock)) {}

ProgressLine::~ProgressLine() { clear(); }

void ProgressLine::show(std::string_view step, std::size_t done, std::size_t found) {
    if (!pace_.due(step, done, found)) return;
    showing_ = true;
    write_(std::string(kWipe) + "keldora-hall: " + progressText(step, done, found));
}

void ProgressLine::clear() {
    if (!showing_) return;
    showing_ = false;
    pace_.restart();
    write_(kWipe);
}

std::unique_ptr<Progress> progressOnStandardError() {
    const char* term = std::getenv("TERM");
    if (!::isatty(STDERR_FILENO) || (term && std::strcmp(term, "dumb") == 0)) return std::make_unique<NoProgress>();
    return std::make_unique<ProgressLine>([](std::string_view text) {
        std::size_t at = 0;
        while (at < text.size()) {
            // One call may take only part of the text, so the rest is sent in further calls; on an
            // error the remainder is dropped.
            const ssize_t n = ::write(STDERR_FILENO, text.data() + at, text.size() - at);
            if (n <= 0) return;
            at += std::size_t(n);
        }
    });
}

}  // namespace hall_tool
