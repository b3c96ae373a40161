// How long putting a whole frame on the screen takes, magnified: by a whole factor, and sharply
// to fill 1920 × 1080 and 1366 × 768 (the first frame in full screen, or a full redraw).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "ui/client_area.h"
#include "ui/compositor.h"
#include "ui/frame_placement.h"

namespace {

void magnifyWholeFrame(benchmark::State& state, ui::FramePlacement placement, int screenW, int screenH) {
    ui::Frame frame(ui::kClientWidth, ui::kClientHeight);
    for (std::size_t i = 0; i < frame.pixels.size(); ++i) frame.pixels[i] = 0xFF000000u | std::uint32_t(i * 2654435761u >> 8);
    std::vector<std::uint32_t> screen(std::size_t(screenW) * screenH);
    const ui::Rect whole{0, 0, frame.width, frame.height};
    for (auto _ : state) {
        benchmark::DoNotOptimize(ui::copyPlaced(frame, whole, placement, reinterpret_cast<std::uint8_t*>(screen.data()),
                                                screenW * 4, screenW, screenH));
        benchmark::ClobberMemory();
    }
}

BENCHMARK_CAPTURE(magnifyWholeFrame, scale_2_window, ui::FramePlacement{2, 0, 0}, 1600, 1200)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(magnifyWholeFrame, sharp_1920x1080, ui::FramePlacement::fill(800, 600, 1920, 1080), 1920, 1080)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(magnifyWholeFrame, sharp_1366x768, ui::FramePlacement::fill(800, 600, 1366, 768), 1366, 768)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
