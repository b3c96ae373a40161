// A launch step that borrows the walk's parser.
#pragma once

#include "form/hall_scene.h"
#include "walk/facing_probe.h"
