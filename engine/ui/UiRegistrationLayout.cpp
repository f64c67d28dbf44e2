/*
 * Registers the layout components and both kinds of mask, each with its fields. The concrete
 * layout groups are listed one by one; the base class that VerticalLayoutGroup derives from gets
 * no entry of its own in this function.
 */
#include "engine/ui/UiRegistration.h"

#include "engine/data/ComponentFields.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace eng::detail {

void RegisterUiLayoutComponents() {
    RegisterWithFields<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    RegisterWithFields<VerticalLayoutGroup>("VerticalLayoutGroup");
    RegisterWithFields<GridLayoutGroup>("GridLayoutGroup");
    RegisterWithFields<LayoutElement>("LayoutElement");
    RegisterWithFields<ContentSizeFitter>("ContentSizeFitter");
    RegisterWithFields<Mask>("Mask");
    RegisterWithFields<RectMask2D>("RectMask2D");
}

} // namespace eng::detail
