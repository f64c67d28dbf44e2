// Moved: include "engine/camera/Ray.h".
#pragma once

#include "engine/camera/Ray.h"
