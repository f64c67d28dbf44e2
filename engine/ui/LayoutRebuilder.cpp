#include "engine/ui/LayoutRebuilder.h"

namespace eng {

void LayoutRebuilder::RebuildAll() {}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform&) {}

} // namespace eng
