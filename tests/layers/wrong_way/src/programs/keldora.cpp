// The programs join the logic to the platform.
#include "app/hall_app.h"
#include "platform/window.h"
