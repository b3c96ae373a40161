#include "walk/walk_tick.h"

#include "walk/facing_probe.h"
#include "walk/walk_controller.h"

void walkTick(MainWindow& form, HallState& hall, PolledInput& input, FigureSprites& sprites) {
    walk::walkController(form, hall, input, sprites);
    walk::facingProbe(form, hall, input);
}
