// A launch step that borrows the walk's parser.
#pragma once

#include "form/main_window.h"
#include "walk/facing_probe.h"
