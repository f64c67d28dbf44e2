/*
 * Works out a record's total length and resets a record for reuse.
 */
#include "engine/tween/TweenRecord.h"

#include <limits>
#include <utility>

namespace eng::detail {

double TweenRecord::FullDuration() const {
    if (Infinite()) {
        return std::numeric_limits<double>::infinity();
    }
    // The delay counts once, before the first loop: delay 1, duration 2 and 3 loops give 7.
    return delay + duration * loops;
}

void TweenRecord::Clear() {
    const std::uint32_t keepIndex = index;
    const std::uint32_t keepGeneration = generation;
    const std::uint32_t keepEpoch = epoch;
    // Moved out first because assigning a fresh record would drop the buffers; they return below
    // and are emptied.
    std::vector<float> keepPath = std::move(path);
    std::vector<float> keepLengths = std::move(pathLengths);
    std::vector<SequenceChild> keepChildren = std::move(children);
    *this = TweenRecord{};
    index = keepIndex;
    generation = keepGeneration;
    epoch = keepEpoch;
    path = std::move(keepPath);
    path.clear();
    pathLengths = std::move(keepLengths);
    pathLengths.clear();
    children = std::move(keepChildren);
    children.clear();
}

} // namespace eng::detail
