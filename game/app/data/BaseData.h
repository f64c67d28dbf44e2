// The base of the game-data modules: three hooks and the module's own registrations on the event bus.
#pragma once

#include <utility>
#include <vector>

#include "framework/core/EventHandler.h"

namespace app {

/// A module answers rule and lookup questions; the registry (GameData) owns it, calls OnInit when it
/// registers it and OnClear then OnRemove when it is cleared.
class BaseData {
public:
    virtual ~BaseData();
    BaseData(const BaseData&) = delete;
    BaseData& operator=(const BaseData&) = delete;

    /// May raise cfg::ConfigError when the tables the module reads are missing; the registry then
    /// leaves the module out.
    virtual void OnInit() = 0;
    virtual void OnReset() = 0;
    virtual void OnRemove() = 0;

    /// Removes every listener recorded through AddDataEvent from the event bus, in order.
    void OnClear();

    [[nodiscard]] const std::vector<int>& ListEventTypes() const { return listEventTypes; }

protected:
    BaseData();

    /// Adds the handler of one T to the bus under eventType; records it only when the bus accepts it
    /// (the bus refuses a handler already registered for that id).
    template <typename T, typename F> void AddDataEvent(int eventType, F&& handler) {
        AddDataEvent(eventType, BrineFramework::EventHandler::Of<T>(std::forward<F>(handler)));
    }
    template <typename C, typename T> void AddDataEvent(int eventType, C* target, void (C::*method)(T)) {
        AddDataEvent(eventType, BrineFramework::EventHandler(target, method));
    }
    void AddDataEvent(int eventType, const BrineFramework::EventHandler& handler);

private:
    void AddEvent(int eventType, const BrineFramework::EventHandler& handler);

    std::vector<int> listEventTypes;                      ///< ids of the recorded listeners
    std::vector<BrineFramework::EventHandler> listHandles; ///< entry i belongs to listEventTypes entry i
    bool isInit = false;
};

} // namespace app
