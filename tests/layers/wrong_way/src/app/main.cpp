// An entry point left among the logic may not wire the platform in.
#include "app/hall_app.h"
#include "platform/window.h"
