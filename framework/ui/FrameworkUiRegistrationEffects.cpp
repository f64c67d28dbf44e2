/*
 * Enters the particle, name-check, recycling, skeleton and badge components in the registry, each
 * class under its own name. A new entry needs its header as well as its line here. The name is a
 * plain string, so renaming a class does not change what it is registered as.
 */
#include "framework/ui/FrameworkUiRegistration.h"

#include "engine/data/ComponentFields.h"
#include "framework/ui/CheckNameLengthScript.h"
#include "framework/ui/ParticleController.h"
#include "framework/ui/ParticleSystem.h"
#include "framework/ui/standins/RecyclingGridView.h"
#include "framework/ui/standins/RecyclingListView.h"
#include "framework/ui/standins/RedDotBadge.h"
#include "framework/ui/standins/UISkeletonView.h"

namespace BrineFramework::detail {

void RegisterFrameworkEffectComponents() {
    eng::RegisterWithFields<ParticleSystem>("ParticleSystem");
    eng::RegisterWithFields<ParticleController>("ParticleController");
    eng::RegisterWithFields<CheckNameLengthScript>("CheckNameLengthScript");
    eng::RegisterWithFields<RecyclingListView>("RecyclingListView");
    eng::RegisterWithFields<RecyclingGridView>("RecyclingGridView");
    eng::RegisterWithFields<UISkeletonView>("UISkeletonView");
    eng::RegisterWithFields<RedDotBadge>("RedDotBadge");
}

} // namespace BrineFramework::detail
