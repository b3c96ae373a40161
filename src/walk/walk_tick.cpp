#include "walk/walk_tick.h"

#include "walk/facing_probe.h"
#include "walk/walk_controller.h"

void walkTick(MainWindow& form, HallState& hall, Controller& controller, FigureSprites& sprites) {
    walk::walkController(form, hall, controller, sprites);
    walk::facingProbe(form, hall, controller);
}
