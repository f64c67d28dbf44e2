// The dock's encouragement: a challenge when the dock is nearly full with no triple in reach, and a praise when
// the player clears a triple after it. Behind a switch that is off unless something turns it on.
#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "framework/ui/standins/UISkeletonView.h"

namespace flow {

class EncouragePlayEffect : public eng::Component {
public:
    static constexpr float CHECK_DELAY = 0.1f;   ///< scaled seconds from a dock event to its check
    static constexpr float SHOW_SECONDS = 2.0f;  ///< scaled seconds an effect stays shown
    static constexpr float PRAISE_SPEED = 0.6f;
    static constexpr int MAX_FREE_SLOTS = 3;     ///< a challenge needs at most this many free dock slots
    static constexpr const char* CHALLENGE_ANIM = "GameOn_01";
    static constexpr const char* PRAISE_ANIM = "GodHands";
    static constexpr const char* PRAISE_TERM = "UI_BrilliantMove";
    static constexpr const char* CONTENT = "Assets/GameRes/Prefabs/Game/EncouragePlayEffect.json";

    template <class V> void VisitFields(V& v) {
        v("BOpenCheck", BOpenCheck);
        v("godHandEffect", godHandEffect);
        v("challengeEffect", challengeEffect);
        v("ghSkeleton", ghSkeleton);
        v("clgSkeleton", clgSkeleton);
        v("ghText", ghText);
    }
    static void Register();

    /// Some kind of the dock holds three or more tiles (a triple is being cleared).
    [[nodiscard]] static bool HasTriple(const std::vector<int>& dockKinds);
    /// Some dock kind, in order of first appearance, can still make a triple with the clickable board tiles.
    [[nodiscard]] static bool HasPossibleMatch(const std::vector<int>& dockKinds, const std::vector<int>& boardKinds);

    [[nodiscard]] bool CheckIfHasMatch() const;
    [[nodiscard]] bool CheckIfHasPossibleMatch() const;
    void CheckShowChallengeEffect();
    void CheckShowGodHandEffect();

    void SetBOpenCheck(bool on) { BOpenCheck = on; }
    [[nodiscard]] bool IsInChallenge() const { return m_isInChallenge; }
    [[nodiscard]] bool HasPendingMatch() const { return m_hasPendingMatch; }
    [[nodiscard]] float LastGodHandTime() const { return m_lastGodHandTime; }
    [[nodiscard]] float Delay() const { return delay; }

protected:
    /// A node that names no effects takes them from its content asset.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnElementAdded();
    void OnMatchCombined();
    /// Runs fn on this component after seconds of scaled time, unless it is gone by then.
    template <class F> void After(float seconds, F fn);
    [[nodiscard]] bool PraiseCoolingDown() const;
    void Play(eng::Node* root, BrineFramework::UISkeletonView* view, const char* animation, float speed);

    bool BOpenCheck = false;
    eng::Ref<eng::Node> godHandEffect;
    eng::Ref<eng::Node> challengeEffect;
    eng::Ref<BrineFramework::UISkeletonView> ghSkeleton;
    eng::Ref<BrineFramework::UISkeletonView> clgSkeleton;
    eng::Ref<eng::Text> ghText;

    bool m_isInChallenge = false;
    bool m_hasPendingMatch = false;
    float m_lastGodHandTime = -1.0f; ///< scaled seconds since start-up of the last praise
    float delay = 25.0f;             ///< scaled seconds of quiet after a praise
    eng::Connection m_elementAdded;
    eng::Connection m_matchCombined;
};

} // namespace flow
