// Going back and forth through a door between two halls a thousand times holds one hall at a
// time: the memory in use after the first switches stays where it was.
#include <gtest/gtest.h>
#include <malloc.h>

#include <chrono>
#include <clocale>
#include <filesystem>

#include "app/hall_app_rig.h"
#include "support/files.h"
#include "support/process_memory.h"

namespace {

constexpr int kSwitches = 1000;
constexpr long kAllowedGrowth = 256 << 10;  // bytes, from the warm-up to the end

long liveAnonymousBytes() {
    malloc_trim(0);
    return kit::memoryOf().anonKb * 1024;
}

// A hall of the given map with a door above the start cell to `target`.
void writeHall(const kit::ScratchDir& dir, const std::string& name, const std::string& map, const std::string& target) {
    std::filesystem::create_directories(dir.file(name));
    dir.write(name + "/KELDORA.MAP", map);
    dir.write(name + "/KELDORA.dat", "[GAME]\r\nrobby,Robby Roto\r\ngridlee,Gridlee\r\n[END]\r\n");
    dir.write(name + "/KELDORA.DOR", "7 3 " + target + " To " + target + "\n6 9 " + target + " 1980–1983\n");
}

TEST(DoorSoak, AThousandSwitchesBetweenTwoHallsKeepMemoryFlat) {
    std::setlocale(LC_ALL, "C.UTF-8");
    const kit::ScratchDir dir("keldora-door-soak");
    writeHall(dir, "a", std::string(60, '=') + "  \"$&(  \"$&(    #%')  #%')  ", "../b");
    writeHall(dir, "b", std::string(75, '=') + ",-.234,-.234  ", "../a");
    app_test::Rig rig;
    ASSERT_EQ(rig.app.startUp(HallFolder{dir.file("a")}), "");

    long warm = 0;
    // How long the tick that goes through takes with the frame after it: told, not judged.
    std::chrono::steady_clock::duration longest{}, all{};
    for (int n = 1; n <= kSwitches; ++n) {
        rig.walk({0, -1, 0}, 1);
        rig.drawn();
        const auto before = std::chrono::steady_clock::now();
        rig.walk({0, 0, 1}, 1);
        rig.drawn();
        const auto took = std::chrono::steady_clock::now() - before;
        longest = std::max(longest, took);
        all += took;
        rig.walk({0, 0, 0}, 1);
        ASSERT_EQ(rig.app.folder().path, std::filesystem::canonical(dir.file(n % 2 ? "b" : "a")).string()) << "switch " << n;
        if (n == 50) warm = liveAnonymousBytes();
    }
    const long end = liveAnonymousBytes();
    if (kit::kMemoryGrowthMeasurable) {
        EXPECT_LE(end - warm, kAllowedGrowth) << "warm " << warm << " bytes, end " << end;
    }
    using us = std::chrono::microseconds;
    std::printf("door soak: %d switches, anonymous memory %ld KB after 50, %ld KB at the end; "
                "switch and its frame %lld us on average, %lld us at most\n",
                kSwitches, warm >> 10, end >> 10, (long long)(std::chrono::duration_cast<us>(all).count() / kSwitches),
                (long long)std::chrono::duration_cast<us>(longest).count());
}

}  // namespace
