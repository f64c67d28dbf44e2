// The link: two neighbouring tiles on one layer, taken together; one instance serves both tiles.
#pragma once

#include <string>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "game/board/ElementPosition.h"
#include "game/board/PebblorBehavior.h"
#include "game/board/TileEffect.h"

namespace board {

/// Template JSON (type "LinkedTileEffect"): {"effectType": 4, "linkSpriteRenderer": "<child>",
/// "pickUpParticle": "<child node with a Particle>"}. The first tile (`linkedTile`) hosts the node.
class LinkedTileEffect : public TileEffect {
public:
    static constexpr const char* TYPE_NAME = "LinkedTileEffect";
    static constexpr const char* RUBBER_SOUND = "rubberSound";
    static constexpr float LINK_GROW_DURATION = 0.3f;  ///< seconds, scaled
    static constexpr float RESTORE_RETRY_DELAY = 0.1f; ///< seconds, scaled

    LinkedTileEffect() { effectType = board::TileEffectType::Link; }

    void Init() override;
    /// On the first tile: picks a random neighbour on its layer and links it; without one the link goes.
    void OnCreated(PebblorBehavior& tile) override;
    /// Taking it off one tile takes it off the other.
    void OnDisabled(PebblorBehavior& tile) override;
    void Clear() override {}
    /// Completes a waiting pair in the dock instead of the released tile.
    [[nodiscard]] bool BeforeTileSubmitted() override;
    /// The tiles not yet submitted follow on the next tween update.
    void OnTileSubmitted() override;
    void OnSortingOrderChanged(int order) override;
    [[nodiscard]] bool IsClickAllowed() const override;
    [[nodiscard]] bool IsShuffleAllowed() const override { return false; }
    /// Empty without a partner, else the partner's grid position.
    [[nodiscard]] std::string GetEffectData() const override;
    /// Looks the partner up again in the live board list, retrying for a while.
    void SetEffectData(const std::string& data) override;
    /// Reads the effect's own data again and restores the partner from it.
    void ForceRestoreConnection();

    [[nodiscard]] PebblorBehavior* FirstTile() const { return m_firstTile.Get(); }
    [[nodiscard]] PebblorBehavior* SecondTile() const { return secondLinkedTile.Get(); }

    static bool Register();
    template <class V> void VisitFields(V& v) {
        v("effectType", effectType);
        v("linkSpriteRenderer", linkSpriteRenderer);
        v("pickUpParticle", pickUpParticle);
    }

    static constexpr int maxRetryCount = 10;
    static inline int particleHash = -1; ///< registry handle of pickUpParticle

    eng::Ref<eng::SpriteRenderer> linkSpriteRenderer; ///< drawn between the two tiles
    eng::Ref<eng::Node> pickUpParticle;               ///< burst on each tile when the pair is taken
    eng::Ref<PebblorBehavior> secondLinkedTile;       ///< the partner
    int retryCount = 0;                               ///< restore attempts so far

private:
    /// Turns the link sprite along the pair, places it between the faces and draws it above both.
    void PlaceLinkSprite(bool grow);
    void UpdateLinkSortingOrder();
    /// One lookup of the partner at m_restorePosition; schedules the next on a miss.
    void TryRestoreConnection();
    [[nodiscard]] bool ReadRestorePosition(const std::string& data, const char* errorPrefix);
    /// Submits the tile on the next tween update while the game is active and the tile is still on the board.
    static void SubmitLater(PebblorBehavior& tile);

    eng::Ref<PebblorBehavior> m_firstTile;
    ElementPosition m_restorePosition;
    std::string m_restoreData; ///< the last text given to SetEffectData
    eng::Vec3 m_linkScale = eng::Vec3::One();
    bool m_linkScaleKnown = false;
    eng::Tween m_growTween;
    eng::Tween m_retryCall;
};

} // namespace board
