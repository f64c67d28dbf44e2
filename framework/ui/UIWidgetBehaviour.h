// UIWidgetBehaviour: the root component of a widget asset and of a child-widget slot inside a view.
#pragma once

#include "framework/ui/UIViewBehaviour.h"

namespace BrineFramework {

class UIWidgetBehaviour : public UIViewBehaviour {};

} // namespace BrineFramework
