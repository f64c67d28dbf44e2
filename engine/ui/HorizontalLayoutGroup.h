// Rows: children left to right.
#pragma once

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace eng {

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
protected:
    [[nodiscard]] bool isVertical() const override { return false; }
};

} // namespace eng
