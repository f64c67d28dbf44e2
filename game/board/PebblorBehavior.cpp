// The tile's state: kind, position and draw order, free and submitted flags, and its effect.
#include "game/board/PebblorBehavior.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/scene/Object.h"
#include "game/board/LevelController.h"

void PebblorBehavior::Init(std::shared_ptr<const TileData> kind, const ElementPosition& position) {
    tileData = std::move(kind);
    m_isSubmitted = false;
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
}

void PebblorBehavior::MarkAsSubmitted(bool bFromHintItem) {
    m_isSubmitted = true;
    CheckRemoveGoldenTree();
    LevelController::OnTileSubmitted(*this, bFromHintItem);
}

void PebblorBehavior::CancelSubmit() {
    m_isSubmitted = false;
    const TileEffect* e = effect.Get();
    if (e != nullptr && e->EffectType() == TileEffectType::GoldenTree && LevelController::GoldenTreeData) {
        InGameGoldenTreeData& trees = *LevelController::GoldenTreeData;
        trees.SetCurrentGoldenTreeCnt(std::max(0, trees.CurrentGoldenTreeCnt() - 1));
    }
}

void PebblorBehavior::CheckRemoveGoldenTree() {
    const TileEffect* e = effect.Get();
    if (e == nullptr || e->EffectType() != TileEffectType::GoldenTree || !LevelController::GoldenTreeData) {
        return;
    }
    InGameGoldenTreeData& trees = *LevelController::GoldenTreeData;
    trees.SetCurrentGoldenTreeCnt(trees.CurrentGoldenTreeCnt() + 1);
}

void PebblorBehavior::ApplyEffect(TileEffect* specialEffect) {
    DisableEffect();
    effect = specialEffect;
    if (specialEffect != nullptr) {
        specialEffect->OnCreated(*this);
    }
}

void PebblorBehavior::DisableEffect() {
    TileEffect* e = effect.Get();
    if (e == nullptr) {
        return;
    }
    effect = nullptr;
    e->OnDisabled(*this);
    eng::Destroy(e->node());
}

void PebblorBehavior::Clear() {
    if (eng::Node* n = node()) {
        n->SetActive(false);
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
    isValid = false;
    if (m_isSubmitted) {
        return;
    }
    const bool allowed = LevelController::SubmitIsAllowed() && IsClickAllowed();
    if (LevelController::LevelGenFunc && boardTile != nullptr) {
        SetIsClickable(LevelController::LevelGenFunc->IsTileUnconcealed(*boardTile), true);
    }
    if (allowed && m_isClickable) {
        PlayLongPresssAnim();
        isValid = true;
    }
}

void PebblorBehavior::OnObjectReleased() {
    if (m_isSubmitted) {
        return;
    }
    if (!m_isClickable || !LevelController::SubmitIsAllowed() || !IsClickAllowed()) {
        return;
    }
    RecoverLongPressAnim(false);
    TileEffect* e = effect.Get();
    if (e == nullptr || e->BeforeTileSubmitted()) {
        (void)LevelController::SubmitElement(*this);
    }
    const TileEffect* after = effect.Get();
    if (after != nullptr && after->EffectType() == TileEffectType::GoldenTree && m_isSubmitted) {
        DisableEffect();
    }
}

void PebblorBehavior::PlayLongPresssAnim() {
    SetSortingOrder(PressedSortingOrder);
}

void PebblorBehavior::RecoverLongPressAnim(bool bResetTran) {
    SetSortingOrder(BoardSortingOrder());
    if (bResetTran) {
        SetPosition(elementPosition);
    }
}
