/*
 * Enters the components for scaling, borders, safe area, sprite animation, camera canvas and node
 * keeping in the registry, each class under its own name.
 */
#include "framework/ui/FrameworkUiRegistration.h"

#include "engine/data/ComponentFields.h"
#include "framework/ui/DontDestroy.h"
#include "framework/ui/UICameraCanvas.h"
#include "framework/ui/controls/BackgroundScaler.h"
#include "framework/ui/controls/BlackBorder.h"
#include "framework/ui/controls/SafeArea.h"
#include "framework/ui/controls/UICanvasScaler.h"
#include "framework/ui/controls/UISpriteAnimation.h"

namespace BrineFramework::detail {

void RegisterFrameworkScreenComponents() {
    eng::RegisterWithFields<BackgroundScaler>("BackgroundScaler");
    eng::RegisterWithFields<SafeArea>("SafeArea");
    eng::RegisterWithFields<UISpriteAnimation>("UISpriteAnimation");
    eng::RegisterWithFields<BlackBorder>("BlackBorder");
    eng::RegisterWithFields<UICanvasScaler>("UICanvasScaler");
    // This class has no fields to offer and its VisitFields is empty, yet it is registered the
    // same way as the others.
    eng::RegisterWithFields<DontDestroy>("DontDestroy");
    eng::RegisterWithFields<UICameraCanvas>("UICameraCanvas");
}

} // namespace BrineFramework::detail
