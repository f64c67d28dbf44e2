// The registry of the game-data modules, the feature switch, the start-scene flag, the time source and links.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "engine/core/Result.h"
#include "game/app/data/BaseData.h"

namespace app {

class LoginData;
class PlayerData;
class PayData;
class StoryBookData;
class LevelPassData;
class ShopData;
class ActivityData;
class RankData;
class GoldTreeActData;

/// Static; main thread only. The registry owns its modules from RegisterData until Clear.
class GameData {
public:
    GameData() = delete;

    /// Creates and registers the nine modules in their fixed order, each initialised as it is added.
    /// A module whose OnInit fails is logged and registration stops there with the reason; the modules
    /// this call added are removed again, so the registry is as it was.
    [[nodiscard]] static eng::Status RegisterData();
    /// Drops every typed property, runs OnClear then OnRemove of each module in registration order, and
    /// frees them.
    static void Clear();

    /// The module registered under exactly the type T; null when there is none.
    template <typename T> [[nodiscard]] static T* Get() {
        return static_cast<T*>(Find(std::type_index(typeid(T))));
    }

    [[nodiscard]] static app::PlayerData* Player() { return s_player; }
    [[nodiscard]] static app::PayData* Pay() { return s_pay; }
    [[nodiscard]] static app::StoryBookData* StoryBook() { return s_storyBook; }
    [[nodiscard]] static app::LevelPassData* LevelPass() { return s_levelPass; }
    [[nodiscard]] static app::ShopData* Shop() { return s_shop; }
    [[nodiscard]] static app::ActivityData* Activity() { return s_activity; }
    [[nodiscard]] static app::RankData* Rank() { return s_rank; }
    [[nodiscard]] static app::GoldTreeActData* GoldTreeActData() { return s_goldTreeActData; }

    /// The feature switch: while on, the gold-tree event counts as closed and the league board sends no
    /// request. On by default; MAHJONG_HIDE_NEW_FUNC=0 in the environment starts it off.
    [[nodiscard]] static bool BHideNewFunc();
    static void SetBHideNewFunc(bool hide);
    /// True once the start-up sequence registered the modules.
    [[nodiscard]] static bool BFromStartScene() { return s_bFromStartScene; }
    static void SetBFromStartScene(bool value) { s_bFromStartScene = value; }

    /// The device clock in Unix seconds.
    [[nodiscard]] static std::int64_t GetNowTime();
    /// Records the offset of a server time in Unix seconds.
    static void SetServerTime(std::int64_t t);
    /// The time of every time-limited feature, Unix seconds: the offset is dropped first, so this is
    /// the device clock.
    [[nodiscard]] static std::int64_t GetServerTime();
    [[nodiscard]] static std::int64_t DeltaTime() { return s_deltaTime; }

    /// Web links; the host (MAHJONG_WEB_HOST) and the store page (MAHJONG_APP_URL) are settings.
    [[nodiscard]] static std::string PrivacyUrl();
    [[nodiscard]] static std::string ServiceUrl();
    [[nodiscard]] static std::string AppUrl();

private:
    /// Registers one module: none is logged and refused; a type already present keeps the first module.
    /// Fails when the module's OnInit fails.
    [[nodiscard]] static eng::Result<BaseData*> AddData(std::unique_ptr<BaseData> data);
    template <typename T> [[nodiscard]] static eng::Status Register(T*& property);
    /// Removes the modules added after the first keep ones, with their properties.
    static void RollBack(std::size_t keep);
    [[nodiscard]] static BaseData* Find(std::type_index type);

    static inline app::PlayerData* s_player = nullptr;
    static inline app::PayData* s_pay = nullptr;
    static inline app::StoryBookData* s_storyBook = nullptr;
    static inline app::LevelPassData* s_levelPass = nullptr;
    static inline app::ShopData* s_shop = nullptr;
    static inline app::ActivityData* s_activity = nullptr;
    static inline app::RankData* s_rank = nullptr;
    static inline app::GoldTreeActData* s_goldTreeActData = nullptr;
    static inline bool s_bFromStartScene = false;
    static inline std::int64_t s_deltaTime = 0; ///< seconds, set by SetServerTime
};

} // namespace app
