// UISpriteAnimation: steps an image through a list of sprites at a fixed rate, forward or backward.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace eng {
class Image;
}

namespace BrineFramework {

/// At most one step per frame, once more than 1 / FPS seconds of scaled time have gathered (the
/// excess is dropped). Without Loop it stops at either end, keeping the end frame.
class UISpriteAnimation : public eng::Component {
public:
    UISpriteAnimation() = default;
    UISpriteAnimation(const UISpriteAnimation& other);

    float FPS = 5.0f;
    std::vector<std::string> SpriteFrames; ///< sprite asset paths
    bool AutoPlay = false;
    bool Loop = false;

    [[nodiscard]] int FrameCount() const { return static_cast<int>(SpriteFrames.size()); }
    [[nodiscard]] bool IsPlaying() const { return m_isPlaying; }
    [[nodiscard]] bool Forward() const { return m_forward; }
    [[nodiscard]] int CurrentFrame() const { return mCurFrame; }

    void Play();
    void PlayReverse();
    void Pause();
    void Resume();
    /// Shows frame 0 and stops.
    void Stop();
    /// Shows frame 0 and plays forward.
    void Rewind();
    /// Shows SpriteFrames[index] at its native size; out of range is ignored with a log line.
    void SetSprite(int index);

    template <class V>
    void VisitFields(V& v) {
        v("FPS", FPS);
        v("SpriteFrames", SpriteFrames);
        v("AutoPlay", AutoPlay);
        v("Loop", Loop);
    }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    eng::Ref<eng::Image> mImageSource;
    int mCurFrame = 0;
    float mDelta = 0.0f;
    bool m_isPlaying = false;
    bool m_forward = true;
};

} // namespace BrineFramework
