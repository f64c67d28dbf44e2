// One holder's share of a loaded asset: the asset, the load's outcome, completion callbacks, release.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "engine/task/TaskCompletionSource.h"
#include "framework/modules/resource/AssetProvider.h"

namespace BrineFramework {

/// Main thread only. Every load gives a new handle; handles of one path and type share one asset,
/// which the loader unloads when the last of them is released. A handle that is dropped without
/// Release keeps its share for the run. An asynchronous load ends on a later frame (Assets::Tick);
/// a synchronous one is done when it is handed out.
class ResourceHandle : public std::enable_shared_from_this<ResourceHandle> {
public:
    using Callback = std::function<void(ResourceHandle&)>;

    /// Made by the loader: done at once, or done later through Finish.
    ResourceHandle(std::shared_ptr<detail::AssetProvider> provider, bool done);
    ResourceHandle(const ResourceHandle&) = delete;
    ResourceHandle& operator=(const ResourceHandle&) = delete;

    [[nodiscard]] const std::string& assetPath() const { return m_provider->assetPath; }
    [[nodiscard]] AssetType assetType() const { return m_provider->type; }
    [[nodiscard]] bool IsDone() const { return m_done; }
    /// Not released yet.
    [[nodiscard]] bool IsValid() const { return !m_released; }
    /// Done with an asset.
    [[nodiscard]] bool Succeeded() const { return m_done && m_provider->asset != nullptr; }
    /// Why the load failed; empty while loading or after a success.
    [[nodiscard]] const std::string& error() const { return m_provider->error; }

    /// The loaded object; null while loading, after a failure and once released.
    [[nodiscard]] std::shared_ptr<Asset> AssetObject() const;
    /// The loaded object when it is a T (a subclass counts), else null.
    template <class T> [[nodiscard]] std::shared_ptr<T> GetAssetObject() const {
        return std::dynamic_pointer_cast<T>(AssetObject());
    }

    /// Runs when the load ends, at once when it has ended. A callback that throws is logged.
    void Completed(Callback callback);
    /// This holder's share ends; later calls do nothing.
    void Release();

    /// `co_await handle` in a task continues once the load has ended (at once when it has).
    [[nodiscard]] auto operator co_await() const { return m_doneSource.operator co_await(); }

    /// The loader ends an asynchronous load with the file's contents (or why it could not be read).
    void Finish(const eng::Result<std::string>& contents);

private:
    std::shared_ptr<detail::AssetProvider> m_provider;
    std::vector<Callback> m_callbacks;
    eng::TaskCompletionSource<void> m_doneSource;
    bool m_done = false;
    bool m_released = false;
};

} // namespace BrineFramework
