// Moved: include "engine/scene/HierarchyOrder.h".
#pragma once

#include "engine/scene/HierarchyOrder.h"
