/*
 * Registers both animation components through their own Register functions and discards the
 * results.
 */
#include "engine/anim/AnimComponents.h"

#include "engine/anim/KeyframeAnimation.h"
#include "engine/anim/SkeletonAnimation.h"

namespace eng {

void RegisterAnimComponents() {
    (void)SkeletonAnimation::Register();
    (void)KeyframeAnimation::Register();
}

} // namespace eng
