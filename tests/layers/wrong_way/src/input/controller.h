// A controller that asks SDL itself.
#pragma once

#include <cstdint>
#include <SDL.h>
