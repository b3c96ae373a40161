// How long reading a huge game list takes, and how much memory it needs at the peak: a list
// of 20 games followed by 100 MB of notes (1,000,000 lines outside any block), written once
// into a temporary file. With fewer than 30 games the reader cannot stop early: it must read
// to the end of the file, looking for another [GAME] block.
#include <benchmark/benchmark.h>

#include <clocale>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "hall/game_list.h"
#include "support/process_memory.h"

namespace {

constexpr int kGames = 20;
constexpr int kNoteLines = 1'000'000;
constexpr std::size_t kLineBytes = 100;  // one note a line, CR LF included

// Removed at exit.
struct HugeList {
    std::string path = (std::filesystem::temp_directory_path() / "keldora-bench-gamelist.dat").string();
    HugeList() { write(); }
    ~HugeList() { std::filesystem::remove(path); }
    void write() const;
};

void HugeList::write() const {
    std::ofstream out(path, std::ios::binary);
    out << "[GAME]\r\n";
    for (int i = 1; i <= kGames; ++i) out << "game" << i << ",Title of game " << i << "\r\n";
    out << "[END]\r\n";
    // Notes, which the rules read as fields outside the blocks: commas, quotes and all.
    char line[kLineBytes + 1];
    for (int i = 0; i < kNoteLines; ++i) {
        int n = std::snprintf(line, sizeof line, "note %07d, \"a line the hall ignores, for one or two players", i);
        while (n < int(kLineBytes) - 3) line[n++] = '.';
        out.write(line, n) << "\"\r\n";
    }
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
    if (hall.games[kGames].shortName != "game" + std::to_string(kGames) || hall.games[kGames + 1].shortName != GameEntry{}.shortName)
        state.SkipWithError("wrong entries");
    state.SetBytesProcessed(std::int64_t(state.iterations() * bytes));
    state.counters["file_MB"] = double(bytes) / 1e6;
    // The whole process: the benchmark library and the file's writing count too.
    state.counters["peak_rss_MiB"] = double(kit::memoryOf().hwmKb) / 1024;
}
BENCHMARK(BM_ReadHugeGameList)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
