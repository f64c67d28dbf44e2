// The kinds of asset the loader can build, by C++ type: how each is made from its file.
#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>

#include "engine/core/Result.h"
#include "engine/data/Json.h"
#include "framework/modules/resource/Asset.h"

namespace BrineFramework {

using AssetType = std::type_index;
/// Builds an asset from the file's contents; a failure says why.
using AssetFactory = std::function<eng::Result<std::shared_ptr<Asset>>(const std::string& contents)>;

/// Main thread only. TextAsset and ViewAsset are known from the start; an Asset subclass with a
/// Visit member (a JSON record) becomes known at its first Of<T>() and is read strictly, so a
/// field of the wrong kind fails the load with the field's name.
class AssetTypes {
public:
    /// Adds or replaces the factory of a type.
    static void Register(AssetType type, AssetFactory factory);
    /// The type of T, making T known first when it is a record.
    template <std::derived_from<Asset> T> [[nodiscard]] static AssetType Of();
    /// The factory of a type, or nullptr when the loader cannot build it.
    [[nodiscard]] static const AssetFactory* FactoryOf(AssetType type);
    /// "BrineFramework::TextAsset" and the like, for log lines.
    [[nodiscard]] static std::string NameOf(AssetType type);

private:
    template <class T> static eng::Result<std::shared_ptr<Asset>> ReadRecord(const std::string& contents);
};

template <std::derived_from<Asset> T> AssetType AssetTypes::Of() {
    const AssetType type(typeid(T));
    if constexpr (eng::json::detail::Record<T>) {
        if (FactoryOf(type) == nullptr) {
            Register(type, &ReadRecord<T>);
        }
    }
    return type;
}

template <class T> eng::Result<std::shared_ptr<Asset>> AssetTypes::ReadRecord(const std::string& contents) {
    using R = eng::Result<std::shared_ptr<Asset>>;
    auto record = std::make_shared<T>();
    eng::Status status = eng::json::FromJsonText(contents, *record, eng::json::Mode::Strict);
    if (!status.ok()) {
        return R::Fail(status.error());
    }
    return R::Ok(std::move(record));
}

} // namespace BrineFramework
