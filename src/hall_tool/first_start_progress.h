// How far the first start has come in making the user's hall: painted in the hall's style
// and handed to the window, and each step's end told on standard output.
#pragma once

#include <functional>
#include <ostream>
#include <string>

#include "hall_tool/progress_line.h"
#include "ui/picture.h"

namespace hall_tool {

class FirstStartProgress : public Progress {
public:
    // `present` shows a picture (800 x 600) in the window; `out` gets a line a step.
    FirstStartProgress(std::function<void(const ui::Picture&)> present, std::ostream& out,
                       ProgressPace::Clock clock = std::chrono::steady_clock::now);
    void show(std::string_view step, std::size_t done, std::size_t found) override;
    // Tells the step that was shown last, if not yet told.
    void clear() override;

private:
    std::function<void(const ui::Picture&)> present_;
    std::ostream& out_;
    ProgressPace pace_;
    std::string step_;  // the step shown last, not yet told
    std::string last_;  // its last count, as text
};

}  // namespace hall_tool
