// How long drawing the hall takes: a whole frame, and the redraw after one walk tick.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "form/hall_scene.h"
#include "form/picture_stores.h"
#include "platform/font_rasterizer.h"
#include "ui/client_area.h"
#include "ui/compositor.h"

namespace {

// A hall with a tile in every visible cell, the worst case for drawing.
struct FullHall {
    HallScene form;
    TilePalette palette;
    platform::FontRasterizer text;
    ui::Frame frame{ui::kClientWidth, ui::kClientHeight};

    FullHall() {
        std::vector<TilePlacement> tiles;
        int entry = 0;
        for (int r = 0; r < 10; ++r)
            for (int c = 0; c < 14; ++c, entry = (entry + 1) % 71) tiles.push_back({c, r, entry});
        form.placeTiles(tiles, palette);
        form.lblxy.setText("6000:2700:7:4:0,0");
        form.lblchr.setText("12");
    }
};

void BM_ComposeWholeHall(benchmark::State& state) {
    FullHall hall;
    ui::compose(hall.form.hallBox, hall.text, hall.frame);  // lays the labels out once
    for (auto _ : state) {
        ui::compose(hall.form.hallBox, hall.text, hall.frame);
        benchmark::DoNotOptimize(hall.frame.pixels.data());
    }
}
BENCHMARK(BM_ComposeWholeHall)->Unit(benchmark::kMicrosecond);

void BM_RedrawAfterWalkTick(benchmark::State& state) {
    FullHall hall;
    ui::FrameUpdater updater;
    updater.update(hall.form.hallBox, hall.text, hall.frame);
    int step = 0;
    for (auto _ : state) {
        // One tick of a walk: the figure moves 8 pixels and the status readout changes.
        const float left = float(6000 + 120 * (step % 16));
        hall.form.imgmy.setLeft(left);
        hall.form.lblxy.setText(std::to_string(int(left)) + ":2700:7:4:0,0");
        ++step;
        benchmark::DoNotOptimize(updater.update(hall.form.hallBox, hall.text, hall.frame));
    }
}
BENCHMARK(BM_RedrawAfterWalkTick)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
