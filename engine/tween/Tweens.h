// The tween manager: creates tweens, sequences and delayed calls, updates them once a frame and
// kills them by id, target or all at once.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenOptions.h"
#include "engine/tween/TweenValue.h"

namespace eng {

namespace detail {
struct TweenRecord;
enum class RecordKind : std::uint8_t;
enum class ValueMode : std::uint8_t;
} // namespace detail

/// Main thread only. Tweens made before an Update are first updated by it; tweens made during an
/// Update (in a callback) start with the next one. Killed tweens go back to a pool at the end of
/// the next Update, so steady play allocates nothing.
class Tweens {
public:
    Tweens();
    ~Tweens();
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    /// The instance the frame loop updates in its tween phase.
    [[nodiscard]] static Tweens& Main();

    /// Advances every tween by the delta of its clock. Called once a frame.
    void Update(float scaledDt, float unscaledDt);

    /// Tweens the getter's value to `endValue` over `duration` seconds, through the setter.
    template <typename G, typename S>
    Tween To(G getter, S setter, const TweenValueOf<G>& endValue, float duration);
    /// Tweens from `fromValue` (applied at once; an offset when relative) to the current value.
    template <typename G, typename S>
    Tween From(G getter, S setter, const TweenValueOf<G>& fromValue, float duration, bool relative = false);
    /// Tweens angles in degrees, the short way or the raw way past 360.
    template <typename G, typename S>
    Tween Rotate(G getter, S setter, const TweenValueOf<G>& endAngles, float duration,
                 RotateMode mode = RotateMode::Shortest);
    /// Moves from the current value through the waypoints at an even speed; `resolution` is the
    /// number of samples per segment of a curved path.
    template <typename G, typename S>
    Tween Path(G getter, S setter, const std::vector<TweenValueOf<G>>& waypoints, float duration,
               PathType type = PathType::Linear, int resolution = 10);
    /// Shakes around the current value by up to `strength` per component, ending where it began.
    template <typename G, typename S>
    Tween Shake(G getter, S setter, float duration, const TweenValueOf<G>& strength, const ShakeOptions& options = {});

    /// Runs `callback` after `seconds` (on the next update at the earliest, never inside this call).
    Tween DelayedCall(float seconds, std::function<void()> callback, bool unscaled = false);
    [[nodiscard]] Sequence NewSequence();

    /// Each kill answers the number of tweens killed; completion runs only when `complete`.
    int KillAll(bool complete = false);
    int Kill(int id, bool complete = false);
    int Kill(std::string_view id, bool complete = false);
    int Kill(const char* id, bool complete = false) { return Kill(std::string_view(id), complete); }
    int KillTarget(const void* target, bool complete = false);

    /// Whether a live, unfinished top-level tween carries the id or target.
    [[nodiscard]] bool IsTweening(int id) const;
    [[nodiscard]] bool IsTweening(std::string_view id) const;
    [[nodiscard]] bool IsTweening(const char* id) const { return IsTweening(std::string_view(id)); }
    [[nodiscard]] bool IsTweening(const void* target) const;

    /// Live top-level tweens, sequences and delayed calls (nested ones count with their sequence).
    [[nodiscard]] int ActiveCount() const { return m_alive; }
    /// Records made so far, in use or pooled.
    [[nodiscard]] std::size_t PoolSize() const { return m_records.size(); }
    [[nodiscard]] bool IsUpdating() const { return m_updating; }

    /// The ease of tweens made from now on (sequences stay Linear). OutQuad unless set.
    void SetDefaultEase(Ease ease) { m_defaultEase = ease; }
    [[nodiscard]] Ease DefaultEase() const { return m_defaultEase; }

    /// Drops every tween without any callback and restores the defaults: for tests.
    void Reset();

private:
    friend class TweenHandle;
    friend class Tween;
    friend class Sequence;
    using Getter = std::function<void(float*)>;
    using Setter = std::function<void(const float*)>;

    template <typename G, typename S>
    static std::pair<Getter, Setter> Accessors(G getter, S setter);

    Tween MakeTweener(int count, Getter getter, Setter setter, const float* end, float duration);
    void MakeFrom(const Tween& tween, bool relative);
    void MakeRotation(const Tween& tween, RotateMode mode);
    void MakePath(const Tween& tween, const float* points, std::size_t pointCount, PathType type, int resolution);
    void MakeShake(const Tween& tween, const float* strength, const ShakeOptions& options);

    detail::TweenRecord& Acquire(detail::RecordKind kind);
    [[nodiscard]] detail::TweenRecord* Resolve(std::uint32_t index, std::uint32_t generation) const;
    [[nodiscard]] Tween HandleOf(const detail::TweenRecord& r);
    void Adopt(detail::TweenRecord& sequence, detail::TweenRecord& child);

    void Step(detail::TweenRecord& r, float dt);
    void KillRecord(detail::TweenRecord& r, bool complete);
    void CompleteRecord(detail::TweenRecord& r);
    void GotoRecord(detail::TweenRecord& r, float seconds, bool andPlay);
    void RestartRecord(detail::TweenRecord& r, bool includeDelay, bool play);
    void MarkKilled(detail::TweenRecord& r);
    void Recycle(detail::TweenRecord& r);
    void MergePending();
    void Compact();
    template <typename Match>
    int KillWhere(Match match, bool complete);
    template <typename Match>
    [[nodiscard]] bool AnyTweening(Match match) const;

    std::vector<std::unique_ptr<detail::TweenRecord>> m_records;
    std::vector<std::uint32_t> m_free;
    std::vector<std::uint32_t> m_active;  ///< top-level records being updated
    std::vector<std::uint32_t> m_pending; ///< made since the last update began
    int m_alive = 0;
    bool m_updating = false;
    Ease m_defaultEase = Ease::OutQuad;
    std::uint32_t m_nextSeed = 1;
};

template <typename G, typename S>
std::pair<Tweens::Getter, Tweens::Setter> Tweens::Accessors(G getter, S setter) {
    using T = TweenValueOf<G>;
    static_assert(Tweenable<T>, "no TweenValueTraits for this value type");
    using Traits = TweenValueTraits<T>;
    Getter get = [g = std::move(getter)](float* out) mutable { Traits::ToFloats(g(), out); };
    Setter set = [s = std::move(setter)](const float* in) mutable { s(Traits::FromFloats(in)); };
    return {std::move(get), std::move(set)};
}

template <typename G, typename S>
Tween Tweens::To(G getter, S setter, const TweenValueOf<G>& endValue, float duration) {
    using Traits = TweenValueTraits<TweenValueOf<G>>;
    float end[4] = {};
    Traits::ToFloats(endValue, end);
    auto [get, set] = Accessors(std::move(getter), std::move(setter));
    return MakeTweener(Traits::Count, std::move(get), std::move(set), end, duration);
}

template <typename G, typename S>
Tween Tweens::From(G getter, S setter, const TweenValueOf<G>& fromValue, float duration, bool relative) {
    Tween t = To(std::move(getter), std::move(setter), fromValue, duration);
    MakeFrom(t, relative);
    return t;
}

template <typename G, typename S>
Tween Tweens::Rotate(G getter, S setter, const TweenValueOf<G>& endAngles, float duration, RotateMode mode) {
    Tween t = To(std::move(getter), std::move(setter), endAngles, duration);
    MakeRotation(t, mode);
    return t;
}

template <typename G, typename S>
Tween Tweens::Path(G getter, S setter, const std::vector<TweenValueOf<G>>& waypoints, float duration, PathType type,
                   int resolution) {
    using Traits = TweenValueTraits<TweenValueOf<G>>;
    std::vector<float> points(waypoints.size() * Traits::Count);
    for (std::size_t i = 0; i < waypoints.size(); ++i) {
        Traits::ToFloats(waypoints[i], points.data() + i * Traits::Count);
    }
    Tween t = To(std::move(getter), std::move(setter), waypoints.empty() ? TweenValueOf<G>{} : waypoints.back(),
                 duration);
    MakePath(t, points.data(), waypoints.size(), type, resolution);
    return t;
}

template <typename G, typename S>
Tween Tweens::Shake(G getter, S setter, float duration, const TweenValueOf<G>& strength, const ShakeOptions& options) {
    using Traits = TweenValueTraits<TweenValueOf<G>>;
    float s[4] = {};
    Traits::ToFloats(strength, s);
    Tween t = To(std::move(getter), std::move(setter), TweenValueOf<G>{}, duration);
    MakeShake(t, s, options);
    return t;
}

} // namespace eng
