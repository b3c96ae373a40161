// The real program standing: once nothing moves its ticks stand still and nothing wakes it
// (counted from the kernel's context switches, which a ticking hall makes 25 times a second),
// the next key walks at once, and attract mode still begins at its time from rest.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "e2e/harness.h"
#include "support/process_wake_ups.h"

using namespace e2e;

namespace {

bool isRest(const json& j, bool on) { return j.value("ev", "") == "rest" && j.value("on", !on) == on; }

}  // namespace

TEST(Rest, StandingTheHallSleepsAndTheNextKeyWalksAtOnce) {
    Hall hall(HallFiles::example());
    started(hall);
    hall.waitForRest();
    const long long before = kit::wakeUpsOf(hall.pid());
    // A span to count over, not a wait for something: ticking, the hall wakes 50 times in it.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const long long woken = kit::wakeUpsOf(hall.pid()) - before;
    EXPECT_LE(woken, 10) << "the hall woke " << woken << " times in 2 s standing";

    hall.keyDown("Left");
    const json ended = hall.waitFor([](const json& j) { return isRest(j, false); });
    EXPECT_GE(ended.value("ms", 0), 1900) << "the time the ticks stood still is told";
    hall.waitForTick([](const json& j) { return j["poll"].is_array() && j["poll"][0] == -1; });
    hall.keyUp("Left");
    hall.waitForTick([](const json& j) { return j["timer"] == "tim1" && j["mystep"] == 0; });
    hall.waitForRest();
}

TEST(Rest, AttractModeBeginsAtItsTimeFromRest) {
    HallFiles files = HallFiles::example();
    files.arguments = {"--attract", "2"};
    Hall hall(files);
    started(hall);
    hall.waitForRest();
    const json began = hall.waitFor([](const json& j) { return j.value("ev", "") == "attract" && j["on"] == true; });
    ASSERT_FALSE(began.is_null());
    // Walking by itself, it ticks again.
    hall.waitForTick([](const json& j) { return j["poll"].is_array() && j["poll"] != json::array({0, 0, 0}); });
}
