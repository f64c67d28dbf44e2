/*
 * Carries one load from start to outcome. A handle made done settles its completion source in the
 * constructor; otherwise callbacks queue up until Finish passes the contents to the shared
 * provider, runs them and then signals awaiting tasks. Release is separate from loading and works
 * through the provider's table.
 */
#include "framework/modules/resource/ResourceHandle.h"

#include <exception>
#include <utility>

#include "engine/core/Log.h"

namespace BrineFramework {
namespace {

// Contains a throwing callback, so Finish still runs the remaining ones and reaches its completion
// signal.
void RunGuarded(const ResourceHandle::Callback& callback, ResourceHandle& handle) {
    try {
        callback(handle);
    } catch (const std::exception& e) {
        eng::Log::Error("ResourceHandle: completion callback for " + handle.assetPath() + " threw: " + e.what());
    } catch (...) {
        eng::Log::Error("ResourceHandle: completion callback for " + handle.assetPath() + " threw");
    }
}

} // namespace

ResourceHandle::ResourceHandle(std::shared_ptr<detail::AssetProvider> provider, bool done)
    : m_provider(std::move(provider)), m_done(done) {
    if (done) {
        m_doneSource.TrySetResult();
    }
}

std::shared_ptr<Asset> ResourceHandle::AssetObject() const {
    return m_done && !m_released ? m_provider->asset : nullptr;
}

void ResourceHandle::Completed(Callback callback) {
    if (!callback) {
        return;
    }
    if (m_done) {
        RunGuarded(callback, *this);
        return;
    }
    m_callbacks.push_back(std::move(callback));
}

void ResourceHandle::Release() {
    if (m_released) {
        return;
    }
    m_released = true;
    // The link is weak: once the table is gone, releasing just marks the handle.
    if (auto table = m_provider->table.lock()) {
        table->Drop(*m_provider);
    }
}

void ResourceHandle::Finish(const eng::Result<std::string>& contents) {
    if (m_done) {
        return;
    }
    // The handle may be dropped by its own callbacks.
    const std::shared_ptr<ResourceHandle> keep = shared_from_this();
    m_provider->Finish(contents);
    if (!m_provider->asset) {
        eng::Log::Error("ResourceHandle: " + m_provider->error);
        if (auto table = m_provider->table.lock()) {
            table->Forget(*m_provider);
        }
    }
    // Set before the callbacks run: one that calls Completed again then runs at once, instead of
    // joining a list that is not read again.
    m_done = true;
    std::vector<Callback> callbacks;
    callbacks.swap(m_callbacks);
    for (const Callback& callback : callbacks) {
        RunGuarded(callback, *this);
    }
    m_doneSource.TrySetResult();
}

} // namespace BrineFramework
