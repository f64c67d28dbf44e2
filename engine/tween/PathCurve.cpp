/*
 * Turns a flat list of waypoint components into a curve that is walked at an even speed. Build
 * samples the curve and stores the running length at each sample; Evaluate looks a distance up in
 * that table, converts the hit to a segment and a position inside it, and lets Point interpolate
 * there. Build has to run again after a change to the points, the path type or the resolution,
 * because Evaluate works out the segment from the table index and the current samples per segment.
 */
#include "engine/tween/PathCurve.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/TweenRecord.h"

namespace eng::detail {
namespace {

int PointCount(const TweenRecord& r) { return r.count > 0 ? static_cast<int>(r.path.size()) / r.count : 0; }

// One sample measures a straight segment exactly; a curved one is approximated by chords, and a
// resolution below 1 counts as 1.
int SamplesPerSegment(const TweenRecord& r) {
    return r.pathType == PathType::Linear ? 1 : std::max(1, r.pathResolution);
}

/// Waypoint i, with mirrored points standing in before the first and after the last.
float Coord(const TweenRecord& r, int i, int c) {
    const int n = PointCount(r);
    if (i < 0) {
        // Reflects the second point through the first: values 2 and 5 give 2 * 2 - 5 = -1. This
        // reads a neighbour, so the path needs at least two points.
        return 2.0f * r.path[c] - r.path[r.count + c];
    }
    if (i >= n) {
        return 2.0f * r.path[(n - 1) * r.count + c] - r.path[(n - 2) * r.count + c];
    }
    return r.path[i * r.count + c];
}

} // namespace

void PathCurve::Point(const TweenRecord& r, int segment, float t, float* out) {
    for (int c = 0; c < r.count; ++c) {
        const float p1 = Coord(r, segment, c);
        const float p2 = Coord(r, segment + 1, c);
        if (r.pathType == PathType::Linear) {
            out[c] = p1 + (p2 - p1) * t;
            continue;
        }
        const float p0 = Coord(r, segment - 1, c);
        const float p3 = Coord(r, segment + 2, c);
        const float t2 = t * t;
        const float t3 = t2 * t;
        // Gives p1 at t = 0 and p2 at t = 1, so neighbouring segments meet exactly at the waypoint
        // they share.
        out[c] = 0.5f * (2.0f * p1 + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                         (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
    }
}

void PathCurve::Build(TweenRecord& r) {
    r.pathLengths.clear();
    const int segments = PointCount(r) - 1;
    // The table stays empty here, which Evaluate answers with the last point, or zeros when there
    // is none.
    if (segments < 1) {
        return;
    }
    const int samples = SamplesPerSegment(r);
    float prev[4] = {};
    float cur[4] = {};
    Point(r, 0, 0.0f, prev);
    // The leading zero makes entry i the distance at sample i, so the table holds segments *
    // samples + 1 entries.
    r.pathLengths.push_back(0.0f);
    float total = 0.0f;
    for (int s = 0; s < segments; ++s) {
        for (int k = 1; k <= samples; ++k) {
            Point(r, s, static_cast<float>(k) / static_cast<float>(samples), cur);
            float sq = 0.0f;
            for (int c = 0; c < r.count; ++c) {
                sq += (cur[c] - prev[c]) * (cur[c] - prev[c]);
                prev[c] = cur[c];
            }
            total += std::sqrt(sq);
            r.pathLengths.push_back(total);
        }
    }
}

void PathCurve::Evaluate(const TweenRecord& r, float fraction, float* out) {
    const int n = PointCount(r);
    if (n < 2 || r.pathLengths.size() < 2) {
        for (int c = 0; c < r.count; ++c) {
            out[c] = n > 0 ? r.path[(n - 1) * r.count + c] : 0.0f;
        }
        return;
    }
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    const float total = r.pathLengths.back();
    const int samples = SamplesPerSegment(r);
    const int last = static_cast<int>(r.pathLengths.size()) - 1;
    // A path without length has nothing to divide, and the full fraction skips the search so that
    // it lands on the last waypoint.
    if (total <= 0.0f || fraction >= 1.0f) {
        Point(r, n - 2, 1.0f, out);
        return;
    }
    const float distance = fraction * total;
    const auto it = std::upper_bound(r.pathLengths.begin(), r.pathLengths.end(), distance);
    // For a linear path with lengths 0, 3, 7 and fraction 0.5, the distance is 3.5 and i is 1;
    // within is 0.5 / 4 = 0.125, so the point lies 0.125 into segment 1.
    const int i = std::clamp(static_cast<int>(it - r.pathLengths.begin()) - 1, 0, last - 1);
    const float span = r.pathLengths[i + 1] - r.pathLengths[i];
    const float within = span > 0.0f ? (distance - r.pathLengths[i]) / span : 0.0f;
    const float sample = (static_cast<float>(i) + within) / static_cast<float>(samples);
    const int segment = std::min(static_cast<int>(sample), n - 2);
    Point(r, segment, sample - static_cast<float>(segment), out);
}

} // namespace eng::detail
