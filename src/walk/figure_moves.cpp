#include "walk/figure_moves.h"

#include "walk/hall_cell.h"
#include "walk/walk_rules.h"

namespace walk {

namespace {

constexpr float kStep = 120.0f;  // twips a tick; 8 ticks cross one 960-twip cell
constexpr std::int16_t kMoveTicks = 8;
constexpr int kSeated = 5;

struct Direction {
    Facing facing;
    int dx, dy;
};
constexpr Direction kLeft{Facing::Left, -1, 0};
constexpr Direction kRight{Facing::Right, 1, 0};
constexpr Direction kUp{Facing::Up, 0, -1};
constexpr Direction kDown{Facing::Down, 0, 1};

const Direction* directionOf(Facing facing) {
    switch (facing) {
        case Facing::Down: return &kDown;
        case Facing::Left: return &kLeft;
        case Facing::Right: return &kRight;
        case Facing::Up: return &kUp;
        case Facing::None: break;
    }
    return nullptr;
}

void advanceWalkCount(HallState& hall) {
    hall.walkCount = (hall.walkCount >= 0 && hall.walkCount < 7) ? std::int16_t(hall.walkCount + 1) : std::int16_t(0);
}

void takeStep(ui::Image& figure, const Direction& d) {
    if (d.dx != 0) figure.setLeft(figure.left() + float(d.dx) * kStep);
    if (d.dy != 0) figure.setTop(figure.top() + float(d.dy) * kStep);
}

void showPose(HallScene& form, FigureSprites& sprites, Facing facing, int pose) {
    form.imgmy.setPicture(&sprites.pose(number(facing), pose));
}

// Blocked on the left the figure sits on whatever is there (anything that blocks is 2 or
// more); blocked on the right it sits only when a seat is involved.
bool seatsWhenTurned(const HallState& hall, const Direction& d) {
    const int x = hall.figureColumn, y = hall.figureRow;
    switch (d.facing) {
        case Facing::Left: return x != 0 && cellCode(hall, x - 1, y) >= cell::kSeat;
        case Facing::Right: return cellCode(hall, x + 1, y) == cell::kSeat || cellCode(hall, x, y) == cell::kSeat;
        default: return false;
    }
}

void turnInPlace(HallScene& form, const HallState& hall, FigureSprites& sprites, const Direction& d) {
    form.facing = d.facing;
    const int pose = seatsWhenTurned(hall, d) ? kSeated : walkPose(hall.walkPattern, hall.walkCount);
    showPose(form, sprites, d.facing, pose);
}

// From this tick on the figure's cell is the destination, though only the first step is taken.
void startMove(HallScene& form, HallState& hall, FigureSprites& sprites, const Direction& d) {
    advanceWalkCount(hall);
    takeStep(form.imgmy, d);
    showPose(form, sprites, d.facing, walkPose(hall.walkPattern, hall.walkCount));
    form.facing = d.facing;
    form.stepsLeft = kMoveTicks - 1;
    hall.figureColumn = std::int16_t(hall.figureColumn + d.dx);
    hall.figureRow = std::int16_t(hall.figureRow + d.dy);
}

void continueMove(HallScene& form, HallState& hall, FigureSprites& sprites) {
    if (const Direction* d = directionOf(form.facing)) {
        advanceWalkCount(hall);
        takeStep(form.imgmy, *d);
        int pose = walkPose(hall.walkPattern, hall.walkCount);
        // A sideways move onto a seat ends seated; up or down onto one ends standing.
        const bool sideways = d->dx != 0;
        if (sideways && form.stepsLeft == 1 && cellCode(hall, hall.figureColumn, hall.figureRow) == cell::kSeat)
            pose = kSeated;
        showPose(form, sprites, d->facing, pose);
    }
    form.stepsLeft = std::int16_t(form.stepsLeft - 1);
}

// One direction test: it applies only while no move has been started in this tick.
void tryDirection(HallScene& form, HallState& hall, FigureSprites& sprites, const Direction& d) {
    if (form.stepsLeft != 0) return;
    if (moveBlocked(hall, hall.figureColumn, hall.figureRow, d.facing))
        turnInPlace(form, hall, sprites, d);
    else
        startMove(form, hall, sprites, d);
}

}  // namespace

int walkPose(const std::string& walkPattern, int walkCount) {
    if (walkCount < 0 || std::size_t(walkCount) >= walkPattern.size()) return 0;
    const char digit = walkPattern[std::size_t(walkCount)];
    return digit >= '0' && digit <= '5' ? digit - '0' : 0;
}

void moveFigure(HallScene& form, HallState& hall, PolledInput& input, FigureSprites& sprites) {
    if (form.stepsLeft != 0) {
        continueMove(form, hall, sprites);
        return;
    }
    const Poll& poll = input.poll();
    if (poll.horizontal == -1) tryDirection(form, hall, sprites, kLeft);
    if (poll.horizontal == 1) tryDirection(form, hall, sprites, kRight);
    if (poll.vertical == -1) tryDirection(form, hall, sprites, kUp);
    if (poll.vertical == 1) tryDirection(form, hall, sprites, kDown);
}

}  // namespace walk
