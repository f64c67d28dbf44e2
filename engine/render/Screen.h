// Moved: include "engine/camera/Screen.h".
#pragma once

#include "engine/camera/Screen.h"
