#include "app/whole_number.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>

TEST(WholeNumber, TakesDigitsAloneWithinTheRange) {
    const std::tuple<std::string, int, int, std::optional<int>> cases[] = {
        {"7", 1, 8, 7},        {"1", 1, 8, 1},          {"8", 1, 8, 8},        {"0", 1, 8, std::nullopt},
        {"9", 1, 8, std::nullopt}, {"007", 1, 8, 7},    {"", 0, 8, std::nullopt}, {"+1", 0, 8, std::nullopt},
        {"-1", 0, 8, std::nullopt}, {" 1", 0, 8, std::nullopt}, {"1 ", 0, 8, std::nullopt},
        {"86400", 0, 86400, 86400}, {"86401", 0, 86400, std::nullopt},
        {"99999999999999999999999", 0, 86400, std::nullopt}, {"2147483647", 0, 2147483647, 2147483647},
    };
    for (const auto& [text, low, high, expected] : cases) EXPECT_EQ(wholeNumber(text, low, high), expected) << text;
}
