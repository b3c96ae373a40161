// The trace log: one JSON object per line, written when KELDORA_TRACE names a file, so a run
// can be checked from outside. Without it nothing is written.
#pragma once

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "form/main_window.h"
#include "hall/hall_state.h"
#include "input/controller.h"
#include "panel/launcher.h"

struct TilePlacement;

class Trace {
public:
    // Opens `path` (created or truncated); an empty path traces nothing. A file that cannot
    // be opened gives one warning on standard error and no trace.
    explicit Trace(const std::string& path);

    bool enabled() const { return out_.is_open(); }

    // Once, when start-up has finished; the tick clock starts here.
    void start(const MainWindow& form, const HallState& hall, const Controller& controller,
               const std::vector<TilePlacement>& tiles);
    // After every timer tick; `polled` tells whether the tick called poll.
    void tick(const char* timer, const MainWindow& form, const HallState& hall, const Controller& controller,
              bool polled);
    void launch(const LaunchRequest& request, const LaunchResult& result);
    // Once, when the first frame has been presented.
    void shown();
    void end(const char* by);

private:
    void write(const std::string& line);

    std::ofstream out_;
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
};
