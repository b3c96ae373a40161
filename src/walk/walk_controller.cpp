#include "walk/walk_controller.h"

#include "walk/hall_cell.h"
#include "walk/walk_rules.h"

namespace walk {

namespace {

constexpr float kStep = 120.0f;  // twips a tick; 8 ticks cross one 960-twip cell
constexpr std::int16_t kMoveTicks = 8;
constexpr int kSeated = 5;

struct Direction {
    std::int16_t code;  // keypad digit, also the sprite set's number
    int dx, dy;
};
constexpr Direction kLeft{4, -1, 0};
constexpr Direction kRight{6, 1, 0};
constexpr Direction kUp{8, 0, -1};
constexpr Direction kDown{2, 0, 1};

const Direction* directionOf(std::int16_t mydir) {
    switch (mydir) {
        case 2: return &kDown;
        case 4: return &kLeft;
        case 6: return &kRight;
        case 8: return &kUp;
    }
    return nullptr;
}

void advanceWalkcnt(mdl_kd& kd) {
    kd.walkcnt = (kd.walkcnt >= 0 && kd.walkcnt < 7) ? std::int16_t(kd.walkcnt + 1) : std::int16_t(0);
}

void takeStep(ui::Image& figure, const Direction& d) {
    if (d.dx != 0) figure.setLeft(figure.left() + float(d.dx) * kStep);
    if (d.dy != 0) figure.setTop(figure.top() + float(d.dy) * kStep);
}

void showPose(formmain& form, formmanpalet& sprites, std::int16_t direction, int pose) {
    form.imgmy.setPicture(&sprites.my(direction, pose));
}

// Blocked on the left the figure sits on whatever is there (anything that blocks is 2 or
// more); blocked on the right it sits only when a seat is involved.
bool seatsWhenTurned(const mdl_kd& kd, const Direction& d) {
    const int x = kd.myx, y = kd.myy;
    switch (d.code) {
        case 4: return x != 0 && cellCode(kd, x - 1, y) >= cell::kSeat;
        case 6: return cellCode(kd, x + 1, y) == cell::kSeat || cellCode(kd, x, y) == cell::kSeat;
        default: return false;
    }
}

void turnInPlace(formmain& form, const mdl_kd& kd, formmanpalet& sprites, const Direction& d) {
    form.mydir = d.code;
    const int pose = seatsWhenTurned(kd, d) ? kSeated : walkPose(kd.walkptn, kd.walkcnt);
    showPose(form, sprites, d.code, pose);
}

// From this tick on myx and myy name the destination, though only the first step is taken.
void startMove(formmain& form, mdl_kd& kd, formmanpalet& sprites, const Direction& d) {
    advanceWalkcnt(kd);
    takeStep(form.imgmy, d);
    showPose(form, sprites, d.code, walkPose(kd.walkptn, kd.walkcnt));
    form.mydir = d.code;
    form.mystep = kMoveTicks - 1;
    kd.myx = std::int16_t(kd.myx + d.dx);
    kd.myy = std::int16_t(kd.myy + d.dy);
}

void continueMove(formmain& form, mdl_kd& kd, formmanpalet& sprites) {
    if (const Direction* d = directionOf(form.mydir)) {
        advanceWalkcnt(kd);
        takeStep(form.imgmy, *d);
        int pose = walkPose(kd.walkptn, kd.walkcnt);
        // A sideways move onto a seat ends seated; up or down onto one ends standing.
        const bool sideways = d->dx != 0;
        if (sideways && form.mystep == 1 && cellCode(kd, kd.myx, kd.myy) == cell::kSeat)
            pose = kSeated;
        showPose(form, sprites, d->code, pose);
    }
    form.mystep = std::int16_t(form.mystep - 1);
}

// One direction test: it applies only while no move has been started in this tick.
void tryDirection(formmain& form, mdl_kd& kd, formmanpalet& sprites, const Direction& d) {
    if (form.mystep != 0) return;
    if (moveBlocked(kd, kd.myx, kd.myy, d.code))
        turnInPlace(form, kd, sprites, d);
    else
        startMove(form, kd, sprites, d);
}

}  // namespace

int walkPose(const std::string& walkptn, int walkcnt) {
    if (walkcnt < 0 || std::size_t(walkcnt) >= walkptn.size()) return 0;
    const char digit = walkptn[std::size_t(walkcnt)];
    return digit >= '0' && digit <= '5' ? digit - '0' : 0;
}

void walkController(formmain& form, mdl_kd& kd, Get_Controller& controller,
                    formmanpalet& sprites) {
    if (form.mystep != 0) {
        continueMove(form, kd, sprites);
        return;
    }
    controller.joyread();
    if (controller.joyx == -1) tryDirection(form, kd, sprites, kLeft);
    if (controller.joyx == 1) tryDirection(form, kd, sprites, kRight);
    if (controller.joyy == -1) tryDirection(form, kd, sprites, kUp);
    if (controller.joyy == 1) tryDirection(form, kd, sprites, kDown);
}

}  // namespace walk
