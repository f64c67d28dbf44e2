// The tile: a board piece at a grid position, of one kind, hosting at most one effect.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Vector.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "game/board/BoardTile.h"
#include "game/board/ElementPosition.h"
#include "game/board/IClickableObject.h"
#include "game/board/TileData.h"
#include "game/board/TileEffect.h"

namespace board {

/// The tile's view asset: the component on the root with a SortingGroup and a BoxCollider, a child
/// "Visuals" scaled to the tile size, and under it "Icon" (the face) and "Background" (hidden) sprites.
class PebblorBehavior : public eng::Component, public IClickableObject {
public:
    static constexpr eng::Color FreeTint{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr eng::Color BlockedTint{0.7f, 0.7f, 0.7f, 1.0f};
    static constexpr int FlightSortingOrder = 0;
    static constexpr int PressedSortingOrder = 1000;
    static constexpr float PressedScale = 1.5f;
    static constexpr float ShakeStepDuration = 0.06f; ///< six steps: a blocked shake lasts 0.36 s
    static constexpr float HintCycle = 1.4f;          ///< seconds of one hint pulse, its wait included

    using Callback = std::function<void()>;

    /// Raised when a submitted tile's golden tree has been counted; the gold-tree flights start from it.
    static inline eng::Event<PebblorBehavior&> GoldenTreeCounted;

    // Parts of the view asset, found by name when the component wakes (none when absent).
    eng::Ref<eng::SpriteRenderer> iconSpriteRenderer;
    eng::Ref<eng::SpriteRenderer> backgroundSpriteRenderer;
    eng::Ref<eng::SortingGroup> sortingGroup;
    eng::Ref<eng::Node> visuals;
    eng::Ref<eng::BoxCollider> boxCollider;

    ElementPosition elementPosition;          ///< grid position; layer 0 is the top layer
    std::shared_ptr<const TileData> tileData; ///< the kind; none before Init
    eng::Ref<TileEffect> effect;              ///< the hosted effect, or none
    board::BoardTile* boardTile = nullptr;    ///< the board model's tile it shows; none for a dock-only tile

    /// Press: re-tests the free state; isValid when the tile may be taken (it then shows as pressed).
    void OnObjectClicked(bool& isValid) override;
    /// Release over the tile that took the press: a free tile goes to the dock unless its effect stops it.
    void OnObjectReleased() override;
    void PlayLongPresssAnim() override;
    /// Ends the press look; with bResetTran the board pose and position come back too.
    void RecoverLongPressAnim(bool bResetTran) override;

    /// Finds the view asset's parts by name (called when the component wakes; safe to call again).
    void BindParts();
    /// Visual child scaled to min(width, height); collider 0.95 x (width, height); remembers the node's scale.
    void SetScale(eng::Vec2 scale);
    [[nodiscard]] eng::Node* GetVisualTransform() const { return visuals.Get(); }
    [[nodiscard]] eng::SpriteRenderer* IconSpriteRenderer() const { return iconSpriteRenderer.Get(); }
    [[nodiscard]] eng::SpriteRenderer* BackgroundSpriteRenderer() const { return backgroundSpriteRenderer.Get(); }
    /// The face sprite.
    void UpdateSprite(std::shared_ptr<const eng::Sprite> sprite);
    /// The face colour (the flag is ignored).
    void SetColor(eng::Color color, bool flag = false);

    // Animations (every tween and delayed call on the scaled clock).
    /// Flight into a dock slot: at the anchor's world position after 0.3 s, at full size (node 1, visual
    /// child min(scale.x, scale.y)) after 0.6 s; onFinish 0.35 s after the start.
    void SubmitMove(eng::Node* slotAnchor, eng::Vec3 scale, Callback onFinish);
    /// Flight to a world position (back to the board, or into a temporary slot); running tweens go on.
    /// onFinish when the position tween ends, 0.35 s after the start.
    void SubmitMove(eng::Vec3 worldPosition, eng::Vec3 scale, Callback onFinish);
    /// Slide within the dock to the node's position in 0.15 s, then onFinish.
    void DockShuffleMove(eng::Node* slotAnchor, Callback onFinish);
    /// The "Slot Highlight" particle for 2 s at the tile, delay + 0.05 s from now (when registered).
    void MatchAnimation(float delay);
    /// The gathering move of the last triple: 1.5 to the right in 0.2 s, then to dstPos in 0.25 s.
    void FinalMatchMoveAnimation(eng::Vec3 dstPos);
    /// Down 1.8 and back over delay while turning a full turn; then act.
    void FinalMatchAnimation(float delay, Callback act);
    /// The endless hint pulse (1.4 s a cycle); its tweens carry HintTweenId().
    void PlayHintAnim();
    /// Ends the pulse and puts back the scale it started from.
    void StopHintAnim();
    /// Kills the tile's own tweens and every tween on its node (not those on the visual child).
    void StopAllAnimation();
    /// The blocked shake: six 0.06 s steps along x, back where it began.
    void PlayShake();
    /// Grows from scale 0 to 1 in 0.5 s after delay.
    void PlaySpawnAnimation(float delay);
    /// The tween id of the hint pulse: an integer unique to the tile's node.
    [[nodiscard]] int HintTweenId() const;

    /// Makes it a board tile of the kind at the position: not submitted, no effect.
    virtual void Init(std::shared_ptr<const TileData> kind, const ElementPosition& position);
    /// Stores the position and the board draw order -(layerId + 1) * 100 + x - y.
    void SetPosition(const ElementPosition& position);
    /// 3 * order - 1 on the tile, 3 * order told to the effect.
    void SetSortingOrder(int order);
    /// Tells the effect when the flag changes; the face tint follows the flag.
    void SetIsClickable(bool isAble, bool withAnimation = false);
    /// Counts a golden tree, then marks the tile as left for the dock.
    void MarkAsSubmitted(bool bFromHintItem);
    /// Undoes MarkAsSubmitted for a tile the dock refused, golden-tree count included.
    void CancelSubmit();
    void ResetSubmitState() { m_isSubmitted = false; }
    /// Adds the golden-tree count when the tile holds a golden-tree effect.
    void CheckRemoveGoldenTree();
    /// Drops the current effect and hosts the new one (none: just drops).
    void ApplyEffect(TileEffect* specialEffect);
    /// Takes the effect off, tells it, and destroys its node.
    void DisableEffect();
    /// Back to the pool: node inactive, effect cleared and destroyed, not submitted.
    void Clear();

    [[nodiscard]] bool IsShuffleAllowed() const;
    /// The two tiles' collider bounds overlap on x and y (touching counts); z is ignored.
    [[nodiscard]] bool IsCollideWithTile(const PebblorBehavior& otherTile) const;
    /// The effect's click permission; true without an effect.
    [[nodiscard]] bool IsClickAllowed() const;
    /// True when the other tile exists and has the same kind object.
    [[nodiscard]] bool IsSameType(const PebblorBehavior* other) const;
    /// The kind's element id; 0 without a kind.
    [[nodiscard]] int UniqueElementID() const { return tileData ? tileData->GetHashCode() : 0; }
    [[nodiscard]] int LayerID() const { return elementPosition.layerId; }
    [[nodiscard]] bool IsClickable() const { return m_isClickable; }
    [[nodiscard]] bool IsSubmitted() const { return m_isSubmitted; }
    [[nodiscard]] int BoardSortingOrder() const;
    /// The order on the tile's sorting group (3 * order - 1).
    [[nodiscard]] int GroupSortingOrder() const { return m_groupSortingOrder; }
    [[nodiscard]] const eng::Color& FaceColor() const { return m_faceColor; }
    [[nodiscard]] bool IsShaking() const { return isShaing; }

protected:
    void Awake() override { BindParts(); }

private:
    /// After the press scale-up: the marker shows and the bob and rock loops start.
    void StartLoopingAnimation();
    void StartUpDownAnimation();
    void StartShakeAnimation();
    /// The blocked press: the sound, and the shake unless one runs.
    void OnBlockedPress();

    eng::Tween m_longPressTweenCase; ///< the press scale-up, later the bobbing loop
    eng::Tween m_shakeTweenCase;     ///< the rocking loop of a long press
    eng::Tween shakeTweenCase;       ///< the blocked shake
    eng::Sequence hintTweenCase;
    bool isShaing = false;
    eng::Vec3 m_hintOriginalScale;
    eng::Vec3 m_preLocalPos;
    eng::Vec3 m_preLocalRot;

    bool m_isClickable = false;
    bool m_isSubmitted = false;
    int m_groupSortingOrder = 0;
    eng::Color m_faceColor = BlockedTint;
};

} // namespace board
