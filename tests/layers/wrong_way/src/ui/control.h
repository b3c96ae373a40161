// A control that reaches for the window.
#pragma once

#  include "platform/window.h"
