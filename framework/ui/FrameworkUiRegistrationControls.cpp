/*
 * Enters the input controls in the component registry, pairing each class with a text name equal
 * to the class name. The registering template is instantiated for each class, hence the control
 * headers included here.
 */
#include "framework/ui/FrameworkUiRegistration.h"

#include "engine/data/ComponentFields.h"
#include "framework/ui/controls/EventTriggerListener.h"
#include "framework/ui/controls/TButton.h"
#include "framework/ui/controls/TToggle.h"
#include "framework/ui/controls/UITouchPass.h"

namespace BrineFramework::detail {

void RegisterFrameworkControlComponents() {
    eng::RegisterWithFields<TButton>("TButton");
    eng::RegisterWithFields<EmptyButton>("EmptyButton");
    eng::RegisterWithFields<PassThroughButton>("PassThroughButton");
    eng::RegisterWithFields<TToggle>("TToggle");
    eng::RegisterWithFields<UITouchPass>("UITouchPass");
    eng::RegisterWithFields<EventTriggerListener>("EventTriggerListener");
}

} // namespace BrineFramework::detail
