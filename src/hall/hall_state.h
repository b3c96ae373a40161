// The hall's shared state: the cell grid, the game table, the figure's cell and animation,
// the panel state and the version text. Created at start-up, alive until the end.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// Cell codes of the hall grid. A cell is passable when its code is below kTitleBoard.
namespace cell {
constexpr std::int16_t kFloor = 0;
constexpr std::int16_t kSeat = 2;
constexpr std::int16_t kTitleBoard = 6;
constexpr std::int16_t kFixture = 7;
constexpr std::int16_t kWall = 9;
constexpr std::int16_t kFirstMachine = 10;  // machine number = code - 9
}  // namespace cell

struct GameEntry {
    std::string shortName = "trouble";      // the short name handed to the emulator
    std::string title = "Machine trouble";  // the title; this preset marks "no game"
    bool operator==(const GameEntry&) const = default;
};

struct HallState {
    static constexpr int kColumns = 16;
    static constexpr int kRows = 12;
    static constexpr int kGames = 31;  // entries 0..30; entry n belongs to machine n

    // grid[column][row], all 0 at start.
    std::array<std::array<std::int16_t, kRows>, kColumns> grid{};
    std::array<GameEntry, kGames> games{};

    std::int16_t figureColumn = 0;
    std::int16_t figureRow = 0;
    std::int16_t walkCount = 0;
    std::string walkPattern;
    std::int16_t panelState = 0;
    std::string version;
};
