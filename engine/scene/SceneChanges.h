// A count of the edits to the scenes that can move or resize what the UI lays out.
#pragma once

#include <cstdint>
#include <utility>

namespace eng {

/// Bumped by every change to a node's placement, activity, parent, sibling order or components, and by the
/// UI's own layout inputs (rectangles, texts, images, layout settings, the measurer). The UI phase places
/// the UI again only after it moved. Main thread only.
class SceneChanges {
public:
    static void Note() { ++s_count; }
    [[nodiscard]] static std::uint64_t count() { return s_count; }

    /// field = value, noted when they differ.
    template <typename T, typename U> static void Assign(T& field, U&& value) {
        if (!(field == value)) {
            field = std::forward<U>(value);
            Note();
        }
    }

private:
    static inline std::uint64_t s_count = 1;
};

} // namespace eng
