// Paths through waypoints, straight or Catmull-Rom, walked at an even speed (internal).
#pragma once

namespace eng::detail {

struct TweenRecord;

class PathCurve {
public:
    /// Measures the record's path (its start and waypoints) into its sample lengths.
    static void Build(TweenRecord& r);
    /// The point at the given fraction of the path's length (clamped to [0, 1]).
    static void Evaluate(const TweenRecord& r, float fraction, float* out);

private:
    static void Point(const TweenRecord& r, int segment, float t, float* out);
};

} // namespace eng::detail
