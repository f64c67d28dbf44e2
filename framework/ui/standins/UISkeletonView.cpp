// UISkeletonView: the animation clock of the skeletal-animation stand-in.
#include "framework/ui/standins/UISkeletonView.h"

#include <algorithm>

#include "engine/time/Time.h"

namespace BrineFramework {

void UISkeletonView::SetAnimation(int /*track*/, const std::string& name, bool loop) {
    m_name = name;
    m_loop = loop;
    m_reverse = false;
    m_elapsed = 0.0f;
    m_complete = false;
}

float UISkeletonView::Progress() const {
    const float t = m_duration > 0.0f ? std::clamp(m_elapsed / m_duration, 0.0f, 1.0f) : 1.0f;
    return m_reverse ? 1.0f - t : t;
}

void UISkeletonView::Update() {
    if (m_complete || m_name.empty()) {
        return;
    }
    m_elapsed += eng::Time::deltaTime();
    if (m_loop) {
        if (m_duration > 0.0f && m_elapsed >= m_duration) {
            m_elapsed -= m_duration * static_cast<float>(static_cast<int>(m_elapsed / m_duration));
        }
        return;
    }
    if (m_elapsed >= m_duration) {
        m_elapsed = m_duration;
        m_complete = true;
        const std::string name = m_name; // a listener may start the next animation
        Complete.Invoke(name);
    }
}

} // namespace BrineFramework
