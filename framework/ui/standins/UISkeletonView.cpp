/*
 * Tracks the playback state of named animations without drawing them. SetAnimation fills a slot in
 * m_tracks, UpdateSkeleton moves its time forward and reports endings through Complete, and the
 * queries read the slot back. The track number is the vector index, and a number outside the
 * vector reads as an empty track.
 */
#include "framework/ui/standins/UISkeletonView.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace BrineFramework {

void UISkeletonView::SetAnimation(int track, std::string_view animation, bool loop) {
    if (track < 0) {
        eng::Log::Warning("UISkeletonView: track " + std::to_string(track) + " refused");
        return;
    }
    if (static_cast<std::size_t>(track) >= m_tracks.size()) {
        // Setting track 3 first also creates tracks 0 to 2, which stay empty and are skipped by
        // UpdateSkeleton.
        m_tracks.resize(static_cast<std::size_t>(track) + 1);
    }
    // The whole slot is replaced, which also resets reverse and complete, so SetReverse has to be
    // called after SetAnimation.
    m_tracks[static_cast<std::size_t>(track)] = Track{std::string(animation), loop, 0.0f};
    ++m_starts;
}

void UISkeletonView::SetReverse(int track, bool reverse) {
    if (track >= 0 && static_cast<std::size_t>(track) < m_tracks.size()) {
        m_tracks[static_cast<std::size_t>(track)].reverse = reverse;
    }
}

void UISkeletonView::ClearTrack(int track) {
    if (track >= 0 && static_cast<std::size_t>(track) < m_tracks.size()) {
        // Emptied in place rather than erased, so the higher tracks keep their numbers.
        m_tracks[static_cast<std::size_t>(track)] = Track{};
    }
}

void UISkeletonView::UpdateSkeleton(float seconds) {
    // Holds copies of the names, because a listener that calls SetAnimation may overwrite or move
    // the strings in m_tracks.
    std::vector<std::pair<int, std::string>> ended;
    for (std::size_t i = 0; i < m_tracks.size(); ++i) {
        Track& t = m_tracks[i];
        if (t.animation.empty()) {
            continue;
        }
        t.time += seconds;
        if (!t.loop && !t.complete && t.time >= m_duration) {
            t.complete = true;
            ended.emplace_back(static_cast<int>(i), t.animation);
        }
    }
    // Raised after the walk: a listener may set the next animation.
    for (const auto& [track, name] : ended) {
        Complete.Invoke(track, name);
    }
}

const UISkeletonView::Track* UISkeletonView::Find(int track) const {
    return track >= 0 && static_cast<std::size_t>(track) < m_tracks.size() ? &m_tracks[static_cast<std::size_t>(track)]
                                                                           : nullptr;
}

std::string_view UISkeletonView::AnimationName(int track) const {
    const Track* t = Find(track);
    // The view points into the track's own string and must not be kept across a call that sets or
    // clears tracks.
    return t != nullptr ? std::string_view(t->animation) : std::string_view();
}

bool UISkeletonView::Loops(int track) const {
    const Track* t = Find(track);
    return t != nullptr && t->loop;
}

bool UISkeletonView::IsReverse(int track) const {
    const Track* t = Find(track);
    return t != nullptr && t->reverse;
}

float UISkeletonView::TrackTime(int track) const {
    const Track* t = Find(track);
    return t != nullptr ? t->time : 0.0f;
}

float UISkeletonView::Progress(int track) const {
    const Track* t = Find(track);
    if (t == nullptr || t->animation.empty()) {
        return 0.0f;
    }
    // With a duration of 0.6, a time of 0.15 gives 0.25, or 0.75 reversed. A duration of zero
    // counts as finished, which avoids the division.
    const float p = m_duration > 0.0f ? std::clamp(t->time / m_duration, 0.0f, 1.0f) : 1.0f;
    return t->reverse ? 1.0f - p : p;
}

} // namespace BrineFramework
