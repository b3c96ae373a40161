#include "hall_tool/hall_layout_maker.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "hall/hall_geometry.h"
#include "hall/map_alphabet.h"

namespace hall_tool {

namespace {

// The back wall: cabinets stand with their base in its front row and their top above it.
constexpr int kWallRow = grid::kLastWallRow;
// The table rows: a table's top in row 5, its machines below it down to the last row the
// window shows whole (rows 6 to 8); tables in the even columns, chairs in the odd ones.
constexpr int kLastTableRow = kLastWholeRow;
constexpr int kMachinesPerTable = kLastTableRow - kTableTopRow;
constexpr int kTables = int(std::size(kTableColumnsByPreference));
static_assert(kHallPlaces == kUprights + kTables * kMachinesPerTable);

constexpr Look kCabinetColours[] = {Look::Blue, Look::White, Look::Red, Look::Grey};
// Vending machines for the back wall's places without a cabinet.
constexpr Look kVending[] = {Look::PlainRed, Look::DrinkA, Look::DrinkB, Look::Coffee, Look::Lemon, Look::PlainCyan};
constexpr Look kChairColours[] = {Look::Pink, Look::Red, Look::Blue, Look::Purple};
constexpr Look kTableColours[] = {Look::Black, Look::White};
constexpr Look kRailing[] = {Look::Dip, Look::Cross, Look::Dip, Look::Peak};

// The map's alphabet is ASCII.
char character(TileObject object, Look look = Look::Plain) { return char(characterOf(object, look)); }

class Grid {
public:
    Grid() : cells_(grid::kMapCells, char(emptyCellCharacter())) {}
    char& at(int column, int row) { return cells_[std::size_t(row * grid::kMapColumns + column)]; }
    bool empty(int column, int row) { return at(column, row) == char(emptyCellCharacter()); }
    const std::string& line() const { return cells_; }

private:
    std::string cells_;
};

}  // namespace

Look cabinetLook(int column) { return kCabinetColours[(column - kFirstUpright) % 4]; }
Look tableLook(int column) { return kTableColours[(column / 2) % 2]; }
Look chairLook(int column) { return kChairColours[(column / 2) % 4]; }

HallPlan planHall(const std::vector<bool>& vertical, int doors) {
    const int games = int(vertical.size());
    if (doors < 0 || games + doors > kHallPlaces)
        throw std::invalid_argument("a hall has " + std::to_string(kHallPlaces) + " places for games and doors");
    if (games == 0 && doors > kMostDoors)
        throw std::invalid_argument("a hall of doors alone has " + std::to_string(kMostDoors) + " places for them");
    const int places = games + doors;
    // Doors stand on the back wall first, like doorways; vertical screens stand at the tables,
    // the others on the back wall, as far as there is room for them.
    // The back wall's cell behind the start cell is never a door: the figure standing on the
    // start cell would hide its sign. A cabinet stands there instead; in a hall of doors alone
    // a vending machine, its doors beside it, so the wall has a place less for them.
    const bool doorsOnly = games == 0;
    const int wallPlaces = doorsOnly ? kUprights - 1 : kUprights;
    const int horizontal = int(std::count(vertical.begin(), vertical.end(), false));
    const int uprights = std::max(std::min(horizontal + doors, wallPlaces), places - kMachinesPerTable * kTables);
    // The wall's places: a run of columns in the middle, one wider in a hall of doors alone
    // where the run would take in the start column.
    const auto firstOfRun = [](int width) { return kFirstUpright + (kUprights - width) / 2; };
    const auto takesStart = [&](int width) {
        return firstOfRun(width) <= grid::kStartColumn && grid::kStartColumn < firstOfRun(width) + width;
    };
    const int run = uprights + (doorsOnly && takesStart(uprights) ? 1 : 0);
    int wallDoors = std::min(doors, uprights);
    // A wall of doors alone in a hall with games: one of them goes to the tables, and a game
    // takes the cabinet behind the start cell.
    if (!doorsOnly && wallDoors == uprights && takesStart(run)) --wallDoors;
    const int tableDoors = doors - wallDoors;
    const int tablePlaces = places - uprights;
    const int tables = (tablePlaces + kMachinesPerTable - 1) / kMachinesPerTable;

    Grid g;
    // The fixtures: clock, vending machines, title board, coin-change machine.
    g.at(11, 1) = character(TileObject::WallClock);
    g.at(0, kWallRow) = character(TileObject::VendingMachine, Look::ColaA);
    g.at(1, kWallRow) = character(TileObject::VendingMachine, Look::ColaB);
    g.at(11, kWallRow) = character(TileObject::TitleBoard);
    g.at(12, kWallRow) = character(TileObject::CoinChanger);

    HallPlan plan;
    // Upright cabinets side by side in the middle of the back wall, vending machines around;
    // a door is a gap in the wall (an empty cell there is wall).
    const int firstCabinet = firstOfRun(run);
    for (int i = 0, vending = 0, doorsLeft = wallDoors, cabinetsLeft = uprights - wallDoors; i < kUprights; ++i) {
        const int column = kFirstUpright + i;
        const bool inRun = column >= firstCabinet && column < firstCabinet + run;
        if (inRun && column != grid::kStartColumn && doorsLeft > 0) {
            plan.doors.push_back({column, kWallRow});
            --doorsLeft;
        } else if (inRun && cabinetsLeft > 0) {
            --cabinetsLeft;
            g.at(column, kWallRow - 1) = character(TileObject::CabinetTop, cabinetLook(column));
            g.at(column, kWallRow) = character(TileObject::CabinetBase, cabinetLook(column));
        } else {
            g.at(column, kWallRow) = character(TileObject::VendingMachine, kVending[vending++ % 6]);
        }
    }

    // Tables nearest the middle first, their places shared out evenly.
    std::vector<int> tableColumns(kTableColumnsByPreference, kTableColumnsByPreference + tables);
    std::sort(tableColumns.begin(), tableColumns.end());
    int length[grid::kMapColumns] = {};
    for (int t = 0; t < tables; ++t)
        length[tableColumns[std::size_t(t)]] = tablePlaces / tables + (t < tablePlaces % tables ? 1 : 0);
    for (int t = 0; t < tables; ++t) {
        const int column = tableColumns[std::size_t(t)];
        const Look colour = tableLook(column);
        g.at(column, kTableTopRow) = character(TileObject::TableTop, colour);
        for (int k = 1; k <= length[column]; ++k)
            g.at(column, kTableTopRow + k) =
                character(k == length[column] ? TileObject::TableBottom : TileObject::TableJoint, colour);
    }
    // Doors at the tables take their last places in reading order, on a base that blocks the
    // way (the door is drawn over it).
    std::vector<walk::CellPlace> tableDoorCells;
    for (int row = kLastTableRow; row > kTableTopRow && int(tableDoorCells.size()) < tableDoors; --row)
        for (int t = tables - 1; t >= 0 && int(tableDoorCells.size()) < tableDoors; --t) {
            const int column = tableColumns[std::size_t(t)];
            if (kTableTopRow + length[column] < row) continue;
            g.at(column, row) = character(TileObject::MedalBase, Look::Roulette);
            tableDoorCells.push_back({column, row});
        }
    plan.doors.insert(plan.doors.end(), tableDoorCells.rbegin(), tableDoorCells.rend());
    // A table of doors alone is no table: its doors stand on the floor, without a top or chairs.
    int seated[grid::kMapColumns] = {};  // a table's length where it has a machine
    for (int t = 0; t < tables; ++t) {
        const int column = tableColumns[std::size_t(t)];
        const auto doorsHere = std::count_if(tableDoorCells.begin(), tableDoorCells.end(),
                                             [&](const walk::CellPlace& c) { return c.column == column; });
        if (doorsHere < length[column])
            seated[column] = length[column];
        else
            g.at(column, kTableTopRow) = char(emptyCellCharacter());
    }
    // Chairs beside every table machine, in the odd columns, as long as the longer neighbour.
    for (int column = 1; column <= 11; column += 2) {
        const int rows = std::max(seated[column - 1], seated[column + 1]);
        if (rows == 0) continue;
        const Look colour = chairLook(column);
        g.at(column, kTableTopRow) = character(TileObject::ChairRim, colour);
        for (int k = 1; k <= rows; ++k)
            g.at(column, kTableTopRow + k) = character(k == rows ? TileObject::Chair : TileObject::ChairAndNextRim, colour);
    }
    // A railing along the front, the row the window shows only in part, where nothing stands.
    for (int column = grid::kFirstWalkColumn; column <= grid::kLastWalkColumn; ++column)
        if (g.empty(column, grid::kLastWalkRow))
            g.at(column, grid::kLastWalkRow) = character(TileObject::Railing, kRailing[column % 4]);

    // Games to places: vertical screens to the tables first, the others to the back wall.
    const int wallGameCount = uprights - wallDoors;
    std::vector<int> order;
    for (int i = 0; i < games; ++i)
        if (!vertical[std::size_t(i)]) order.push_back(i);
    for (int i = 0; i < games; ++i)
        if (vertical[std::size_t(i)]) order.push_back(i);
    // The back wall takes the first of that order; the tables take the rest, the vertical ones
    // first.
    std::vector<int> wallGames(order.begin(), order.begin() + wallGameCount);
    std::vector<int> tableGames;
    for (int i = 0; i < games; ++i)
        if (vertical[std::size_t(i)] && std::find(wallGames.begin(), wallGames.end(), i) == wallGames.end())
            tableGames.push_back(i);
    for (int i = 0; i < games; ++i)
        if (!vertical[std::size_t(i)] && std::find(wallGames.begin(), wallGames.end(), i) == wallGames.end())
            tableGames.push_back(i);

    // Machines are numbered in reading order: the back wall (row 3) first, then the tables.
    plan.mapLine = g.line();
    plan.gameOfMachine = wallGames;
    plan.gameOfMachine.insert(plan.gameOfMachine.end(), tableGames.begin(), tableGames.end());
    return plan;
}

}  // namespace hall_tool
