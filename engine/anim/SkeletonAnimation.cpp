/*
 * Plays clips on numbered tracks and answers which sprite to draw for them. SetAnimation looks a
 * name up in the shared SkeletonData and puts a new TrackEntry in the track's slot, Update moves
 * the entries' clocks, and CurrentSprite reads their frames back. The setup-pose flag hides the
 * tracks until an update clears it. A play that leaves its slot is finished after the slot has
 * changed, so an End handler sees the new state.
 */
#include "engine/anim/SkeletonAnimation.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/data/ComponentFields.h"

namespace eng {

namespace {

// Tracks run from 0 to 15; the bound also limits how far SetAnimation can grow m_tracks.
constexpr int MAX_TRACKS = 16;

} // namespace

bool SkeletonAnimation::Register() {
    return RegisterWithFields<SkeletonAnimation>(TYPE_NAME);
}

// The tracks and the setup-pose flag are left out, so a copy starts with no entries and shows the
// still frame.
SkeletonAnimation::SkeletonAnimation(const SkeletonAnimation& other)
    : Component(other), m_data(other.m_data), m_dataPath(other.m_dataPath), m_skin(other.m_skin),
      m_startAnimation(other.m_startAnimation), m_startLoop(other.m_startLoop), m_timeScale(other.m_timeScale) {}

void SkeletonAnimation::OnFieldsLoaded() {
    if (m_dataPath.empty()) {
        return;
    }
    auto loaded = SkeletonData::Load(m_dataPath);
    if (loaded.ok()) {
        m_data = loaded.value();
    } else {
        Log::Error("SkeletonAnimation: " + loaded.error());
    }
}

void SkeletonAnimation::SetData(std::shared_ptr<const SkeletonData> data) {
    // Plays of the old data end first, while m_data still points at it for their End handlers.
    ClearTracks();
    m_data = std::move(data);
    m_setupPose = true;
}

void SkeletonAnimation::Awake() {
    if (!m_startAnimation.empty()) {
        (void)SetAnimation(0, m_startAnimation, m_startLoop);
    }
}

std::shared_ptr<TrackEntry> SkeletonAnimation::SetAnimation(int track, std::string_view name, bool loop) {
    if (track < 0 || track >= MAX_TRACKS) {
        Log::Error("SkeletonAnimation: no track " + std::to_string(track));
        // The caller still gets a working entry, but asking for track 16 replaces whatever plays
        // on track 0.
        track = 0;
    }
    std::shared_ptr<const AnimationClip> clip = m_data != nullptr ? m_data->FindAnimation(name) : nullptr;
    if (clip == nullptr) {
        Log::Warning("SkeletonAnimation on " + (node() != nullptr ? node()->Path() : std::string("?")) +
                     ": no animation '" + std::string(name) + "'; it completes at once");
    }
    auto entry = std::make_shared<TrackEntry>(std::string(name), std::move(clip), loop);
    if (static_cast<int>(m_tracks.size()) <= track) {
        m_tracks.resize(static_cast<std::size_t>(track) + 1);
    }
    // The new entry is in place before the old one fires End, so a handler that starts another
    // play here is not overwritten afterwards.
    std::shared_ptr<TrackEntry> previous = std::move(m_tracks[static_cast<std::size_t>(track)]);
    m_tracks[static_cast<std::size_t>(track)] = entry;
    if (previous != nullptr) {
        previous->Finish();
    }
    return entry;
}

std::shared_ptr<TrackEntry> SkeletonAnimation::GetCurrent(int track) const {
    return track >= 0 && track < static_cast<int>(m_tracks.size()) ? m_tracks[static_cast<std::size_t>(track)]
                                                                   : nullptr;
}

void SkeletonAnimation::ClearTrack(int track) {
    if (track < 0 || track >= static_cast<int>(m_tracks.size())) {
        return;
    }
    // Moving the pointer out empties the slot before End fires, so a play started by the handler
    // stays.
    std::shared_ptr<TrackEntry> entry = std::move(m_tracks[static_cast<std::size_t>(track)]);
    if (entry != nullptr) {
        entry->Finish();
    }
}

void SkeletonAnimation::ClearTracks() {
    for (int t = 0; t < static_cast<int>(m_tracks.size()); ++t) {
        ClearTrack(t);
    }
}

void SkeletonAnimation::Update(float dt) {
    m_setupPose = false;
    // Handlers may set or clear tracks; each entry is held while it advances.
    for (std::size_t t = 0; t < m_tracks.size(); ++t) {
        // Indexing survives a resize made by a handler; a track added above t is advanced in this
        // same pass.
        if (std::shared_ptr<TrackEntry> entry = m_tracks[t]) {
            entry->Advance(dt * m_timeScale);
        }
    }
}

void SkeletonAnimation::Update() {
    Update(Time::deltaTime());
}

void SkeletonAnimation::OnDestroy() {
    ClearTracks();
}

bool SkeletonAnimation::SetSkin(std::string_view name) {
    // Without data there is nothing to check against, so the name is accepted as given.
    if (m_data != nullptr && !m_data->HasSkin(name)) {
        Log::Warning("SkeletonAnimation: no skin '" + std::string(name) + "'");
        return false;
    }
    m_skin = std::string(name);
    return true;
}

std::string SkeletonAnimation::CurrentSprite() const {
    if (!m_setupPose) {
        // Higher tracks win, and entries without frames are passed over. A completed play keeps
        // its slot, so its last frame stays drawn until the track is replaced or cleared.
        for (auto it = m_tracks.rbegin(); it != m_tracks.rend(); ++it) {
            if (*it != nullptr) {
                if (const std::string* frame = (*it)->CurrentFrame()) {
                    return *frame;
                }
            }
        }
    }
    return m_data != nullptr ? m_data->setupFrame() : std::string();
}

} // namespace eng
