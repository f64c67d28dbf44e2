// Moved: include "engine/data/HtmlColor.h".
#pragma once

#include "engine/data/HtmlColor.h"
