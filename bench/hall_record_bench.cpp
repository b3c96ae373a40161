// How long an update takes to tell whether the ROM paths changed since the hall was made: the
// entries of a ROM folder of 10,000 archives read (one stat each) and compared with the record
// of them. It must stay well under 50 ms, for keldora's start asks it every time.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "hall_tool/hall_record.h"
#include "support/files.h"

namespace {

constexpr int kFiles = 10'000;

void BM_RomEntriesOf10000Files(benchmark::State& state) {
    const kit::ScratchDir roms("keldora-bench-roms");
    for (int i = 0; i < kFiles; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "game%05d.zip", i);
        roms.write(name, "PK");
    }
    const std::vector<std::string> romPaths{roms.path()};
    const std::vector<hall_tool::RomEntry> recorded = hall_tool::romEntriesIn(romPaths);
    for (auto _ : state) {
        const std::vector<std::string> changes = hall_tool::romChanges(recorded, hall_tool::romEntriesIn(romPaths));
        benchmark::DoNotOptimize(changes);
    }
    state.counters["files"] = kFiles;
}
BENCHMARK(BM_RomEntriesOf10000Files)->Unit(benchmark::kMillisecond);

}  // namespace
