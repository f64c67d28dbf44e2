/*
 * Looks a layer's member name up in a table and builds from it the node name by which UIModule
 * finds that layer's node under the layer root.
 */
#include "framework/ui/PanelLayer.h"

#include <array>

namespace BrineFramework {

std::string_view PanelLayerMemberName(PanelLayer layer) {
    // Indexed by the enum's value, so the order here must follow PanelLayer.
    static constexpr std::array<std::string_view, 8> NAMES = {"Block", "BlackBorder", "Top",   "Guide",
                                                              "Tips",  "GM",          "Panel", "Count"};
    const int value = static_cast<int>(layer);
    return value >= 0 && value < static_cast<int>(NAMES.size()) ? NAMES[static_cast<std::size_t>(value)]
                                                                : std::string_view();
}

std::string PanelLayerNodeName(PanelLayer layer) {
    return "Layer" + std::to_string(static_cast<int>(layer)) + "-" + std::string(PanelLayerMemberName(layer));
}

} // namespace BrineFramework
