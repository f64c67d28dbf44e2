// The UI module: the UI root with its seven layers, the panel stack, the background blocker and
// the back key. This build carries only what the framework start-up calls.
#pragma once

#include "engine/scene/Component.h"

namespace BrineFramework {

/// A module under the module host, reached as GameModule::UI().
///
/// The UI toolkit's work fills this class in place: InitRoot (find or make "UIRoot" from
/// "Assets/GameRes/Prefabs/Main/UIRoot", keep it across scene loads, set up the canvas, the camera
/// and the layers "Layer0-Block" to "Layer6-Panel"), the layer records and sorting orders, the
/// panel table and stack, the blocker, the input lock and the loading indicator. Until then
/// InitRoot builds nothing and answers false, which the start-up passes over.
class UIModule : public eng::Component {
public:
    static constexpr const char* UIRootResPath = "Assets/GameRes/Prefabs/Main/UIRoot";

    /// True once the root and its layers are built; false, logged, when something is missing.
    [[nodiscard]] bool InitRoot();

    /// Registers the component type "UIModule".
    static void Register();
};

} // namespace BrineFramework
