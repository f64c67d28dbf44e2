// The save store: named save objects kept in memory and written together to the file "save" in the
// data folder, on request, on a period and when the app loses focus.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "kit/save/ISaveObject.h"
#include "kit/save/SaveFileRecord.h"
#include "kit/save/SaveNameHash.h"

namespace kit {

namespace detail {

/// A live save object of some record type, as the store holds it.
class LiveSaveObject {
public:
    virtual ~LiveSaveObject() = default;
    [[nodiscard]] virtual ISaveObject& Object() = 0;
    [[nodiscard]] virtual std::string ToJsonText() = 0;
    [[nodiscard]] virtual const std::type_info& Type() const = 0;
};

template <class T> class LiveSaveObjectOf final : public LiveSaveObject {
public:
    T value;
    ISaveObject& Object() override { return value; }
    std::string ToJsonText() override { return eng::json::ToJsonText(value); }
    const std::type_info& Type() const override { return typeid(T); }
};

} // namespace detail

/// Main thread only, except the file writes, which run on one background thread, one at a time.
class SaveStore {
public:
    static constexpr const char* FILE_NAME = "save";

    /// Starts the store once: clean start drops the file's contents (the file is replaced at the
    /// next save); otherwise the file is read. A period above 0 saves every that many seconds of
    /// scaled time when a save is required.
    static void Init(float autosavePeriod = 0.0f, bool cleanStart = false);
    [[nodiscard]] static bool IsLoaded() { return s_loaded; }
    [[nodiscard]] static std::filesystem::path FilePath();

    /// The live object under the name: built from its stored JSON on first request, or new.
    /// Repeated requests answer the same object. Nullptr (logged) before Init, or when the
    /// name's key already holds an object of another type.
    template <class T> [[nodiscard]] static T* GetSaveObject(std::string_view name);

    static void MarkAsSaveIsRequired() { s_saveRequired = true; }
    /// A save was asked for, or the last background write failed.
    [[nodiscard]] static bool IsSaveRequired();

    /// Writes every object when forced or required: on one background thread when useThreads,
    /// else before returning. The save-required mark is cleared; a failed write sets it again.
    static void Save(bool forceSave = false, bool useThreads = true);
    /// Blocks until every background write has reached the disk.
    static void WaitForWrites();
    /// Saves when required, waits for the writes and stops the writer (the app is quitting).
    static void Shutdown();

    /// The record as last loaded or flushed (tests, tools).
    [[nodiscard]] static const SaveFileRecord& Record() { return s_record; }
    [[nodiscard]] static float AutosavePeriod() { return s_autosavePeriod; }

    /// Raised once the store is loaded.
    static inline eng::Event<> onLoaded;

    /// Waits for the writes and forgets everything, the hook node included (tests).
    static void Reset();

private:
    struct Slot {
        SavedDataContainer container;
        std::unique_ptr<detail::LiveSaveObject> live;
    };

    static void Load();
    static void CreateHook();
    /// The first slot with the key, or nullptr.
    [[nodiscard]] static Slot* FindSlot(std::int32_t key);
    using ReadFn = bool (*)(std::string_view, detail::LiveSaveObject&, std::string&);
    /// Gives the slot (or a new one for the key) its live object, read from the slot's JSON.
    static ISaveObject* Attach(Slot* slot, std::int32_t key, std::unique_ptr<detail::LiveSaveObject> fresh,
                               std::string_view name, ReadFn read);
    static void Flush();

    static inline bool s_loaded = false;
    static inline bool s_saveRequired = false;
    static inline float s_autosavePeriod = 0.0f;
    static inline std::filesystem::path s_folder;
    static inline SaveFileRecord s_record;
    static inline std::vector<Slot> s_slots;
};

template <class T> T* SaveStore::GetSaveObject(std::string_view name) {
    static_assert(std::is_base_of_v<ISaveObject, T>, "save objects derive from kit::ISaveObject");
    if (!s_loaded) {
        eng::Log::Error("Save controller has not been initialized");
        return nullptr;
    }
    auto read = [](std::string_view text, detail::LiveSaveObject& live, std::string& error) {
        auto& typed = static_cast<detail::LiveSaveObjectOf<T>&>(live);
        eng::Status status = eng::json::FromJsonText(text, typed.value, eng::json::Mode::Lenient);
        if (!status.ok()) {
            error = status.error();
        }
        return status.ok();
    };
    const std::int32_t key = SaveNameHash(name);
    Slot* slot = FindSlot(key);
    if (slot != nullptr && slot->live != nullptr) {
        if (slot->live->Type() != typeid(T)) {
            eng::Log::Error("save object '" + std::string(name) + "' is held as another type");
            return nullptr;
        }
        return &static_cast<detail::LiveSaveObjectOf<T>&>(*slot->live).value;
    }
    return static_cast<T*>(Attach(slot, key, std::make_unique<detail::LiveSaveObjectOf<T>>(), name, read));
}

} // namespace kit
