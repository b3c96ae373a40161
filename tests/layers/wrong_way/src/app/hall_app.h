// The program without its platform, but for one header.
#pragma once

#include "platform/event_loop.h"
#include "walk/walk_tick.h"
