// A task wait that ends once a predicate holds.
#pragma once

#include <functional>

#include "engine/task/CancellationToken.h"
#include "engine/task/PolledWait.h"

namespace eng {

/// The predicate is asked at each Tick from the next one on (never inside the call); the wait ends at the
/// first Tick it answers true. A predicate that throws, or an empty one, ends the wait with that error.
class WaitUntilAwaiter : public detail::CancellableWait {
public:
    WaitUntilAwaiter(std::function<bool()> predicate, CancellationToken token);
    bool IsDue() override;

private:
    std::function<bool()> m_predicate;
};

[[nodiscard]] WaitUntilAwaiter WaitUntil(std::function<bool()> predicate, CancellationToken token = {});

} // namespace eng
