// The seven UI layers, their node names and sorting bands, and the record the UI module keeps per layer.
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"

namespace BrineFramework {

/// A lower value draws above a higher one: a layer's band starts at (6 - value) x 1000.
enum class PanelLayer : int {
    Block = 0,
    BlackBorder = 1,
    Top = 2,
    Guide = 3,
    Tips = 4,
    GM = 5,
    Panel = 6,
    Count = 7,
};
constexpr int EnumCount(PanelLayer) {
    return 7;
}

constexpr int PANEL_LAYER_COUNT = 7;

/// "Block", "BlackBorder", ... ; "Count" for the count and "" for a value outside the enumeration.
[[nodiscard]] std::string_view PanelLayerMemberName(PanelLayer layer);
/// The layer node's name, "Layer{0}-{1}" with the value and the member name ("Layer6-Panel").
[[nodiscard]] std::string PanelLayerNodeName(PanelLayer layer);

/// One layer of the UI root.
struct UILayerRoot {
    eng::Ref<eng::RectTransform> layerRect; ///< panels of the layer are created under it
    int startOrder = 0;                     ///< the first sorting order of the layer's band
    int endOrder = 0;                       ///< startOrder + 999; recorded, not enforced
};

} // namespace BrineFramework
