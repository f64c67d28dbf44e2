// The pooled record behind every tween, sequence and delayed call (internal to the tween module).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/tween/Easing.h"
#include "engine/tween/TweenOptions.h"

namespace eng::detail {

enum class RecordState : std::uint8_t { Free = 0, Alive = 1, Killed = 2 };
enum class RecordKind : std::uint8_t { Tweener = 0, Sequence = 1, Callback = 2 };
enum class ValueMode : std::uint8_t { Plain = 0, Rotation = 1, Path = 2, Shake = 3 };

using Components = std::array<float, 4>;
using Getter = std::function<void(float*)>;
using Setter = std::function<void(const float*)>;

struct TweenRecord;

struct SequenceChild {
    TweenRecord* record = nullptr;
    double start = 0.0; ///< seconds into one loop of the sequence
};

struct TweenRecord {
    // Identity and lifetime.
    std::uint32_t index = 0;
    std::uint32_t generation = 1; ///< bumped when the record goes back to the pool
    std::uint32_t epoch = 0;      ///< bumped by every control call; a running update stops when it changes
    RecordState state = RecordState::Free;
    RecordKind kind = RecordKind::Tweener;
    TweenRecord* parent = nullptr; ///< the owning sequence of a nested record

    // Timing, in seconds of the record's clock.
    double delay = 0.0;
    double duration = 0.0; ///< one loop
    int loops = 1;         ///< INFINITE_LOOPS: without end
    LoopType loopType = LoopType::Restart;
    double position = 0.0; ///< since the start, delay included
    int loop = 0;          ///< the loop being played
    double cyclePos = 0.0; ///< sequences: where the children stand inside the loop
    bool unscaled = false;
    bool autoKill = true;
    bool playing = true;
    bool started = false;    ///< start values taken
    bool startFired = false; ///< OnStart has run
    bool rendered = false;   ///< a value was applied since the start
    bool complete = false;
    bool relative = false;
    bool from = false;

    Ease ease = Ease::OutQuad;
    float easeParam = -1.0f;
    float easePeriod = 0.0f;
    EaseFunction customEase;

    int intId = 0;
    bool hasIntId = false;
    std::string stringId;
    bool hasStringId = false;
    const void* target = nullptr;
    std::function<bool()> link;

    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;
    std::function<void()> callback; ///< delayed calls and sequence callbacks

    // Values, as float components.
    ValueMode mode = ValueMode::Plain;
    int count = 0;
    RotateMode rotateMode = RotateMode::Shortest;
    Components startValue{}, endValue{}, change{};
    Getter getter;
    Setter setter;

    PathType pathType = PathType::Linear;
    int pathResolution = 10;
    std::vector<float> path;        ///< the start then the waypoints, `count` floats each
    std::vector<float> pathLengths; ///< distance along the path at every sample

    Components shakeStrength{};
    int vibrato = 10;
    float randomness = 90.0f;
    bool fadeOut = true;
    bool snapping = false;
    std::uint32_t seed = 0;

    std::vector<SequenceChild> children; ///< ordered by start, then by insertion
    double lastStart = 0.0;              ///< where the last appended child starts (Join)

    [[nodiscard]] bool Infinite() const { return loops < 0; }
    [[nodiscard]] bool Nested() const { return parent != nullptr; }
    /// Delay plus every loop; infinity when endless.
    [[nodiscard]] double FullDuration() const;
    /// Back to a fresh record, keeping identity and the vectors' capacity.
    void Clear();
};

} // namespace eng::detail
