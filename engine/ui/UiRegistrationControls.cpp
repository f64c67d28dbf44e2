/*
 * Registers the interactive UI components with their fields, each under a string that matches its
 * class name. The strings are written out by hand, so renaming a class does not change the name it
 * is registered under.
 */
#include "engine/ui/UiRegistration.h"

#include "engine/ui/Button.h"
#include "engine/data/ComponentFields.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace eng::detail {

void RegisterUiControlComponents() {
    RegisterWithFields<Button>("Button");
    RegisterWithFields<Toggle>("Toggle");
    RegisterWithFields<ToggleGroup>("ToggleGroup");
    RegisterWithFields<Slider>("Slider");
    RegisterWithFields<ScrollRect>("ScrollRect");
    RegisterWithFields<InputField>("InputField");
}

} // namespace eng::detail
