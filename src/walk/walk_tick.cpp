#include "walk/walk_tick.h"

#include "walk/facing_probe.h"
#include "walk/figure_moves.h"

void walkTick(HallScene& form, HallState& hall, PolledInput& input, FigureSprites& sprites) {
    walk::moveFigure(form, hall, input, sprites);
    walk::facingProbe(form, hall, input);
}
