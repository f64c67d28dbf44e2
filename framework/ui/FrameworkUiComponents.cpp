#include "framework/ui/FrameworkUiComponents.h"

#include "engine/data/ComponentFields.h"
#include "framework/ui/CheckNameLengthScript.h"
#include "framework/ui/DontDestroy.h"
#include "framework/ui/ParticleController.h"
#include "framework/ui/ParticleSystem.h"
#include "framework/ui/standins/RecyclingGridView.h"
#include "framework/ui/standins/RecyclingListView.h"
#include "framework/ui/standins/RedDotBadge.h"
#include "framework/ui/standins/UISkeletonView.h"
#include "framework/ui/controls/BackgroundScaler.h"
#include "framework/ui/controls/BlackBorder.h"
#include "framework/ui/controls/EventTriggerListener.h"
#include "framework/ui/controls/SafeArea.h"
#include "framework/ui/controls/TButton.h"
#include "framework/ui/controls/TToggle.h"
#include "framework/ui/controls/UICanvasScaler.h"
#include "framework/ui/controls/UISpriteAnimation.h"
#include "framework/ui/controls/UITouchPass.h"

namespace BrineFramework {

void RegisterFrameworkUiComponents() {
    eng::RegisterWithFields<TButton>("TButton");
    eng::RegisterWithFields<EmptyButton>("EmptyButton");
    eng::RegisterWithFields<PassThroughButton>("PassThroughButton");
    eng::RegisterWithFields<TToggle>("TToggle");
    eng::RegisterWithFields<UITouchPass>("UITouchPass");
    eng::RegisterWithFields<EventTriggerListener>("EventTriggerListener");
    eng::RegisterWithFields<BackgroundScaler>("BackgroundScaler");
    eng::RegisterWithFields<SafeArea>("SafeArea");
    eng::RegisterWithFields<UISpriteAnimation>("UISpriteAnimation");
    eng::RegisterWithFields<BlackBorder>("BlackBorder");
    eng::RegisterWithFields<UICanvasScaler>("UICanvasScaler");
    eng::RegisterWithFields<DontDestroy>("DontDestroy");
    eng::RegisterWithFields<ParticleSystem>("ParticleSystem");
    eng::RegisterWithFields<ParticleController>("ParticleController");
    eng::RegisterWithFields<CheckNameLengthScript>("CheckNameLengthScript");
    eng::RegisterWithFields<RecyclingListView>("RecyclingListView");
    eng::RegisterWithFields<RecyclingGridView>("RecyclingGridView");
    eng::RegisterWithFields<UISkeletonView>("UISkeletonView");
    eng::RegisterWithFields<RedDotBadge>("RedDotBadge");
}

} // namespace BrineFramework
