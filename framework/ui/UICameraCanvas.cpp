/*
 * Switches the canvas on this node to the UI module's camera and keeps it there. OnEnable tries at
 * once; LateUpdate compares the canvas with the module and attaches again when they differ, so a
 * UI root that comes up late, or a render mode or camera changed elsewhere, is picked up by the
 * next LateUpdate.
 */
#include "framework/ui/UICameraCanvas.h"

#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "framework/modules/GameModule.h"
#include "framework/ui/UIModule.h"

namespace BrineFramework {

eng::Canvas* UICameraCanvas::OwnCanvas() const {
    return node() != nullptr ? node()->GetComponent<eng::Canvas>() : nullptr;
}

bool UICameraCanvas::Attach(const UIModule* ui) {
    eng::Canvas* canvas = OwnCanvas();
    eng::Camera* camera = ui != nullptr ? ui->UICamera() : nullptr;
    // Checked before the first setter, so a failed try leaves the canvas untouched and can be
    // repeated.
    if (canvas == nullptr || camera == nullptr) {
        return false;
    }
    canvas->SetRenderMode(eng::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    // The same plane as the root's, so both canvases place and scale alike.
    if (const eng::Canvas* root = ui->UICanvas()) {
        canvas->SetPlaneDistance(root->planeDistance());
    }
    return true;
}

bool UICameraCanvas::attached() const {
    const eng::Canvas* canvas = OwnCanvas();
    const UIModule* ui = GameModule::UI();
    return canvas != nullptr && ui != nullptr && ui->UICamera() != nullptr &&
           canvas->renderMode() == eng::RenderMode::ScreenSpaceCamera && canvas->worldCamera() == ui->UICamera();
}

void UICameraCanvas::OnEnable() {
    (void)Attach(GameModule::UI());
}

void UICameraCanvas::LateUpdate() {
    if (!attached()) {
        (void)Attach(GameModule::UI());
    }
}

} // namespace BrineFramework
