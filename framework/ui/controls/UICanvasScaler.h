// UICanvasScaler: the framework's screen-size scaler, which scales exactly as the toolkit's does.
#pragma once

#include "engine/ui/CanvasScaler.h"

namespace BrineFramework {

class UICanvasScaler : public eng::CanvasScaler {
public:
    template <class V>
    void VisitFields(V& v) {
        eng::CanvasScaler::VisitFields(v);
    }
};

} // namespace BrineFramework
