// Small helpers the meta views share: showing nodes, splitting award texts, setting award icons.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"

namespace meta {

template <class T> [[nodiscard]] eng::Node* NodeOf(const eng::Ref<T>& ref) {
    return ref.Get() != nullptr ? ref->node() : nullptr;
}

inline void SetShown(eng::Node* node, bool on) {
    if (node != nullptr) {
        node->SetActive(on);
    }
}

/// The first T on the node or below it, depth first.
template <class T> [[nodiscard]] T* FirstInChildren(eng::Node* node) {
    if (node == nullptr) {
        return nullptr;
    }
    if (T* found = node->GetComponent<T>()) {
        return found;
    }
    for (int i = 0; i < node->childCount(); ++i) {
        if (T* found = FirstInChildren<T>(node->GetChild(i))) {
            return found;
        }
    }
    return nullptr;
}

[[nodiscard]] std::vector<std::string> Split(std::string_view text, char separator);
/// The award's picture: the coin-pack icon for the count for coins (id 4), else "LevelAward/item_<id>".
[[nodiscard]] std::string AwardIconPath(int id, int count);
/// Sets the first image on or below the node to the sprite (nothing for an empty path).
void SetSprite(eng::Node* node, const std::string& sprite);

} // namespace meta

namespace meta {

/// The rewarded-ad check of the level flow (AdsPlayStrategy.CheckRewardAdsPlay, which sets itself here): true
/// when a rewarded ad is loaded, else a toast says why not. Without the level flow linked, off the device no
/// rewarded ad is ever loaded ("AdNotLoad" toast, false) and MAHJONG_DEVICE=fake answers true.
[[nodiscard]] bool CheckRewardAdsPlay();
/// Sets the check CheckRewardAdsPlay runs; answers the one it replaces.
using RewardAdsCheckFn = bool (*)();
RewardAdsCheckFn SetRewardAdsCheck(RewardAdsCheckFn check);

} // namespace meta
