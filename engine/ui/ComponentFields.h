// Moved: include "engine/data/ComponentFields.h".
#pragma once

#include "engine/data/ComponentFields.h"
