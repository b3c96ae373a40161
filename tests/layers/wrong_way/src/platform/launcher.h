// The platform implements what the logic declares.
#pragma once

#include <SDL.h>
#include <spawn.h>

#include "input/controller.h"
#include "panel/launcher.h"
