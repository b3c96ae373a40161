// A hall without a doors file shows what it always has: the example hall's frames, at start
// and after a walk, pixel for pixel as before halls had doors.
#include <gtest/gtest.h>

#include <clocale>

#include "hall_app_rig.h"

namespace {

TEST(UnchangedHall, TheExampleHallShowsTheSamePixels) {
    std::setlocale(LC_ALL, "C.UTF-8");
    app_test::Rig rig;
    ASSERT_EQ(rig.app.startUp(HallFolder{KELDORA_SOURCE_DIR "/example"}), "");
    // Taken from the program before doors existed.
    EXPECT_EQ(app_test::pixelHash(rig.drawn()), 16493149530548001533u) << "at start";
    rig.walk({-1, 0, 0}, 20);  // two and a half cells to the left
    rig.walk({0, -1, 1}, 9);   // up, button 1 held
    EXPECT_EQ(app_test::pixelHash(rig.drawn()), 15922192814911090510u) << "after a walk";
}

}  // namespace
