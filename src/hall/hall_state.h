// The hall's shared state: the cell grid, the game table, the figure's cell and animation,
// the panel state and the version text. Created at start-up, alive until the end.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "hall/hall_geometry.h"
#include "hall/panel_state.h"

// Cell codes of the hall grid. A cell is passable when its code is below kTitleBoard.
namespace cell {
constexpr std::int16_t kFloor = 0;
constexpr std::int16_t kSeat = 2;
constexpr std::int16_t kTitleBoard = 6;
constexpr std::int16_t kFixture = 7;
constexpr std::int16_t kDoor = 8;  // a door to another hall, over whatever the map has there
constexpr std::int16_t kWall = 9;
constexpr std::int16_t kFirstMachine = 10;  // machine number = code - 9
}  // namespace cell

// The title an entry keeps when the game list gives none: it marks a machine without a game.
inline constexpr const char* kNoGameTitle = "Machine trouble";

struct GameEntry {
    std::string shortName = "trouble";  // the short name handed to the emulator
    std::string title = kNoGameTitle;   // the title
    // Whether the entry names a game: its title is not the no-game preset (a list may give
    // that very title too, and then the machine has no game either).
    bool isGame() const { return title != kNoGameTitle; }
    bool operator==(const GameEntry&) const = default;
};

struct HallState {
    static constexpr int kColumns = grid::kColumns;
    static constexpr int kRows = grid::kRows;
    static constexpr int kGames = grid::kMostGames + 1;  // entries 0..30; entry n belongs to machine n

    // Where the figure starts, and the poses of the eight steps of a move.
    static constexpr int kStartColumn = grid::kStartColumn;
    static constexpr int kStartRow = grid::kStartRow;
    static constexpr const char* kWalkPattern = "01210343";

    // grid[column][row], all 0 at start.
    std::array<std::array<std::int16_t, kRows>, kColumns> grid{};
    std::array<GameEntry, kGames> games{};

    std::int16_t figureColumn = 0;
    std::int16_t figureRow = 0;
    std::int16_t walkCount = 0;
    std::string walkPattern;
    PanelState panelState = PanelState::Idle;
    std::string version;

    // The code of the cell the figure last faced, as the readout lblchr shows it (0 before
    // the first move or turn).
    std::int16_t facedCode = 0;
    // Whether the title the panel shows is the no-game preset: set with the title when the
    // panel opens for a machine, kept when it opens for the title board.
    bool noGameShown = false;

    // The figure at rest on cell (column, row) with the walk pattern, the panel not opened.
    void placeFigure(int column, int row) {
        figureColumn = std::int16_t(column);
        figureRow = std::int16_t(row);
        walkCount = 0;
        walkPattern = kWalkPattern;
        panelState = PanelState::Idle;
        noGameShown = false;
    }
    // The figure on its start cell, as start-up leaves it.
    void placeFigureAtStart() { placeFigure(kStartColumn, kStartRow); }
};
