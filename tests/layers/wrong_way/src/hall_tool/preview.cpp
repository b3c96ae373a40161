// The hall tool's logic writes its pictures through the platform's writer it is handed.
#include "app/hall_app.h"
#include <png.h>
#include "platform/png_file.h"
