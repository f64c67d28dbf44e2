// What the effects controller offers: mute, pause and volume for all effects, and five ways to play one.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Vector.h"

namespace eng {
class AudioClip;
class Node;
} // namespace eng

namespace BrineFramework {

// Declared only, which is enough for the pointers returned below; callers that use a handler
// include its header.
class AudioHandler;

// Default arguments of a virtual call come from the static type, so those below must stay equal to
// the ones in SFXController, or the same call would differ between interface and class.
class ISFXController {
public:
    virtual ~ISFXController() = default;
    [[nodiscard]] virtual bool IsMuted() const = 0;
    virtual void SetIsMuted(bool muted) = 0;
    [[nodiscard]] virtual bool IsPaused() const = 0;
    virtual void SetIsPaused(bool paused) = 0;
    [[nodiscard]] virtual float Volume() const = 0;
    virtual void SetVolume(float volume) = 0;
    virtual void Stop() = 0;
    virtual AudioHandler* Play(std::shared_ptr<eng::AudioClip> clip, std::string output = {}, float pitch = 1.0f,
                               bool autoRecycle = true) = 0;
    virtual AudioHandler* Play(std::shared_ptr<eng::AudioClip> clip, eng::Vec3 position, std::string output = {},
                               float pitch = 1.0f, bool autoRecycle = true) = 0;
    // A pitch needs an output before it: a float in third place does not convert to a string.
    virtual AudioHandler* Play(std::shared_ptr<eng::AudioClip> clip, eng::Node* followTarget, std::string output = {},
                               float pitch = 1.0f, bool autoRecycle = true) = 0;
    // Two floats after the position select this form, so Play(clip, position, 1.0f, 20.0f) sets
    // distances 1 and 20 and leaves the pitch at 1.
    virtual AudioHandler* Play(std::shared_ptr<eng::AudioClip> clip, eng::Vec3 position, float minDistance,
                               float maxDistance, std::string output = {}, float pitch = 1.0f,
                               bool autoRecycle = true) = 0;
    virtual AudioHandler* Play(std::shared_ptr<eng::AudioClip> clip, eng::Node* followTarget, float minDistance,
                               float maxDistance, std::string output = {}, float pitch = 1.0f,
                               bool autoRecycle = true) = 0;
};

} // namespace BrineFramework
