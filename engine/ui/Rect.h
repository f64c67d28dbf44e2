// Moved: include "engine/core/Rect.h".
#pragma once

#include "engine/core/Rect.h"
