/*
 * Connects the UI to the engine by registering the component types and adding one hook to the
 * input phase and one to the UI phase. RegisterUiComponents also works alone and adds no hooks.
 * The hooks capture nothing and work through static functions, and their handles go back to the
 * caller.
 */
#include "engine/ui/UiSetup.h"

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/camera/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/data/ComponentFields.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiRegistration.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace eng {

void RegisterUiComponents() {
    detail::RegisterUiGraphicComponents();
    detail::RegisterUiControlComponents();
    detail::RegisterUiLayoutComponents();
    RegisterRenderComponents();
    RegisterPhysicsComponents();
}

UiInstallation InstallUi(Engine& engine) {
    RegisterUiComponents();
    UiInstallation installation;
    installation.input = engine.AddPhaseHook(Phase::Input, [] { Input::Update(); });
    installation.ui = engine.AddPhaseHook(Phase::UI, [] {
        // The order matters: canvases and layout are brought up to date first, so that pointer
        // routing in Process works with this frame's rectangles.
        Canvas::ForceUpdateCanvases();
        Selectable::RefreshAll();
        EventSystem::Main().Process();
    });
    return installation;
}

} // namespace eng
