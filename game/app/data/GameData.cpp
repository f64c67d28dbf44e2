// The data-module registry: fixed registration order, exact-type lookups, clearing, time and links.
#include "game/app/data/GameData.h"

#include <cstdlib>
#include <exception>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/OrderedMap.h"
#include "framework/core/TypeName.h"
#include "game/app/data/ActivityData.h"
#include "game/app/data/GoldTreeActData.h"
#include "game/app/data/LevelPassData.h"
#include "game/app/data/LoginData.h"
#include "game/app/data/PayData.h"
#include "game/app/data/PlayerData.h"
#include "game/app/data/RankData.h"
#include "game/app/data/ShopData.h"
#include "game/app/data/StoryBookData.h"
#include "engine/core/StaticResets.h"

namespace app {

namespace {

constexpr const char* DEFAULT_WEB_HOST = "https://www.example.com";
constexpr const char* DEFAULT_APP_URL = "https://play.google.com/store/apps/details?id=com.example.mahjong";

using DataMap = eng::OrderedMap<std::type_index, std::unique_ptr<BaseData>>;

/// The type's name as logged, without this namespace ("ShopData").
std::string LoggedTypeName(std::type_index type) {
    std::string name = BrineFramework::FullTypeName(type);
    constexpr std::string_view PREFIX = "app::";
    return name.starts_with(PREFIX) ? name.substr(PREFIX.size()) : name;
}

// The map is created on first use, so it exists for whichever caller comes first, even during
// static initialisation.
DataMap& DataMaps() {
    static DataMap s_dataMaps;
    return s_dataMaps;
}

// An empty optional means that the flag has been neither read from the environment nor set.
std::optional<bool>& HideNewFunc() {
    static std::optional<bool> s_hide;
    return s_hide;
}

// A variable that is set but empty counts as unset and gives the fallback.
std::string Setting(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::string(value) : std::string(fallback);
}

} // namespace

// Registers a new T and points the typed property at the registered module. If a T is already
// present, AddData returns that one and the property points to it, while the new object is
// discarded.
template <typename T> eng::Status GameData::Register(T*& property) {
    eng::Result<BaseData*> added = AddData(std::make_unique<T>());
    if (!added.ok()) {
        property = nullptr;
        return eng::Status::Fail(added.error());
    }
    property = dynamic_cast<T*>(added.value());
    return eng::Status::Ok();
}

// Once a step fails, the later ones are skipped and the first error is carried to the end. The
// order matters to OnInit: a module can look up only those registered before it.
eng::Status GameData::RegisterData() {
    const std::size_t before = DataMaps().Size();
    LoginData* login = nullptr; // registered without a typed property
    eng::Status status = Register(login);
    status = status.ok() ? Register(s_player) : status;
    status = status.ok() ? Register(s_pay) : status;
    status = status.ok() ? Register(s_storyBook) : status;
    status = status.ok() ? Register(s_levelPass) : status;
    status = status.ok() ? Register(s_shop) : status;
    status = status.ok() ? Register(s_activity) : status;
    status = status.ok() ? Register(s_rank) : status;
    status = status.ok() ? Register(s_goldTreeActData) : status;
    if (!status.ok()) {
        // Modules that were present before this call stay registered.
        RollBack(before);
    }
    return status;
}

// Takes modules off the end of the map until keep remain, clears the properties that point at
// them, then runs their hooks. If the fourth module fails on an empty registry, the three before
// it are removed and their hooks run first to third.
void GameData::RollBack(std::size_t keep) {
    // The modules this registration added go again, so no caller finds a half-filled registry.
    std::vector<std::unique_ptr<BaseData>> added;
    while (DataMaps().Size() > keep) {
        auto& [type, module] = DataMaps().At(DataMaps().Size() - 1);
        // The key is copied because Erase destroys the entry that type refers to; the module is
        // moved out first so that it outlives the entry and its hooks can still run.
        const std::type_index key = type;
        added.push_back(std::move(module));
        (void)DataMaps().Erase(key);
    }
    // Compares addresses, so a property that points at a module kept from an earlier registration
    // is left alone.
    const auto forget = [&added](auto*& property) {
        for (const std::unique_ptr<BaseData>& module : added) {
            if (static_cast<const BaseData*>(property) == module.get()) {
                property = nullptr;
            }
        }
    };
    forget(s_player);
    forget(s_pay);
    forget(s_storyBook);
    forget(s_levelPass);
    forget(s_shop);
    forget(s_activity);
    forget(s_rank);
    forget(s_goldTreeActData);
    for (auto it = added.rbegin(); it != added.rend(); ++it) { // in registration order, as Clear does
        (*it)->OnClear();
        (*it)->OnRemove();
    }
}

// Takes ownership of the module and returns a non-owning pointer to the registered one. Null input
// is a success with a null value, so callers must check the value as well as the status.
eng::Result<BaseData*> GameData::AddData(std::unique_ptr<BaseData> data) {
    if (data == nullptr) {
        eng::Log::Info("Data is invalid.");
        return eng::Result<BaseData*>::Ok(nullptr);
    }
    // typeid on the dereferenced pointer gives the dynamic type, so modules are keyed by their
    // concrete class and a lookup by a base type does not find them.
    const std::type_index type(typeid(*data));
    // A duplicate is destroyed on return without its OnInit having run.
    if (std::unique_ptr<BaseData>* present = DataMaps().Find(type)) {
        eng::Log::Info("game data type '" + LoggedTypeName(type) + "' is already exist.");
        return eng::Result<BaseData*>::Ok(present->get());
    }
    try {
        // Runs before the module is stored, so a failing one never enters the map; its destruction
        // then drops the listeners it had already recorded. During OnInit the module cannot find
        // itself in the registry.
        data->OnInit();
    } catch (const std::exception& error) {
        const std::string reason =
            "game data type '" + LoggedTypeName(type) + "' failed to initialise: " + error.what();
        eng::Log::Error(reason);
        return eng::Result<BaseData*>::Fail(reason);
    }
    // Taken before the move, which empties data but leaves the module at the same address.
    BaseData* stored = data.get();
    (void)DataMaps().TryAdd(type, std::move(data));
    return eng::Result<BaseData*>::Ok(stored);
}

BaseData* GameData::Find(std::type_index type) {
    std::unique_ptr<BaseData>* found = DataMaps().Find(type);
    return found != nullptr ? found->get() : nullptr;
}

// Drops the typed properties before any hook runs, then calls the hooks in map order. The modules
// are destroyed only when the local map goes out of scope, after the last hook. Calling it on an
// empty registry does nothing harmful: the loop has no entries.
void GameData::Clear() {
    s_player = nullptr;
    s_pay = nullptr;
    s_storyBook = nullptr;
    s_levelPass = nullptr;
    s_shop = nullptr;
    s_activity = nullptr;
    s_rank = nullptr;
    s_goldTreeActData = nullptr;
    // Taken out first so that a hook that reaches the registry finds it already empty.
    DataMap modules = std::move(DataMaps());
    DataMaps().Clear();
    for (auto& [type, module] : modules) {
        module->OnClear();
        module->OnRemove();
    }
}

// Decides once and caches the answer: only the exact value 0 shows the new functions, and an unset
// variable hides them. Later changes to the environment have no effect, and Clear keeps the cached
// value.
bool GameData::BHideNewFunc() {
    std::optional<bool>& hide = HideNewFunc();
    if (!hide) {
        const char* value = std::getenv("MAHJONG_HIDE_NEW_FUNC");
        hide = value == nullptr || std::string(value) != "0";
    }
    return *hide;
}

// Overrides the environment; if called before the first query, the variable is not read at all.
void GameData::SetBHideNewFunc(bool hide) {
    HideNewFunc() = hide;
}

std::int64_t GameData::GetNowTime() {
    return eng::DateTime::UtcNow().ToUnixSeconds();
}

void GameData::SetServerTime(std::int64_t t) {
    s_deltaTime = GetNowTime() - t;
}

std::int64_t GameData::GetServerTime() {
    s_deltaTime = 0;
    return GetNowTime() + s_deltaTime;
}

// The path brings its own leading slash, so the configured host must include the scheme and end
// without a slash.
std::string GameData::PrivacyUrl() {
    return Setting("MAHJONG_WEB_HOST", DEFAULT_WEB_HOST) + "/privacy-policy.html";
}

std::string GameData::ServiceUrl() {
    return Setting("MAHJONG_WEB_HOST", DEFAULT_WEB_HOST) + "/terms-of-service.html";
}

// The variable replaces the whole address, not just the host as in the two methods above.
std::string GameData::AppUrl() {
    return Setting("MAHJONG_APP_URL", DEFAULT_APP_URL);
}

namespace {
// This entry carries a pointer to Clear and is built during static initialisation, before any
// module has to be registered.
const eng::StaticResetEntry s_staticReset("GameData", &GameData::Clear, eng::StaticResets::Layer::Game);
} // namespace

} // namespace app
