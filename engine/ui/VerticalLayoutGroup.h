// Columns: children top to bottom.
#pragma once

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace eng {

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
protected:
    [[nodiscard]] bool isVertical() const override { return true; }
};

} // namespace eng
