// The player-save manager: loads, autosaves and changes the player's record, and names every change.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/task/CancellationTokenSource.h"
#include "engine/task/Task.h"
#include "game/app/GPUserData.h"

namespace app {

/// A component on its own kept node "GPUserDataManager", created on first use. Main thread only. Every
/// mutating operation raises OnDataChanged with its change key, whether or not the value really changed.
/// The record is written whole to "Mahjong001.json" (atomically) at the first autosave check after a
/// change, and at once on pause, quit, reset and destruction; the preference key "Mahjong001" holds a
/// fallback copy when the file cannot be written.
class GPUserDataManager : public eng::Component {
public:
    static constexpr std::string_view LOCAL_STORAGE_KEY = "Mahjong001";
    static constexpr std::string_view SAVE_FILE_NAME = "Mahjong001.json";
    /// Larger files are no player record of this game: they are set aside unread.
    static constexpr std::uintmax_t MAX_SAVE_FILE_BYTES = std::uintmax_t{16} * 1024 * 1024;
    static constexpr std::string_view gameVersionKey = "gameVersionKey";
    static constexpr int maxLevelNum = 1100; ///< numbered levels; the endless sequence starts here
    static constexpr int ITEM_HINT = 1;
    static constexpr int ITEM_SHUFFLE = 2;
    static constexpr int ITEM_UNDO = 3;
    static constexpr int ITEM_COIN = 4; ///< award rows name coins by this item id

    /// The manager, created (and its save loaded) on first use.
    [[nodiscard]] static GPUserDataManager* Instance();
    /// The record of Instance().
    [[nodiscard]] static app::GPUserData& GPUserData();
    [[nodiscard]] app::GPUserData* UserData() { return _userData.get(); }
    [[nodiscard]] static bool HasInit();
    /// Whether the save file or the preference copy exists; false on any error.
    [[nodiscard]] static bool HasLocalData();
    [[nodiscard]] static std::filesystem::path GetSaveFilePath();
    [[nodiscard]] static std::string GetStorageKey() { return std::string(LOCAL_STORAGE_KEY); }

    /// Raised with the change key after each mutating operation; "reset" after ResetData, "" for BShopRed.
    eng::SyncEvent<const std::string&> OnDataChanged;
    /// Raised when a simulated upload completes.
    eng::SyncEvent<> OnDataSynced;

    // Persistence.
    /// Raises the version, then writes the whole record; a failed write stores the preference copy.
    void SaveData(bool forceImmediate);
    /// The newer of the save file and the preference copy; none when neither loads. An unreadable file is
    /// set aside; a copy newer than the file is written to the file at once.
    [[nodiscard]] std::unique_ptr<app::GPUserData> LoadDataFromLocal();
    void InitializeData();
    void StartAutoSave();
    void StopAutoSave();
    /// The simulated upload: after 0.5 s it clears the change marks it captured now.
    void SyncToServer();
    void ResetData();
    void InitializeDefaultData();
    void SyncDataFromServer(const app::GPUserData& svrData);
    [[nodiscard]] std::string GetFullDataJson() const;
    /// Pause notices: true saves at once.
    void OnAppPause(bool isPause);

    // Level progress.
    [[nodiscard]] int GetLevelNum() const;
    void SetLevelNum(int levelNum);
    void InceaseLevelNum();
    void IncreaseInfinitLevelNum();
    [[nodiscard]] int GetInfinitLevelNum() const;
    [[nodiscard]] bool GetBInfinitMode() const;
    /// The level index to load: the numbered level, or the endless sequence's level once they are done.
    [[nodiscard]] int GetFinalLevelNum() const;
    /// The endless sequence's level for a position (1 the first); the board installs it, so the save
    /// manager does not read the board. Without one, the position is its own level.
    static void SetEndlessLevelOf(int (*levelOf)(int position));
    [[nodiscard]] int GetShowLevelNum() const;
    [[nodiscard]] int GetPassLevelCnt() const;
    void RecordLevelEntry(int levelId);
    [[nodiscard]] int GetLevelPlayCount(int levelId) const;
    [[nodiscard]] std::vector<LevelPlayRecord>& GetAllLevelRecords();
    void ClearLevelRecord(int levelId);
    void ClearAllLevelRecords();
    [[nodiscard]] std::string GetLevelRecordsSummary() const;

    // Coins, power-ups and the no-ads flag. Rewards and spends go through Grants::Execute (Grants.h);
    // the methods below that add, use, buy or enable are its one-line forms. Negative amounts are
    // refused (logged, nothing changes; a use or a removal answers false).
    [[nodiscard]] int GetCoin() const;
    void SetCoin(int coin);
    void AddCoin(int coin);
    [[nodiscard]] bool DelCoin(int coin);
    /// Adds the coins after the given seconds of scaled time.
    void DelayAddCoin(int coin, float time);

    // Power-ups.
    [[nodiscard]] int GetHintItemCount() const;
    void SetHintItemCount(int count);
    void AddHintItem(int count);
    [[nodiscard]] bool UseHintItem(int count);
    void BuyHintItemDirectly(int price);
    [[nodiscard]] int GetShuffleItemCount() const;
    void SetShuffleItemCount(int count);
    void AddShuffleItem(int count);
    [[nodiscard]] bool UseShuffleItem(int count);
    void BuyShuffleItemDirectly(int price);
    [[nodiscard]] int GetUndoItemCount() const;
    void SetUndoItemCount(int count);
    void AddUndoItem(int count);
    [[nodiscard]] bool UseUndoItem(int count);
    void BuyUndoItemDirectly(int price);
    /// One unit of the power-up set by SetAdAddItemId.
    void AddItemByAd();
    void SetAdAddItemId(int id) { m_willAddItemId = id; }
    [[nodiscard]] int GetAdAddItemId() const { return m_willAddItemId; }
    /// An award item: 1 hint, 2 shuffle, 3 undo, any other id coins.
    void AddCommonItemData(int id, int value);
    [[nodiscard]] int GetItemNumberById(int id) const;
    void ResetAllItems();

    // Streaks, level pass, flags and identity.
    void IncrementWinCount();
    void IncrementFailCount();
    void IncrementLevelPassPoint(float addPoint);
    [[nodiscard]] float GetLevelPassPoint() const;
    void ResetLevelPassPoint();
    /// One stage on, held at the last stage of the level-pass table.
    void IncrementLevelPassStage();
    [[nodiscard]] bool GetBNoAd() const;
    void EnableNoAd();
    void SetTime(int time);
    void SetUserABState(int abState);
    void SetForceABState(int abState);
    [[nodiscard]] int GetUserABState() const { return 0; }
    void SetUID(std::string_view uid);
    [[nodiscard]] std::string GetUID() const;
    void CheckSetMediaSourceType();
    void AddVersion();
    [[nodiscard]] int GetVersion() const;
    [[nodiscard]] static std::string GetLocalGameVersion();
    /// Stores the app version of the settings asset under "gameVersionKey" and returns it; without loaded
    /// settings it logs an error, stores nothing and returns "".
    static std::string SaveLocalGameVersion();
    [[nodiscard]] bool BShopRed() const { return m_BShopRed; }
    void SetBShopRed(bool value);
    [[nodiscard]] std::string GetDataSummary() const;

protected:
    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    friend class Grants;
    void Raise(std::string_view key);
    /// SaveData that answers whether the file was written.
    bool SaveDataToFile(bool forceImmediate);
    void SaveFallbackCopy(const std::string& json);
    [[nodiscard]] static std::unique_ptr<app::GPUserData> ReadSaveFile(const std::filesystem::path& path);
    [[nodiscard]] static std::unique_ptr<app::GPUserData> ReadPreferenceCopy();
    eng::Task<void> AutoSaveAsync(eng::CancellationToken token);
    eng::Task<void> SimulateSyncAsync(app::GPUserData::ChangeMarks captured);
    eng::Task<void> DelayAddCoinAsync(int coin, float time);
    void OnSyncSuccess(const app::GPUserData::ChangeMarks& captured);
    void OnSyncFailed();

    std::unique_ptr<app::GPUserData> _userData;
    bool m_BShopRed = true;         ///< the shop button's red dot; memory only
    float _autoSaveInterval = 1.0f; ///< seconds of scaled time between autosave checks
    std::optional<eng::CancellationTokenSource> _autoSaveCts;
    int m_willAddItemId = 0; ///< power-up granted by the next rewarded ad: 1 hint, 2 shuffle, 3 undo
    bool m_pauseHookAdded = false;
    static inline int (*s_endlessLevelOf)(int) = nullptr;
};

} // namespace app
