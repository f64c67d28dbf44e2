// What the music controller offers: one track with its player's settings, pause and resume.
#pragma once

#include <memory>
#include <string>

namespace eng {
class AudioClip;
}

namespace BrineFramework {

// An abstract interface: each member but the destructor is pure virtual, so a class must override
// them all before it can be instantiated.
class IBGMController {
public:
    // Virtual, so that deleting an implementation through this interface runs its own destructor.
    virtual ~IBGMController() = default;
    [[nodiscard]] virtual float Volume() const = 0;
    virtual void SetVolume(float volume) = 0;
    [[nodiscard]] virtual int Priority() const = 0;
    virtual void SetPriority(int priority) = 0;
    [[nodiscard]] virtual float Pitch() const = 0;
    virtual void SetPitch(float pitch) = 0;
    [[nodiscard]] virtual bool IsMuted() const = 0;
    virtual void SetIsMuted(bool muted) = 0;
    [[nodiscard]] virtual bool IsPaused() const = 0;
    virtual void SetIsPaused(bool paused) = 0;
    [[nodiscard]] virtual bool IsPlaying() const = 0;
    [[nodiscard]] virtual bool IsLoop() const = 0;
    virtual void SetIsLoop(bool loop) = 0;
    [[nodiscard]] virtual float Progress() const = 0;
    [[nodiscard]] virtual float Time() const = 0;
    // Returned by reference, so an implementation must keep the string alive after the call; one
    // built inside the call would dangle.
    [[nodiscard]] virtual const std::string& Output() const = 0;
    virtual void SetOutput(std::string mixerGroup) = 0;
    // The shared pointer lets an implementation take part in owning the clip and keep it alive
    // while it plays.
    virtual void Play(std::shared_ptr<eng::AudioClip> clip) = 0;
    virtual void Pause() = 0;
    virtual void Unpause() = 0;
    virtual void Stop() = 0;
};

} // namespace BrineFramework
