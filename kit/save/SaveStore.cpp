/*
 * Keeps save objects in slots keyed by name hash; a slot holds the stored container and, once the
 * object is requested, the live object too. Init reads the file into s_record and copies its
 * containers into s_slots. From then on the slots are the working state, and Flush rebuilds
 * s_record.saveObjects from them before a save. Save encodes the record on the calling thread and
 * passes only the finished bytes to the writer, so the background thread does not touch slots or
 * live objects. Save does nothing until Init has run.
 */
#include "kit/save/SaveStore.h"

#include <algorithm>
#include <exception>
#include <system_error>

#include "engine/core/DateTime.h"
#include "engine/data/Files.h"
#include "engine/data/Paths.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "kit/save/LogExcerpt.h"
#include "kit/save/SaveFileFormat.h"
#include "kit/save/SaveStoreHook.h"
#include "kit/save/SaveWriteQueue.h"

namespace kit {

namespace {

/// Larger files are not save files of this game; they are refused unread.
constexpr std::uintmax_t MAX_FILE_BYTES = std::uintmax_t{64} * 1024 * 1024;

// Built on first use; its destructor finishes a waiting write when the program's statics are
// destroyed.
SaveWriteQueue& Writer() {
    static SaveWriteQueue writer;
    return writer;
}

eng::Ref<eng::Node>& HookNode() {
    static eng::Ref<eng::Node> node;
    return node;
}

/// The file's record, or an empty one when there is none or it cannot be trusted.
SaveFileRecord ReadFile(const std::filesystem::path& path) {
    // The error_code overloads report a failure here instead of throwing; file_size sets ec
    // afresh, so the test below sees only its result.
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        return {};
    }
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    std::string reason;
    if (ec || size > MAX_FILE_BYTES) {
        reason = ec ? ec.message() : "the file is larger than any save";
    } else if (std::optional<std::string> bytes = eng::files::ReadAll(path)) {
        eng::Result<SaveFileRecord> decoded = SaveFileFormat::Decode(*bytes);
        if (decoded.ok()) {
            return std::move(decoded).value();
        }
        reason = decoded.error();
    } else {
        reason = "the file cannot be read"; // the failure itself is logged by ReadAll
    }
    // Kept beside the new file rather than overwritten by the next save.
    const std::filesystem::path aside = eng::files::SetAside(path);
    eng::Log::Error("[Save Controller]: the save file cannot be read (" + LogExcerpt(reason) + "); " +
                    (aside.empty() ? std::string("it will be replaced") : "set aside as " + aside.string()) +
                    "; starting from an empty save");
    return {};
}

} // namespace

void SaveStore::Init(float autosavePeriod, bool cleanStart) {
    if (s_loaded) {
        eng::Log::Warning("[Save Controller]: already initialized");
        return;
    }
    s_folder = eng::Paths::PersistentDataPath();
    s_autosavePeriod = autosavePeriod;
    CreateHook();
    s_record = cleanStart ? SaveFileRecord{} : ReadFile(FilePath());
    s_slots.clear();
    // Until Attach gives a slot its live object, Flush writes the slot's stored JSON back
    // unchanged, so objects that are not requested in this run keep their data.
    for (const SavedDataContainer& c : s_record.saveObjects) {
        s_slots.push_back(Slot{SavedDataContainer{c.hash, c.json, false}, nullptr});
    }
    s_record.currentTime = static_cast<float>(eng::Time::time());
    s_record.lastFlushTime = s_record.currentTime;
    // Set before onLoaded is raised, because GetSaveObject answers nullptr while this is false and
    // listeners may ask for their objects.
    s_loaded = true;
    eng::Log::Info(cleanStart ? "[Save Controller]: Created clear save!" : "[Save Controller]: Save is loaded!");
    onLoaded.Invoke();
}

// After Init the folder stays the one read then, so loading and later saves use the same path;
// before Init the current data folder is asked for.
std::filesystem::path SaveStore::FilePath() {
    return (s_folder.empty() ? eng::Paths::PersistentDataPath() : s_folder) / FILE_NAME;
}

// Asking has a side effect: it takes the writer's failure mark and turns it into s_saveRequired,
// so the next unforced save tries again after a failed background write.
bool SaveStore::IsSaveRequired() {
    if (Writer().TakeFailure()) {
        s_saveRequired = true;
    }
    return s_saveRequired;
}

// The node is kept across scene loads, and a hook that is still alive is reused, so there is one
// autosave timer.
void SaveStore::CreateHook() {
    if (HookNode().GetAlive() != nullptr) {
        return;
    }
    eng::Node* node = eng::Node::Create("[SaveStore]");
    node->AddComponent<SaveStoreHook>();
    eng::DontDestroyOnLoad(node);
    HookNode() = node;
}

// The pointer points into s_slots, so it holds only until a slot is added or the vector is
// cleared.
SaveStore::Slot* SaveStore::FindSlot(std::int32_t key) {
    auto it = std::find_if(s_slots.begin(), s_slots.end(), [key](const Slot& s) { return s.container.hash == key; });
    return it != s_slots.end() ? &*it : nullptr;
}

// Called by GetSaveObject when the key has no slot or its slot has no live object yet. The caller
// then casts the result back to T, so `fresh` must be the holder for that same type.
ISaveObject* SaveStore::Attach(Slot* slot, std::int32_t key, std::unique_ptr<detail::LiveSaveObject> fresh,
                               std::string_view name, ReadFn read) {
    if (slot == nullptr) {
        s_slots.push_back(Slot{SavedDataContainer{key, std::nullopt, true}, std::move(fresh)});
        // The live object sits on the heap behind the slot's unique_ptr, so this address stays
        // valid when s_slots grows and moves its slots.
        return &s_slots.back().live->Object();
    }
    std::string error;
    // A container saved without JSON skips the read, and the object keeps its defaults.
    if (slot->container.json && !read(*slot->container.json, *fresh, error)) {
        eng::Log::Error("[Save Controller]: save object '" + std::string(name) + "' cannot be read (" + LogExcerpt(error) +
                        "); it starts from its defaults");
    }
    slot->container.restored = true;
    slot->live = std::move(fresh);
    return &slot->live->Object();
}

// Turns the slots into the record that Encode writes. Slots with a live object get new JSON, the
// others pass on what was loaded, and slot order is kept.
void SaveStore::Flush() {
    s_record.saveObjects.clear();
    for (Slot& slot : s_slots) {
        if (slot.live != nullptr) {
            try {
                slot.live->Object().Flush();
            } catch (const std::exception& e) {
                // One object's exception does not stop the rest from being saved; its JSON is
                // still taken below from the state it was left in.
                eng::Log::Error(std::string("[Save Controller]: a save object's flush failed: ") + e.what());
            }
            if (slot.container.restored) {
                slot.container.json = slot.live->ToJsonText();
            }
        }
        s_record.saveObjects.push_back(slot.container);
    }
    // The current time is only set at load, so gameTime keeps the value it was loaded with.
    s_record.gameTime += std::max(0.0f, s_record.currentTime - s_record.lastFlushTime);
    s_record.lastFlushTime = s_record.currentTime;
    s_record.lastExitTicks = eng::DateTime::Now().Ticks();
}

void SaveStore::Save(bool forceSave, bool useThreads) {
    if (!s_loaded || (!forceSave && !IsSaveRequired())) {
        return;
    }
    Flush();
    std::string bytes = SaveFileFormat::Encode(s_record);
    // Cleared before the write, so a failure found during or after it can set the mark again.
    s_saveRequired = false;
    if (useThreads) {
        Writer().Submit(FilePath(), std::move(bytes));
    } else if (!Writer().WriteNow(FilePath(), std::move(bytes))) {
        // The failure is already known here, so the writer's own mark is taken too; otherwise
        // IsSaveRequired would report the same failure a second time.
        s_saveRequired = true;
        (void)Writer().TakeFailure();
    }
}

void SaveStore::WaitForWrites() {
    Writer().WaitIdle();
}

// The last save is written on the calling thread, so it has been tried before this returns; Stop
// then lets the background thread end.
void SaveStore::Shutdown() {
    if (IsSaveRequired()) {
        Save(false, false);
    }
    Writer().Stop();
}

void SaveStore::Reset() {
    // Stop joins the thread first, so a failure of the last write is already marked when
    // TakeFailure clears it and does not carry over into the next Init.
    Writer().Stop();
    (void)Writer().TakeFailure();
    if (eng::Node* node = HookNode().Get()) {
        eng::DestroyImmediate(node);
    }
    HookNode().Reset();
    s_loaded = false;
    s_saveRequired = false;
    s_autosavePeriod = 0.0f;
    s_folder.clear();
    s_record = {};
    s_slots.clear();
    onLoaded.Clear();
}

} // namespace kit
