/*
 * Keeps one table from C++ type to the factory that turns file contents into that kind of asset.
 * AssetProvider::Finish looks its factory up through FactoryOf, and Register adds or replaces
 * entries. ReadView reports contents it cannot use as a failed result, while ReadText accepts any
 * contents.
 */
#include "framework/modules/resource/AssetTypes.h"

#include <unordered_map>
#include <utility>

#include "framework/core/TypeName.h"
#include "framework/modules/resource/TextAsset.h"
#include "framework/modules/resource/ViewAsset.h"

namespace BrineFramework {
namespace {

using R = eng::Result<std::shared_ptr<Asset>>;

R ReadText(const std::string& contents) {
    return R::Ok(std::make_shared<TextAsset>(contents));
}

R ReadView(const std::string& contents) {
    eng::Result<eng::json::Json> parsed = eng::json::Parse(contents);
    if (!parsed.ok()) {
        return R::Fail(parsed.error());
    }
    // Valid JSON is not enough: an array such as [1, 2] fails here.
    if (!parsed.value().is_object()) {
        return R::Fail("a view asset is one node object");
    }
    return R::Ok(std::make_shared<ViewAsset>(std::move(parsed).value()));
}

// Built at the first call, so Register also works while other static objects are still being set
// up.
std::unordered_map<AssetType, AssetFactory>& Factories() {
    static std::unordered_map<AssetType, AssetFactory> factories{
        {AssetType(typeid(TextAsset)), &ReadText},
        {AssetType(typeid(ViewAsset)), &ReadView},
    };
    return factories;
}

} // namespace

void AssetTypes::Register(AssetType type, AssetFactory factory) {
    Factories().insert_or_assign(type, std::move(factory));
}

const AssetFactory* AssetTypes::FactoryOf(AssetType type) {
    auto& factories = Factories();
    const auto found = factories.find(type);
    // An entry with an empty function counts as none, since calling an empty std::function would
    // throw.
    return found != factories.end() && found->second ? &found->second : nullptr;
}

std::string AssetTypes::NameOf(AssetType type) {
    return FullTypeName(type);
}

} // namespace BrineFramework
