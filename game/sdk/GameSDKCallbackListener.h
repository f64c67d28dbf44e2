// The native SDK's message listener: named receivers turning each message into one of its static events.
#pragma once

#include <string>
#include <string_view>

#include "engine/native/AtomicEvent.h"
#include "engine/scene/Component.h"
#include "game/sdk/GameSdkCallbacks.h"
#include "game/sdk/ListenerTable.h"

namespace Marrowlight::GameSDK {

class GameSDKCallbackListener;

/// A listener event: anyone subscribes and unsubscribes; only the listener raises it.
template <typename D>
class ListenerEvent;

template <typename... A>
class ListenerEvent<eng::Delegate<void(A...)>> {
public:
    using Handler = eng::Delegate<void(A...)>;
    void Add(const Handler& handler) { m_event.Add(handler); }
    void Remove(const Handler& handler) { m_event.Remove(handler); }
    ListenerEvent& operator+=(const Handler& handler) {
        Add(handler);
        return *this;
    }
    ListenerEvent& operator-=(const Handler& handler) {
        Remove(handler);
        return *this;
    }
    [[nodiscard]] std::size_t Count() const { return m_event.Count(); }
    [[nodiscard]] std::size_t CountOf(const Handler& handler) const { return m_event.CountOf(handler); }

private:
    friend class GameSDKCallbackListener;
    friend struct ListenerAccess;
    void Invoke(A... args) const { (void)m_event.Invoke(args...); }
    void Clear() { m_event.Clear(); }
    eng::native::AtomicEvent<A...> m_event;
};

/// Sits on one scene object ("GameSDKCallbackListener") that receives the native side's messages. All
/// of its state is static and lives for the whole run: events, chunk builders and the debug switch.
class GameSDKCallbackListener : public eng::Component {
public:
    /// The scene object name to which the native side addresses its messages.
    static constexpr const char* OBJECT_NAME = "GameSDKCallbackListener";
    static constexpr const char* END_MARKER = "_SEND_END_";

#define SDK_DECLARE_EVENT(name, signature) static inline ListenerEvent<signature> name;
    SDK_LISTENER_EVENTS(SDK_DECLARE_EVENT)
#undef SDK_DECLARE_EVENT
#define SDK_DECLARE_GROUP_EVENTS(K, M, B)                                                                       \
    static inline ListenerEvent<GameSdkStringParamVoidCallback> On##K##SuccessEvent;                            \
    static inline ListenerEvent<GameSdkIntParamVoidCallback> On##K##FailEvent;
    SDK_GROUP_KINDS(SDK_DECLARE_GROUP_EVENTS)
#undef SDK_DECLARE_GROUP_EVENTS

    /// Switches the information and warning lines on; nothing sets it at run time.
    static inline bool debugMode = false;

    /// Runs the receiver of that name with the payload; false when there is none.
    static bool Receive(std::string_view method, const std::string& payload);
    /// Every receiver name, in table order.
    [[nodiscard]] static const std::vector<std::string>& ReceiverNames();
    /// The text collected so far by the builder of a chunked kind (by builder name); tests read it.
    [[nodiscard]] static std::string BuilderText(std::string_view builderName);
    [[nodiscard]] static int BuilderCount();

    /// Registers the listener's object with the host delivery (done by Awake for a scene listener).
    static void RegisterWithHost();
    /// Clears every subscription and builder (tests and restarts).
    static void ResetStatics();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

} // namespace Marrowlight::GameSDK
