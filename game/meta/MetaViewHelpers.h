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

/// AdsPlayStrategy.CheckRewardAdsPlay until the level flow has it: off the device no rewarded ad is ever
/// loaded, so it shows the "AdNotLoad" toast and answers false; MAHJONG_DEVICE=fake answers true.
[[nodiscard]] bool CheckRewardAdsPlay();

} // namespace meta
