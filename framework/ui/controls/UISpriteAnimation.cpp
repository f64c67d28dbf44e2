/*
 * Plays a list of sprites on the node's image by adding up frame time and stepping an index
 * forwards or backwards. Playback calls only change the index, direction and playing flag; Update
 * does the stepping, and at either end it wraps or stops depending on Loop.
 */
#include "framework/ui/controls/UISpriteAnimation.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"

namespace BrineFramework {

// Only the settings are copied; the copy finds its own image in Awake and takes no playback
// position.
UISpriteAnimation::UISpriteAnimation(const UISpriteAnimation& other)
    : eng::Component(other), FPS(other.FPS), SpriteFrames(other.SpriteFrames), AutoPlay(other.AutoPlay),
      Loop(other.Loop) {}

void UISpriteAnimation::Awake() { mImageSource = GetComponent<eng::Image>(); }

void UISpriteAnimation::Start() {
    m_isPlaying = AutoPlay;
    if (AutoPlay) {
        m_forward = true;
    }
}

void UISpriteAnimation::Update() {
    if (!m_isPlaying || FrameCount() == 0) {
        return;
    }
    mDelta += eng::Time::deltaTime();
    // At 10 FPS with updates of 0.04 s, the sum passes 0.1 on the third update, at 0.12.
    if (FPS <= 0.0f || mDelta <= 1.0f / FPS) {
        return;
    }
    // The remainder is dropped, so a long update advances one sprite at most and skips none.
    mDelta = 0.0f;
    mCurFrame += m_forward ? 1 : -1;
    // With four sprites, going forward from 3 gives 4, which becomes 0 when looping, or stays at 3
    // and stops.
    if (mCurFrame >= FrameCount()) {
        if (Loop) {
            mCurFrame = 0;
        } else {
            mCurFrame = FrameCount() - 1;
            m_isPlaying = false;
        }
    } else if (mCurFrame < 0) {
        if (Loop) {
            mCurFrame = FrameCount() - 1;
        } else {
            mCurFrame = 0;
            m_isPlaying = false;
        }
    }
    SetSprite(mCurFrame);
}

// Shows a sprite without moving the playback index, so a running animation carries on from its own
// position.
void UISpriteAnimation::SetSprite(int index) {
    if (index < 0 || index >= FrameCount()) {
        eng::Log::Warning("UISpriteAnimation on '" + node()->Path() + "': no frame " + std::to_string(index));
        return;
    }
    eng::Image* image = mImageSource.Get();
    if (image == nullptr) {
        return;
    }
    image->SetSprite(SpriteFrames[static_cast<std::size_t>(index)]);
    (void)image->SetNativeSize();
}

void UISpriteAnimation::Play() {
    m_isPlaying = true;
    m_forward = true;
}

// Continues backwards from the current sprite; from index 0 the next step wraps to the last one
// when looping, and otherwise stops.
void UISpriteAnimation::PlayReverse() {
    m_isPlaying = true;
    m_forward = false;
}

void UISpriteAnimation::Pause() { m_isPlaying = false; }

// Keeps the direction, unlike Play, so a paused reverse run goes on in reverse.
void UISpriteAnimation::Resume() {
    if (!m_isPlaying) {
        m_isPlaying = true;
    }
}

void UISpriteAnimation::Stop() {
    mCurFrame = 0;
    // An empty list is skipped here because SetSprite would log a warning for index 0.
    if (FrameCount() > 0) {
        SetSprite(mCurFrame);
    }
    m_isPlaying = false;
}

// Shows the first sprite as Stop does, but then keeps playing forwards.
void UISpriteAnimation::Rewind() {
    mCurFrame = 0;
    if (FrameCount() > 0) {
        SetSprite(mCurFrame);
    }
    m_isPlaying = true;
    m_forward = true;
}

} // namespace BrineFramework
