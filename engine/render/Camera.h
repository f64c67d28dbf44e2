// Moved: include "engine/camera/Camera.h".
#pragma once

#include "engine/camera/Camera.h"
