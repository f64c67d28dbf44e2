#include "engine/data/AssetRequest.h"

#include "engine/core/Log.h"
#include "engine/data/Assets.h"

#include <exception>
#include <utility>

namespace eng {

const Result<std::string>& AssetRequest::result() const {
    static const Result<std::string> notDone = Result<std::string>::Fail("not done yet");
    return m_result ? *m_result : notDone;
}

void AssetRequest::OnCompleted(Callback callback) {
    if (!callback) {
        return;
    }
    m_callbacks.push_back(std::move(callback));
    if (IsDone() && !m_queued) {
        Assets::Enqueue(shared_from_this());
    }
}

void AssetRequest::RunCallbacks() {
    std::vector<Callback> callbacks;
    callbacks.swap(m_callbacks);
    for (Callback& callback : callbacks) {
        if (m_cancelled) {
            return;
        }
        try {
            callback(*this);
        } catch (const std::exception& e) {
            Log::Error("Assets: completion callback for " + m_assetPath + " threw: " + e.what());
        } catch (...) {
            Log::Error("Assets: completion callback for " + m_assetPath + " threw");
        }
    }
}

} // namespace eng
