// An animation clip of the stand-in animation system: a name, a length and the sprites it shows.
#pragma once

#include <string>
#include <vector>

namespace eng {

/// Frames are sprite names shown for equal shares of the duration; a clip without frames shows the
/// still frame of its owner.
struct AnimationClip {
    std::string name;
    float duration = 0.0f; ///< seconds at time scale 1
    bool loop = false;     ///< the default of keyframe players; skeletal tracks choose per play
    std::vector<std::string> frames;
};

} // namespace eng
