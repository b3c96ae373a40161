// The directory over a building of 10,008 games (834 halls with the example's map, 12 machines
// each, through doors 18 a hall, three deep): reading the building and filing the list (done
// once, in the background), opening the directory and drawing its frame, one key of the filter
// with its frame, and going to a game in another hall once it is read.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <clocale>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "form/directory_view.h"
#include "form/hall_scene.h"
#include "form/info_panel.h"
#include "hall/building_games.h"
#include "hall/game_directory.h"
#include "hall/hall_reading.h"
#include "platform/font_rasterizer.h"
#include "walk/route.h"
#include "support/files.h"
#include "ui/compositor.h"

namespace {

constexpr int kDoorsAHall = 18;  // column 0 and column 13, rows 1 to 9
constexpr int kMachines = 12;    // in the example's map
constexpr int kHalls = 834;      // 10,008 games

const char* const kWords[] = {"Tank", "Dragon", "Super", "Space", "Alien", "Robby", "Grid", "Star", "Pac",
                              "Galaxy", "Ninja", "Street", "Rally", "Bubble", "Ghost", "Thunder", "Knight"};

std::string titleOf(int n) {
    std::ostringstream t;
    t << kWords[n % 17] << ' ' << kWords[(n / 17) % 17] << ' ' << n % 100;
    return t.str();
}

// The building on disk, made once: a hub whose doors lead to 18 halls, each with 18 doors to
// halls of their own.
struct Building {
    kit::ScratchDir dir{"keldora-bench-building"};
    int halls = 0;
    Building() {
        std::setlocale(LC_ALL, "C.UTF-8");
        const std::string map = kit::slurp(std::string(KELDORA_SOURCE_DIR) + "/example/KELDORA.MAP");
        // Breadth first, each hall's doors leading to as many new halls as are still wanted.
        std::deque<std::string> next{"hub"};
        int planned = 1;
        while (!next.empty()) {
            const std::string name = next.front();
            next.pop_front();
            const int doors = std::min(kDoorsAHall, kHalls - planned);
            planned += doors;
            make(name, map, doors);
            for (int d = 0; d < doors; ++d) next.push_back(name + "/h" + std::to_string(d));
        }
    }
    void make(const std::string& name, const std::string& map, int doorCount) {
        std::filesystem::create_directories(dir.file(name));
        dir.write(name + "/KELDORA.MAP", map);
        std::string games = "[GAME]\n";
        for (int m = 0; m < kMachines; ++m) {
            const int n = halls * kMachines + m;
            games += "g" + std::to_string(n) + "," + titleOf(n) + "\n";
        }
        dir.write(name + "/KELDORA.dat", games + "[END]\n");
        std::string doors;
        for (int d = 0; d < doorCount; ++d)
            doors += std::to_string(d < 9 ? 0 : 13) + " " + std::to_string(d % 9 + 1) + " h" + std::to_string(d) +
                     " Hall " + std::to_string(d) + "\n";
        dir.write(name + "/KELDORA.DOR", doors);
        ++halls;
    }
    HallFolder hub() const { return HallFolder{dir.file("hub")}; }
};

Building& building() {
    static Building b;
    return b;
}

const BuildingGames& buildingGames() {
    static const BuildingGames read = readBuildingGames(building().hub());
    return read;
}

void BM_ReadTheBuilding(benchmark::State& state) {
    std::size_t games = 0;
    for (auto _ : state) games = readBuildingGames(building().hub()).games.size();
    state.counters["games"] = double(games);
    state.counters["halls"] = building().halls;
}
BENCHMARK(BM_ReadTheBuilding)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FileTheList(benchmark::State& state) {
    for (auto _ : state) {
        GameDirectory directory(buildingGames().games);
        benchmark::DoNotOptimize(directory.lines().data());
    }
}
BENCHMARK(BM_FileTheList)->Unit(benchmark::kMillisecond)->Iterations(5);

// One key more of "tank dragon", and back.
void BM_FilterKey(benchmark::State& state) {
    GameDirectory directory(buildingGames().games);
    const std::string typed = "tank dragon";
    std::size_t at = 0;
    for (auto _ : state) {
        at = at % typed.size() + 1;
        directory.setFilter(typed.substr(0, at));
        benchmark::DoNotOptimize(directory.lines().data());
    }
}
BENCHMARK(BM_FilterKey)->Unit(benchmark::kMicrosecond);

// The directory drawn over the hall as the program shows it: the scene, its view, the frame.
struct Shown {
    platform::FontRasterizer text;
    HallScene form;
    DirectoryView view{form};
    GameDirectory directory{buildingGames().games};
    ui::FrameUpdater frames;
    ui::Frame frame{800, 600};
    Shown() { frames.update(form.hallBox, text, frame); }
    void draw() {
        form.damage.clear();
        frames.update(form.hallBox, text, frame);
    }
};

double millisecondsOf(const std::function<void()>& work) {
    const auto began = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
}

// Opening: the list shown from its top and the frame that shows it (the first time, the
// frame's picture is painted too).
void BM_OpenTheDirectory(benchmark::State& state) {
    Shown shown;
    state.counters["first_ms"] = millisecondsOf([&] {
        shown.view.show(shown.directory, "");
        shown.draw();
    });
    for (auto _ : state) {
        state.PauseTiming();
        shown.view.hide();
        shown.draw();
        shown.directory.setFilter("");
        state.ResumeTiming();
        shown.view.show(shown.directory, "");
        shown.draw();
    }
}
BENCHMARK(BM_OpenTheDirectory)->Unit(benchmark::kMillisecond);

// A key typed into the open directory and the frame that shows the list it leaves.
void BM_TypeAKeyAndDraw(benchmark::State& state) {
    Shown shown;
    shown.view.show(shown.directory, "");
    shown.draw();
    const std::string typed = "tank dragon";
    std::size_t at = 0;
    for (auto _ : state) {
        at = at % typed.size() + 1;
        shown.directory.setFilter(typed.substr(0, at));
        shown.view.show(shown.directory, "");
        shown.draw();
    }
}
BENCHMARK(BM_TypeAKeyAndDraw)->Unit(benchmark::kMillisecond);

// Going to a game in a hall two doors away, once that hall is read: the figure's place
// facing the game's machine and the panel opened (read_ms: the reading itself).
void BM_GoToAGameOnceItsHallIsRead(benchmark::State& state) {
    const HallFolder far{building().dir.file("hub/h17/h9")};
    HallReading read;
    state.counters["read_ms"] = millisecondsOf([&] { read = readHall(far); });
    HallScene form;
    HallState hall;
    for (auto _ : state) {
        hall.grid = read.laidOut.grid;
        hall.games = read.laidOut.games;
        const std::optional<walk::Arrival> place =
            walk::placeToFace(hall, {HallState::kStartColumn, HallState::kStartRow}, cell::kFirstMachine + 11);
        if (!place) state.SkipWithError("machine 12 cannot be faced");
        info_panel::openForGame(form, hall, hall.games[12]);
        benchmark::DoNotOptimize(place);
    }
}
BENCHMARK(BM_GoToAGameOnceItsHallIsRead)->Unit(benchmark::kMicrosecond);

}  // namespace
