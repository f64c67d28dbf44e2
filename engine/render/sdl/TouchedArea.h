// The part of a target drawn since a mark, in whole pixels: where it may differ from a copy kept at the mark.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cmath>

namespace eng {

class TouchedArea {
public:
    /// From now on every draw is added: the target equals the copy outside the area.
    void Mark() {
        m_known = true;
        m_x0 = m_y0 = INT_MAX;
        m_x1 = m_y1 = INT_MIN;
    }
    /// The target may differ anywhere (a copy dropped, a new target).
    void Forget() { m_known = false; }
    [[nodiscard]] bool known() const { return m_known; }

    /// A draw's bounds in target pixels; one pixel more on each side for SDL's rounding and filtering.
    void Add(float minX, float minY, float maxX, float maxY) {
        m_x0 = std::min(m_x0, static_cast<int>(std::floor(minX)) - 1);
        m_y0 = std::min(m_y0, static_cast<int>(std::floor(minY)) - 1);
        m_x1 = std::max(m_x1, static_cast<int>(std::ceil(maxX)) + 1);
        m_y1 = std::max(m_y1, static_cast<int>(std::ceil(maxY)) + 1);
    }
    /// The area cut to a width x height target; w or h 0 when nothing was drawn there.
    [[nodiscard]] SDL_Rect Within(int width, int height) const {
        const int x0 = std::max(m_x0, 0);
        const int y0 = std::max(m_y0, 0);
        const int x1 = std::min(m_x1, width);
        const int y1 = std::min(m_y1, height);
        return x1 > x0 && y1 > y0 ? SDL_Rect{x0, y0, x1 - x0, y1 - y0} : SDL_Rect{0, 0, 0, 0};
    }

private:
    bool m_known = false;
    int m_x0 = INT_MAX;
    int m_y0 = INT_MAX;
    int m_x1 = INT_MIN;
    int m_y1 = INT_MIN;
};

} // namespace eng
