// The entry point may wire the platform in.
#include "app/hall_app.h"
#include "platform/window.h"
