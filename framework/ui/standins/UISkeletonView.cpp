#include "framework/ui/standins/UISkeletonView.h"

#include "engine/core/Log.h"

namespace BrineFramework {

void UISkeletonView::SetAnimation(int track, std::string_view animation, bool loop) {
    if (track < 0) {
        eng::Log::Warning("UISkeletonView: track " + std::to_string(track) + " refused");
        return;
    }
    if (static_cast<std::size_t>(track) >= m_tracks.size()) {
        m_tracks.resize(static_cast<std::size_t>(track) + 1);
    }
    m_tracks[static_cast<std::size_t>(track)] = Track{std::string(animation), loop, 0.0f};
    ++m_starts;
}

void UISkeletonView::ClearTrack(int track) {
    if (track >= 0 && static_cast<std::size_t>(track) < m_tracks.size()) {
        m_tracks[static_cast<std::size_t>(track)] = Track{};
    }
}

void UISkeletonView::UpdateSkeleton(float seconds) {
    for (Track& t : m_tracks) {
        if (!t.animation.empty()) {
            t.time += seconds;
        }
    }
}

const UISkeletonView::Track* UISkeletonView::Find(int track) const {
    return track >= 0 && static_cast<std::size_t>(track) < m_tracks.size() ? &m_tracks[static_cast<std::size_t>(track)]
                                                                            : nullptr;
}

std::string_view UISkeletonView::AnimationName(int track) const {
    const Track* t = Find(track);
    return t != nullptr ? std::string_view(t->animation) : std::string_view();
}

bool UISkeletonView::Loops(int track) const {
    const Track* t = Find(track);
    return t != nullptr && t->loop;
}

float UISkeletonView::TrackTime(int track) const {
    const Track* t = Find(track);
    return t != nullptr ? t->time : 0.0f;
}

} // namespace BrineFramework
