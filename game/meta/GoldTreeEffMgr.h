// The gold-tree flights: a small tree flies from a collected tile to the in-level counter, then bursts there.
#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Sequence.h"

namespace eng {
class Node;
}

namespace meta {

class GoldTreeEffMgr : public eng::Component {
public:
    static constexpr float START_PAUSE = 0.5f;   ///< seconds, scaled, before a flight moves
    static constexpr float SPEED = 1100.0f;      ///< layout units a second
    static constexpr float LONG_FLIGHT = 500.0f; ///< from this distance on a flight spins twice
    static constexpr float END_SCALE = 0.5f;
    static constexpr float BURST_SECONDS = 1.4f; ///< seconds, scaled
    static constexpr int FLIGHT = 1;             ///< pool type of the flying tree; any other is the burst

    /// The live manager, or none.
    [[nodiscard]] static GoldTreeEffMgr* instance();
    /// A flight from the tile's world position, when a manager exists.
    static void ExcuteMoveEff(const eng::Node& tile);
    /// The arrival burst alone, when a manager exists.
    static void ExcuteArriveEff();

    /// Seconds a flight of that distance takes after its pause; the degrees it spins.
    [[nodiscard]] static float FlightSeconds(float distance) { return distance / SPEED; }
    [[nodiscard]] static float SpinDegrees(float distance) { return distance < LONG_FLIGHT ? 360.0f : 720.0f; }

    /// A flight from a point of the manager's node space.
    void PlayMoveEff(eng::Vec3 start);
    void PlayArriveEff();
    /// The world position of a board object in the manager's node space.
    [[nodiscard]] eng::Vec3 LocalOfWorld(eng::Vec3 world) const;
    /// The counter's icon in the manager's node space.
    [[nodiscard]] eng::Vec3 DestinationLocal() const;
    [[nodiscard]] eng::Node* GetEffFromPool(int type);
    [[nodiscard]] int FlightsInAir() const { return m_inAir; }
    [[nodiscard]] std::size_t PooledFlights() const { return moveEffList.size(); }
    [[nodiscard]] std::size_t PooledBursts() const { return arriveEffList.size(); }

    template <class V> void VisitFields(V& v) {
        v("moveEffOri", moveEffOri);
        v("arriveEffOri", arriveEffOri);
        v("dstObj", dstObj);
    }
    static void Register();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Park(eng::Node* node, int type);

    eng::Ref<eng::Node> moveEffOri;
    eng::Ref<eng::Node> arriveEffOri;
    eng::Ref<eng::Node> dstObj;
    std::vector<eng::Ref<eng::Node>> moveEffList;
    std::vector<eng::Ref<eng::Node>> arriveEffList;
    eng::Connection m_tileHook;
    int m_inAir = 0;
    bool m_started = false;
};

} // namespace meta
