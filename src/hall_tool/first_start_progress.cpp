/*
 * Paints the first start's progress when the pace allows, and writes a line to `out_` as each step
 * ends: on `show` with another step, or on `clear`.
 */
#include "hall_tool/first_start_progress.h"

#include "art/first_start_screen.h"

namespace hall_tool {

FirstStartProgress::FirstStartProgress(std::function<void(const ui::Picture&)> present, std::ostream& out,
                                       ProgressPace::Clock clock)
    : present_(std::move(present)), out_(out), pace_(std::move(clock)) {}

void FirstStartProgress::show(std::string_view step, std::size_t done, std::size_t found) {
    if (step != step_) clear();
    step_ = step;
    // Kept on every call, painted or not, so that the line told at the step's end has the latest
    // count.
    last_ = progressText(step, done, found);
    if (pace_.due(step, done, found)) present_(art::firstStartScreen(step, done, found));
}

void FirstStartProgress::clear() {
    if (!step_.empty()) out_ << "keldora: " << last_ << std::endl;
    step_.clear();
    pace_.restart();
}

}  // namespace hall_tool
