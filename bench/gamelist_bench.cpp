// How long reading a huge game list takes, and how much memory it needs at the peak: a 100 MB
// list of 1,000,000 pairs, written once into a temporary file.
#include <benchmark/benchmark.h>

#include <clocale>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "hall/game_list.h"
#include "support/process_memory.h"

namespace {

constexpr int kPairs = 1'000'000;
constexpr std::size_t kLineBytes = 100;  // one pair a line, CR LF included

// One block per 1000 pairs, so the reader also walks from block to block. Removed at exit.
struct HugeList {
    std::string path = (std::filesystem::temp_directory_path() / "keldora-bench-gamelist.dat").string();
    HugeList() { write(); }
    ~HugeList() { std::filesystem::remove(path); }
    void write() const;
};

void HugeList::write() const {
    std::ofstream out(path, std::ios::binary);
    char line[kLineBytes + 1];
    for (int i = 0; i < kPairs; ++i) {
        if (i % 1000 == 0) out << (i ? "[END]\r\n" : "") << "[GAME]\r\n";
        int n = std::snprintf(line, sizeof line, "game%06d, \"Title of game %06d, for one or two players", i, i);
        while (n < int(kLineBytes) - 3) line[n++] = '.';
        out.write(line, n) << "\"\r\n";
    }
    out << "[END]\r\n";
}

void BM_ReadHugeGameList(benchmark::State& state) {
    std::setlocale(LC_ALL, "C.UTF-8");
    static const HugeList list;
    const std::string& path = list.path;
    const auto bytes = std::filesystem::file_size(path);
    HallState hall;
    for (auto _ : state) {
        const GameListOutcome outcome = loadGameList(hall, path);
        if (!outcome.error.empty()) state.SkipWithError(outcome.error.c_str());
        benchmark::DoNotOptimize(hall.games.data());
    }
    if (hall.games[30].shortName != "game000029") state.SkipWithError("wrong entry 30");
    state.SetBytesProcessed(std::int64_t(state.iterations() * bytes));
    state.counters["file_MB"] = double(bytes) / 1e6;
    // The whole process: the benchmark library and the file's writing count too.
    state.counters["peak_rss_MiB"] = double(kit::memoryOf().hwmKb) / 1024;
}
BENCHMARK(BM_ReadHugeGameList)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
