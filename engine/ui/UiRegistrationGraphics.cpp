/*
 * Registers the rect transform, the canvas components and the drawable ones, each with its fields.
 * A further type of this group needs its header included here and a line in the function, which
 * RegisterUiComponents already calls during setup.
 */
#include "engine/ui/UiRegistration.h"

#include "engine/camera/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/data/ComponentFields.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace eng::detail {

void RegisterUiGraphicComponents() {
    RegisterWithFields<RectTransform>("RectTransform");
    RegisterWithFields<Canvas>("Canvas");
    RegisterWithFields<CanvasScaler>("CanvasScaler");
    RegisterWithFields<CanvasGroup>("CanvasGroup");
    RegisterWithFields<GraphicRaycaster>("GraphicRaycaster");
    RegisterWithFields<Image>("Image");
    RegisterWithFields<RawImage>("RawImage");
    RegisterWithFields<Text>("Text");
}

} // namespace eng::detail
