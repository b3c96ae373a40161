#include "app/turned_controls.h"

Poll TurnedControls::poll() {
    Poll p = player_->poll();
    const ui::Point step = turns_.stepBack({p.horizontal, p.vertical});
    p.horizontal = std::int16_t(step.x);
    p.vertical = std::int16_t(step.y);
    return p;
}
