/*
 * Holds the one shared cache, built on the first call.
 */
#include "framework/modules/resource/UILoadHelper.h"

namespace BrineFramework {

PathAssetCache& UILoadHelper::cacheAssets() {
    static PathAssetCache cache;
    return cache;
}

} // namespace BrineFramework
