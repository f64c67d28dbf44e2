// The handle of an asynchronous asset load, completed by Assets::Tick on a later frame.
#pragma once

#include "engine/core/Result.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {

/// Main thread only. Completion never happens inside the call that started the load, nor
/// inside the call that adds a callback: callbacks run from Assets::Tick.
class AssetRequest : public std::enable_shared_from_this<AssetRequest> {
public:
    using Callback = std::function<void(const AssetRequest&)>;
    enum class Kind : int { Text = 0, Bytes = 1 };

    AssetRequest(std::string assetPath, Kind kind) : m_assetPath(std::move(assetPath)), m_kind(kind) {}

    [[nodiscard]] const std::string& assetPath() const { return m_assetPath; }
    [[nodiscard]] Kind kind() const { return m_kind; }
    [[nodiscard]] bool IsDone() const { return m_result.has_value(); }
    /// 0 while pending, 1 once done.
    [[nodiscard]] float progress() const { return IsDone() ? 1.0f : 0.0f; }
    /// The text or bytes, or why the load failed ("not done yet" while pending).
    [[nodiscard]] const Result<std::string>& result() const;

    /// Runs once the load is done, from a later Assets::Tick (also when it is done already).
    /// A callback that throws is logged; the others still run.
    void OnCompleted(Callback callback);
    /// No callback runs any more; the load itself may still finish.
    void Cancel() { m_cancelled = true; }
    [[nodiscard]] bool IsCancelled() const { return m_cancelled; }

private:
    friend class Assets;
    void RunCallbacks();

    std::string m_assetPath;
    Kind m_kind;
    std::optional<Result<std::string>> m_result;
    std::vector<Callback> m_callbacks;
    bool m_cancelled = false;
    bool m_queued = false; ///< in Assets' list for the next Tick
};

} // namespace eng
