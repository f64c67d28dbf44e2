// Coroutine frames kept alive by an owner (the scheduler or a task group) until they finish.
#pragma once

#include <cstddef>
#include <vector>

namespace eng::detail {

class PromiseBase;

/// Unordered; a frame knows its list and leaves it when it finishes or is destroyed.
class FrameList {
public:
    FrameList() = default;
    FrameList(const FrameList&) = delete;
    FrameList& operator=(const FrameList&) = delete;
    ~FrameList() { DestroyAll(); }

    void Add(PromiseBase& promise);
    void Remove(PromiseBase& promise) noexcept;
    /// Destroys every frame without resuming it, also frames added meanwhile.
    void DestroyAll() noexcept;
    /// Moves every frame to target.
    void MoveAllTo(FrameList& target);
    /// Moves to target each frame whose owner predicate answers false (or throws).
    void MoveDeadTo(FrameList& target);
    [[nodiscard]] std::size_t Count() const { return m_entries.size(); }

private:
    std::vector<PromiseBase*> m_entries;
};

} // namespace eng::detail
