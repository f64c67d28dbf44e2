/*
 * Holds the shared code behind award pictures and the rewarded-ad check. Award texts are cut by
 * Split, an id and count become a sprite path through AwardIconPath, and SetSprite puts that path
 * on a node. The ad check asks a replaceable function first and falls back to the environment when
 * none is set.
 */
#include "game/meta/MetaViewHelpers.h"

#include "engine/ui/Image.h"
#include "framework/ui/UIView.h"
#include "game/app/GPUserDataManager.h"
#include "game/app/data/GameData.h"
#include "game/app/data/ShopData.h"

using app::GPUserDataManager;

using app::GameData;
using app::ShopData;

namespace meta {

namespace {
constexpr int COIN_ITEM_ID = app::GPUserDataManager::ITEM_COIN;
} // namespace

// Empty parts are kept: "4,1200" gives "4" and "1200", "1," gives "1" and an empty part, and an
// empty text gives one empty part. The result therefore has at least one element, and callers may
// read the first unchecked.
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        parts.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) {
            return parts;
        }
        start = at + 1;
    }
}

std::string AwardIconPath(int id, int count) {
    if (id == COIN_ITEM_ID) {
        const ShopData* shop = GameData::Shop();
        // The count matters only for coins, where it picks the size of the pack; without shop data
        // a fixed icon stands in.
        const std::string icon = shop != nullptr ? shop->GetCoinSpritePathByCnt(count) : "shop_jb_1";
        return BrineFramework::UIView::LoadAtlasSprite("ShopIcon", icon);
    }
    return BrineFramework::UIView::LoadAtlasSprite("LevelAward", "item_" + std::to_string(id));
}

void SetSprite(eng::Node* node, const std::string& sprite) {
    if (sprite.empty()) {
        return;
    }
    if (eng::Image* image = FirstInChildren<eng::Image>(node)) {
        image->SetSprite(sprite);
    }
}

} // namespace meta

#include <cstdlib>
#include <utility>
#include <string_view>

#include "framework/localization/LocalizeMgr.h"
#include "game/meta/AlertDlg.h"

namespace meta {

namespace {
RewardAdsCheckFn& RewardAdsCheck() {
    static RewardAdsCheckFn check = nullptr;
    return check;
}
} // namespace

RewardAdsCheckFn SetRewardAdsCheck(RewardAdsCheckFn check) {
    // Returning the previous check lets a caller put it back later.
    return std::exchange(RewardAdsCheck(), check);
}

bool CheckRewardAdsPlay() {
    // A set check decides alone: neither the environment nor the toast below is reached.
    if (RewardAdsCheckFn check = RewardAdsCheck()) {
        return check();
    }
    const char* device = std::getenv("MAHJONG_DEVICE");
    if (device != nullptr && std::string_view(device) == "fake") {
        return true;
    }
    AlertDlg::ShowDlg(BrineFramework::LocalizeMgr::GetString("AdNotLoad"));
    return false;
}

} // namespace meta
