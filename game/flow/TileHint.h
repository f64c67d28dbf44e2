// The idle tile hint: markers and a pulse on up to three tiles that the level proposes.
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "game/board/PebblorBehavior.h"

namespace flow {

/// The in-level page's hint node; its children are the markers (effList), the first three of them used.
class TileHint : public eng::Component {
public:
    static constexpr int MARKERS = 3;
    static constexpr int STAGE_EVENT = 12;

    template <class V> void VisitFields(V&) {}
    static void Register();

    /// Lights the level's hint tiles: every one pulses, the first three get a marker; true when any was shown.
    bool ShowEff();
    /// Stops every pulse and puts the markers back, hidden.
    void HideEff();

    /// The level flow's calls: on the live hint node, or (with none in the scene) the pulses alone.
    static bool ShowCurrent();
    static void HideCurrent();
    [[nodiscard]] static bool IsShown() { return s_shown; }
    static void ResetStatics();

    [[nodiscard]] const std::vector<eng::Ref<eng::Node>>& EffList() const { return effList; }
    [[nodiscard]] const std::vector<eng::Ref<board::PebblorBehavior>>& TargetList() const { return targetList; }

protected:
    void Awake() override;
    void Start() override { HideEff(); }
    void OnDestroy() override;

private:
    static void StopPulses(std::vector<eng::Ref<board::PebblorBehavior>>& tiles);
    /// The hint tiles, with the stage event sent, or none.
    static std::vector<board::PebblorBehavior*> RequestTiles();

    std::vector<eng::Ref<eng::Node>> effList;
    std::vector<eng::Ref<board::PebblorBehavior>> targetList;

    static inline eng::Ref<TileHint> s_current;
    static inline std::vector<eng::Ref<board::PebblorBehavior>> s_bareTargets; ///< pulsed with no hint node
    static inline bool s_shown = false;
};

} // namespace flow
