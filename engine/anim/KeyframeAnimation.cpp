/*
 * Plays named sprite clips on a node, one at a time. Play wraps the chosen clip in a track entry,
 * which becomes the current one and is also returned to the caller; Update advances it by the
 * frame's delta time, and CurrentSprite reads the frame to show from it. Starting another clip,
 * stopping or destroying the component finishes the entry. Clips are immutable and shared, so an
 * entry keeps its clip even after the component has replaced it.
 */
#include "engine/anim/KeyframeAnimation.h"

#include <algorithm>

#include "engine/anim/SkeletonData.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"

namespace eng {

namespace {

using Json = nlohmann::ordered_json;

// Fields that are absent keep their present value, as do the later ones when of the wrong type.
// Clips that fail to parse report the error and end the load before the other fields are read.
void LoadFields(KeyframeAnimation& a, const Json& json, LoadContext& ctx) {
    if (auto clips = json.find("clips"); clips != json.end()) {
        // The clips read as the animations of skeleton data do, with the same checks.
        auto data = SkeletonData::FromJson(Json{{"animations", *clips}});
        if (!data.ok()) {
            ctx.Fail(data.error());
            return;
        }
        for (const auto& clip : data.value()->animations()) {
            a.AddClip(*clip);
        }
    }
    if (auto it = json.find("defaultClip"); it != json.end() && it->is_string()) {
        a.SetDefaultClip(it->get<std::string>());
    }
    if (auto it = json.find("playAutomatically"); it != json.end() && it->is_boolean()) {
        a.SetPlayAutomatically(it->get<bool>());
    }
    if (auto it = json.find("still"); it != json.end() && it->is_string()) {
        a.SetStill(it->get<std::string>());
    }
}

} // namespace

bool KeyframeAnimation::Register() {
    return RegisterComponent<KeyframeAnimation>(TYPE_NAME, &LoadFields);
}

// The copy shares the immutable clips but not the current entry, so it starts with nothing
// playing.
KeyframeAnimation::KeyframeAnimation(const KeyframeAnimation& other)
    : Component(other), m_clips(other.m_clips), m_defaultClip(other.m_defaultClip), m_still(other.m_still),
      m_playAutomatically(other.m_playAutomatically) {}

void KeyframeAnimation::AddClip(AnimationClip clip) {
    // A clip of the same name is replaced, and the new one goes to the end. With clips a and b,
    // adding a again leaves b, a, so b becomes the default if none is set.
    std::erase_if(m_clips, [&](const auto& c) { return c->name == clip.name; });
    m_clips.push_back(std::make_shared<const AnimationClip>(std::move(clip)));
}

const std::string& KeyframeAnimation::defaultClip() const {
    // Gives the returned reference something lasting to point to when there are no clips.
    static const std::string none;
    if (!m_defaultClip.empty()) {
        return m_defaultClip;
    }
    return m_clips.empty() ? none : m_clips.front()->name;
}

std::shared_ptr<const AnimationClip> KeyframeAnimation::Find(std::string_view name) const {
    auto it = std::find_if(m_clips.begin(), m_clips.end(), [name](const auto& c) { return c->name == name; });
    return it != m_clips.end() ? *it : nullptr;
}

std::shared_ptr<TrackEntry> KeyframeAnimation::Play() {
    return Play(defaultClip());
}

std::shared_ptr<TrackEntry> KeyframeAnimation::Play(std::string_view name) {
    std::shared_ptr<const AnimationClip> clip = Find(name);
    if (clip == nullptr) {
        Log::Warning("KeyframeAnimation on " + (node() != nullptr ? node()->Path() : std::string("?")) + ": no clip '" +
                     std::string(name) + "'; it completes at once");
    }
    // Read before the clip is moved into the entry below, after which the pointer is empty.
    const bool loop = clip != nullptr && clip->loop;
    // The old entry is finished only after the new one is in place, so whatever Finish sets off
    // already finds the new entry as current.
    std::shared_ptr<TrackEntry> previous = std::move(m_current);
    m_current = std::make_shared<TrackEntry>(std::string(name), std::move(clip), loop);
    if (previous != nullptr) {
        previous->Finish();
    }
    return m_current;
}

void KeyframeAnimation::Stop() {
    // Moving the entry out clears the current one before Finish runs, so a second Stop does
    // nothing.
    if (std::shared_ptr<TrackEntry> entry = std::move(m_current)) {
        entry->Finish();
    }
}

bool KeyframeAnimation::isPlaying() const {
    // A completed entry stays current until the next Play or Stop, so completion has to be checked
    // as well as null.
    return m_current != nullptr && !m_current->IsComplete();
}

bool KeyframeAnimation::IsPlaying(std::string_view name) const {
    return isPlaying() && m_current->animationName() == name;
}

void KeyframeAnimation::Sample(float dt) {
    // The local copy keeps the entry alive through Advance, even if that leads to a Play or Stop
    // that drops the current one.
    if (std::shared_ptr<TrackEntry> entry = m_current) {
        entry->Advance(dt);
    }
}

// Falls back to the still sprite when nothing is current or the entry has no frame to give.
std::string KeyframeAnimation::CurrentSprite() const {
    if (m_current != nullptr) {
        if (const std::string* frame = m_current->CurrentFrame()) {
            return *frame;
        }
    }
    return m_still;
}

void KeyframeAnimation::OnEnable() {
    // Runs at each enabling and starts a new entry. Without clips it skips Play, which would only
    // log a warning.
    if (m_playAutomatically && !m_clips.empty()) {
        (void)Play();
    }
}

void KeyframeAnimation::Update() {
    Sample(Time::deltaTime());
}

void KeyframeAnimation::OnDestroy() {
    // Finishes the entry so that holders of the pointer returned by Play do not wait on a player
    // that is gone.
    Stop();
}

} // namespace eng
