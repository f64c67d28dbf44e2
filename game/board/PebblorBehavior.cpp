// The tile's state: kind, position and draw order, free and submitted flags, its effect, press and release.
#include "game/board/PebblorBehavior.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/board/LevelController.h"
#include "game/flow/GameController.h"
#include "kit/audio/AudioController.h"
#include "kit/pool/PoolManager.h"

using flow::GameController;

namespace board {

void PebblorBehavior::BindParts() {
    eng::Node* n = node();
    if (n == nullptr) {
        return;
    }
    sortingGroup = n->GetComponent<eng::SortingGroup>();
    boxCollider = n->GetComponent<eng::BoxCollider>();
    visuals = n->Find("Visuals");
    eng::Node* icon = n->Find("Visuals/Icon");
    iconSpriteRenderer = icon != nullptr ? icon->GetComponent<eng::SpriteRenderer>() : nullptr;
    eng::Node* back = n->Find("Visuals/Background");
    backgroundSpriteRenderer = back != nullptr ? back->GetComponent<eng::SpriteRenderer>() : nullptr;
    if (eng::SpriteRenderer* face = iconSpriteRenderer.Get()) {
        face->SetColor(m_faceColor);
    }
}

void PebblorBehavior::SetScale(eng::Vec2 scale) {
    if (eng::Node* v = visuals.Get()) {
        const float m = std::min(scale.x, scale.y);
        v->transform().SetLocalScale({m, m, m});
    }
    if (eng::BoxCollider* c = boxCollider.Get()) {
        c->SetSize({0.95f * scale.x, 0.95f * scale.y, 0.0f});
    }
    if (eng::Node* n = node()) {
        m_hintOriginalScale = n->transform().localScale();
    }
}

void PebblorBehavior::UpdateSprite(std::shared_ptr<const eng::Sprite> sprite) {
    if (eng::SpriteRenderer* face = iconSpriteRenderer.Get()) {
        face->SetSprite(std::move(sprite));
    }
}

void PebblorBehavior::SetColor(eng::Color color, bool /*flag*/) {
    if (eng::SpriteRenderer* face = iconSpriteRenderer.Get()) {
        face->SetColor(color);
    }
}

bool PebblorBehavior::IsCollideWithTile(const PebblorBehavior& otherTile) const {
    if (boardTile == nullptr || otherTile.boardTile == nullptr) {
        return false;
    }
    return boardTile->IsCollideWithTile(*otherTile.boardTile);
}

void PebblorBehavior::Init(std::shared_ptr<const TileData> kind, const ElementPosition& position) {
    tileData = std::move(kind);
    m_isSubmitted = false;
    if (eng::SpriteRenderer* back = backgroundSpriteRenderer.Get()) {
        back->node()->SetActive(false);
    }
    SetPosition(position);
    DisableEffect();
}

void PebblorBehavior::SetPosition(const ElementPosition& position) {
    elementPosition = position;
    SetSortingOrder(BoardSortingOrder());
}

int PebblorBehavior::BoardSortingOrder() const {
    return -(elementPosition.layerId + 1) * 100 + elementPosition.x - elementPosition.y;
}

void PebblorBehavior::SetSortingOrder(int order) {
    m_groupSortingOrder = 3 * order - 1;
    if (eng::SortingGroup* group = sortingGroup.Get()) {
        group->SetSortingOrder(m_groupSortingOrder);
    }
    if (TileEffect* e = effect.Get()) {
        e->OnSortingOrderChanged(3 * order);
    }
}

void PebblorBehavior::SetIsClickable(bool isAble, bool /*withAnimation*/) {
    if (isAble != m_isClickable) {
        if (TileEffect* e = effect.Get()) {
            e->OnStateChanged(isAble);
        }
    }
    m_isClickable = isAble;
    m_faceColor = isAble ? FreeTint : BlockedTint;
    SetColor(m_faceColor);
}

void PebblorBehavior::MarkAsSubmitted(bool bFromHintItem) {
    m_isSubmitted = true;
    CheckRemoveGoldenTree();
    LevelController::OnTileSubmitted(*this, bFromHintItem);
}

void PebblorBehavior::CancelSubmit() {
    m_isSubmitted = false;
    const TileEffect* e = effect.Get();
    if (e != nullptr && e->EffectType() == board::TileEffectType::GoldenTree && LevelController::GoldenTreeData) {
        InGameGoldenTreeData& trees = *LevelController::GoldenTreeData;
        trees.SetCurrentGoldenTreeCnt(std::max(0, trees.CurrentGoldenTreeCnt() - 1));
    }
}

void PebblorBehavior::CheckRemoveGoldenTree() {
    const TileEffect* e = effect.Get();
    if (e == nullptr || e->EffectType() != board::TileEffectType::GoldenTree || !LevelController::GoldenTreeData) {
        return;
    }
    InGameGoldenTreeData& trees = *LevelController::GoldenTreeData;
    trees.SetCurrentGoldenTreeCnt(trees.CurrentGoldenTreeCnt() + 1);
    GoldenTreeCounted.Invoke(*this);
}

void PebblorBehavior::ApplyEffect(TileEffect* specialEffect) {
    DisableEffect();
    effect = specialEffect;
    if (specialEffect != nullptr) {
        specialEffect->OnCreated(*this);
    }
    if (boardTile != nullptr) {
        const TileEffect* kept = effect.Get(); // a link without a neighbour has taken itself off again
        boardTile->SetEffect(kept != nullptr ? kept->EffectType() : board::TileEffectType::None);
    }
}

void PebblorBehavior::DisableEffect() {
    TileEffect* e = effect.Get();
    if (e == nullptr) {
        return;
    }
    effect = nullptr;
    if (boardTile != nullptr) {
        boardTile->SetEffect(board::TileEffectType::None);
    }
    e->OnDisabled(*this);
    eng::Destroy(e->node());
}

void PebblorBehavior::Clear() {
    eng::Node* n = node();
    if (n != nullptr) {
        n->SetActive(false);
    }
    StopAllAnimation();
    if (n != nullptr) {
        (void)n->SetParent(kit::PoolManager::Container());
    }
    if (TileEffect* e = effect.Get()) {
        effect = nullptr;
        e->Clear();
        eng::Destroy(e->node());
    }
    m_isSubmitted = false;
}

bool PebblorBehavior::IsShuffleAllowed() const {
    const TileEffect* e = effect.Get();
    return e == nullptr || e->IsShuffleAllowed();
}

bool PebblorBehavior::IsClickAllowed() const {
    const TileEffect* e = effect.Get();
    return e == nullptr || e->IsClickAllowed();
}

bool PebblorBehavior::IsSameType(const PebblorBehavior* other) const {
    return other != nullptr && tileData != nullptr && other->tileData == tileData;
}

void PebblorBehavior::OnObjectClicked(bool& isValid) {
    GameController::RecordLastPlayTime(true);
    isValid = false;
    if (m_isSubmitted) {
        return;
    }
    const bool allowed = LevelController::SubmitIsAllowed() && IsClickAllowed();
    // The free state may have changed since the last refresh: test it again before deciding.
    if (LevelController::LevelGenFunc && boardTile != nullptr) {
        SetIsClickable(LevelController::LevelGenFunc->IsTileUnconcealed(*boardTile), true);
    }
    if (allowed && m_isClickable) {
        PlayLongPresssAnim();
        isValid = true;
        return;
    }
    OnBlockedPress();
}

void PebblorBehavior::OnObjectReleased() {
    if (m_isSubmitted) {
        return;
    }
    if (!m_isClickable || !LevelController::SubmitIsAllowed() || !IsClickAllowed()) {
        OnBlockedPress();
        return;
    }
    RecoverLongPressAnim(false);
    TileEffect* e = effect.Get();
    if (e == nullptr || e->BeforeTileSubmitted()) {
        StopAllAnimation();
        (void)LevelController::SubmitElement(*this);
    }
    // A refused tile stays on the board and keeps its golden tree.
    const TileEffect* after = effect.Get();
    if (after != nullptr && after->EffectType() == board::TileEffectType::GoldenTree && m_isSubmitted) {
        DisableEffect();
    }
    kit::AudioController::PlaySound(kit::AudioController::Sounds().mj_choose, 1.0f, eng::Random::Range(0.8f, 1.2f));
}

void PebblorBehavior::OnBlockedPress() {
    kit::AudioController::PlaySound(kit::AudioController::Sounds().tileClickBlocked, 1.0f, 1.0f);
    if (!isShaing) {
        isShaing = true;
        PlayShake();
    }
}

} // namespace board
