#include "hall_tool/reach.h"

#include "hall/hall_geometry.h"
#include "walk/hall_cell.h"
#include "walk/walk_rules.h"

namespace hall_tool {

Reach reachFromStart(const HallState& hall) {
    Reach reach;
    std::vector<walk::CellPlace> todo{{grid::kStartColumn, grid::kStartRow}};
    reach.reachable[grid::kStartColumn][grid::kStartRow] = true;
    while (!todo.empty()) {
        const walk::CellPlace at = todo.back();
        todo.pop_back();
        for (const Facing d : kFacings) {
            // A machine or the title board always blocks, so the figure turns toward it in
            // place; an open way is walked, and the cell beyond is looked at from there.
            if (walk::moveBlocked(hall, at.column, at.row, d)) {
                if (const auto faced = walk::facedCell(at.column, at.row, d)) {
                    reach.faced[std::size_t(faced->column)][std::size_t(faced->row)] = true;
                    const int code = walk::cellCode(hall, faced->column, faced->row);
                    if (const int machine = walk::panelMachine(code)) reach.faceable[std::size_t(machine)] = true;
                    if (code == cell::kTitleBoard) reach.titleBoardFaceable = true;
                }
                continue;
            }
            const walk::CellPlace next = *walk::neighbour(at, d);
            bool& seen = reach.reachable[std::size_t(next.column)][std::size_t(next.row)];
            if (!seen) {
                seen = true;
                todo.push_back(next);
            }
        }
    }
    return reach;
}

}  // namespace hall_tool
