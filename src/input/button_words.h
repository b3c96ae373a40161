// The words the hall's texts name its buttons with: the keys by SDL's names in brackets
// ("[Left Ctrl]"), as the panel has always written "[Z]", and "button 1"/"button 2" for a
// stick's or a controller's buttons, whichever of theirs the settings make those buttons.
#pragma once

#include <string>

#include "input/button_map.h"

// The keys of the hall's button `button` (0 to 3): "[Left Ctrl]", "[Left Ctrl]/[Z]"; "" when no
// key is that button.
std::string keyWords(const ButtonMap& map, int button);

// Whether buttons 1 and 2 are the hall's own keys, Z and X, which the texts have always named.
bool ownKeysForButtons1And2(const ButtonMap& map);

// The line under the error window's message that names what closes it besides Return, Escape,
// Space and OK: "Closes with button 1, button 2, [Left Ctrl] or [Left Alt]."; "" with the
// hall's own keys (the window has never needed it).
std::string closingWords(const ButtonMap& map);
