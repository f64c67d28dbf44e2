// The localisation store's loader role: something that hands it source assets by path.
#pragma once

#include <memory>
#include <string>

#include "framework/modules/resource/AssetTypes.h"

namespace BrineFramework {

class ILocalizationLoader {
public:
    virtual ~ILocalizationLoader() = default;
    /// The asset at path as the given type, or nullptr to let the store try elsewhere.
    virtual std::shared_ptr<Asset> LoadFromBundle(const std::string& path, AssetType assetType) = 0;
};

} // namespace BrineFramework
