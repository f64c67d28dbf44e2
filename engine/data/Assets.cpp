/*
 * Turns asset paths into files on disk and keeps the texts read from them in one process-wide
 * state. A synchronous load goes from the path check through the file search to the read, with a
 * two-step cache in front for texts. Asynchronous loads are queued as requests, and Tick later
 * sends them through the same Load, stores the result in the request and runs its callbacks. The
 * cache belongs to one assets root and is dropped when a lookup finds that the root has changed.
 */
#include "engine/data/Assets.h"

#include "engine/core/Log.h"
#include "engine/data/Files.h"
#include "engine/data/Paths.h"

#include <algorithm>
#include <system_error>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>
#include "engine/core/StaticResets.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// Each value in aliases is also a key in texts. Load looks texts up with at(), which throws on a
// missing key, so code that erases a text must erase its aliases too.
struct AssetState {
    fs::path root;                                        ///< the assets root the cache was filled from
    std::unordered_map<std::string, std::string> aliases; ///< asset path as asked -> file
    std::unordered_map<std::string, std::string> texts;   ///< file -> its text
    std::vector<std::shared_ptr<AssetRequest>> pending;
    std::vector<std::shared_ptr<AssetRequest>> working;
};

// Built on first use, so code that runs during static initialization of another file still gets a
// constructed object.
AssetState& State() {
    static AssetState state;
    return state;
}

/// A cache filled under another assets root is stale.
AssetState& Current() {
    AssetState& s = State();
    fs::path root = Paths::AssetsRoot();
    // The same asset path can name a different file under the new root, so the aliases cannot
    // outlive the change. Pending requests stay queued, since they hold asset paths and are
    // resolved when Tick loads them.
    if (root != s.root) {
        s.aliases.clear();
        s.texts.clear();
        s.root = std::move(root);
    }
    return s;
}

/// Why an asset path was not resolved; refusals and ambiguities are worth a log line.
struct Miss {
    std::string reason;
    bool logged = false;
};

// Walks the part between slashes one at a time and returns nothing when the path is acceptable.
// After the prefix, "ui//menu" fails on its empty middle part, "ui/" on the empty part after the
// slash, and the bare prefix on its single empty part.
std::optional<Miss> CheckShape(std::string_view assetPath) {
    if (assetPath.substr(0, Assets::PREFIX.size()) != Assets::PREFIX) {
        return Miss{"refused asset path outside " + std::string(Assets::PREFIX) + ": " + std::string(assetPath), true};
    }
    std::string_view rest = assetPath.substr(Assets::PREFIX.size());
    size_t start = 0;
    for (;;) {
        // find gives npos for the last part, and min turns that into the end of the string, which
        // is also what ends the loop.
        size_t end = std::min(rest.find('/', start), rest.size());
        std::string_view part = rest.substr(start, end - start);
        if (part.empty() || part == "." || part == ".." || part.find('\0') != std::string_view::npos) {
            return Miss{"refused asset path: " + std::string(assetPath), true};
        }
        if (end == rest.size()) {
            return std::nullopt;
        }
        start = end + 1;
    }
}

// A sidecar such as "menu.json.meta" has the stem "menu.json", so without this test it would be
// found in place of a missing "menu.json".
bool IsSidecar(const std::string& name) {
    return name.size() > 5 && name.ends_with(".meta");
}

/// The file of an asset path, or why there is none.
std::variant<fs::path, Miss> Find(std::string_view assetPath) {
    if (auto bad = CheckShape(assetPath)) {
        return *bad;
    }
    const fs::path exact = Paths::AssetsRoot() / "GameRes" / assetPath.substr(Assets::PREFIX.size());
    std::error_code ec;
    if (fs::is_regular_file(exact, ec)) {
        return exact;
    }
    // The whole last part is compared with the stems in the folder, so "ui/menu" finds
    // "menu.json", and "ui/menu.v2" finds "menu.v2.json" but not "menu.json".
    const std::string stem = exact.filename().string();
    std::vector<fs::path> candidates;
    // A folder that does not exist sets ec and gives an empty range, so it ends as "not found"
    // rather than as an exception.
    for (const auto& entry : fs::directory_iterator(exact.parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        if (!IsSidecar(name) && entry.path().stem() == stem && entry.is_regular_file(ec)) {
            candidates.push_back(entry.path());
        }
    }
    if (candidates.empty()) {
        return Miss{"not found: " + std::string(assetPath)};
    }
    if (candidates.size() > 1) {
        // Directory order is unspecified; sorting makes the message name the same two files each
        // time.
        std::sort(candidates.begin(), candidates.end());
        return Miss{std::string(assetPath) + " is ambiguous: " + candidates[0].filename().string() + " and " +
                        candidates[1].filename().string(),
                    true};
    }
    return candidates.front();
}

} // namespace

// Leaves logging to the caller, even for refused paths.
Result<fs::path> Assets::Locate(std::string_view assetPath) {
    auto found = Find(assetPath);
    if (const Miss* miss = std::get_if<Miss>(&found)) {
        return Result<fs::path>::Fail(miss->reason);
    }
    return Result<fs::path>::Ok(std::get<fs::path>(std::move(found)));
}

// A file that is merely missing gives nothing without a log line, so callers can probe for
// optional assets.
std::optional<fs::path> Assets::Resolve(std::string_view assetPath) {
    auto found = Find(assetPath);
    if (const Miss* miss = std::get_if<Miss>(&found)) {
        if (miss->logged) {
            Log::Error("Assets: " + miss->reason);
        }
        return std::nullopt;
    }
    return std::get<fs::path>(std::move(found));
}

// Texts are looked up first by the path as asked, which needs no file search, then by the file
// found. "ui/menu" and "ui/menu.json" therefore share one text under two aliases. Bytes neither
// read nor fill the cache, and failures are not remembered, so a later call tries the disk again.
Result<std::string> Assets::Load(std::string_view assetPath, AssetRequest::Kind kind) {
    AssetState& s = Current();
    const std::string key(assetPath);
    if (kind == AssetRequest::Kind::Text) {
        if (auto alias = s.aliases.find(key); alias != s.aliases.end()) {
            return Result<std::string>::Ok(s.texts.at(alias->second));
        }
    }
    Result<fs::path> file = Locate(assetPath);
    if (!file.ok()) {
        return Result<std::string>::Fail(file.error());
    }
    const std::string fileKey = file.value().string();
    if (kind == AssetRequest::Kind::Text) {
        if (auto cached = s.texts.find(fileKey); cached != s.texts.end()) {
            s.aliases.emplace(key, fileKey);
            return Result<std::string>::Ok(cached->second);
        }
    }
    std::optional<std::string> bytes = files::ReadAll(file.value());
    if (!bytes) {
        return Result<std::string>::Fail("cannot read " + fileKey + " for " + key);
    }
    if (kind == AssetRequest::Kind::Text) {
        // The cache takes a copy because the return below moves the bytes out.
        s.texts.emplace(fileKey, *bytes);
        s.aliases.emplace(key, fileKey);
    }
    return Result<std::string>::Ok(std::move(*bytes));
}

std::optional<std::string> Assets::LoadText(std::string_view assetPath) {
    Result<std::string> text = Load(assetPath, AssetRequest::Kind::Text);
    if (!text.ok()) {
        Log::Warning("Assets: " + text.error());
        return std::nullopt;
    }
    return std::move(text).value();
}

std::optional<std::string> Assets::LoadBytes(std::string_view assetPath) {
    Result<std::string> bytes = Load(assetPath, AssetRequest::Kind::Bytes);
    if (!bytes.ok()) {
        Log::Warning("Assets: " + bytes.error());
        return std::nullopt;
    }
    return std::move(bytes).value();
}

// A failure is returned without logging here. The parsed value is not cached, so each call parses
// the text again.
Result<json::Json> Assets::LoadJson(std::string_view assetPath) {
    Result<std::string> text = Load(assetPath, AssetRequest::Kind::Text);
    if (!text.ok()) {
        return Result<json::Json>::Fail(text.error());
    }
    Result<json::Json> parsed = json::Parse(text.value());
    if (!parsed.ok()) {
        return Result<json::Json>::Fail(std::string(assetPath) + ": " + parsed.error());
    }
    return parsed;
}

void Assets::Release(std::string_view assetPath) {
    AssetState& s = Current();
    // Holds a copy, because the erase_if below destroys the alias the name came from. Using the
    // alias first also lets a text be released after its file has gone from disk.
    std::string fileKey;
    if (auto alias = s.aliases.find(std::string(assetPath)); alias != s.aliases.end()) {
        fileKey = alias->second;
    } else if (Result<fs::path> file = Locate(assetPath); file.ok()) {
        fileKey = file.value().string();
    } else {
        return;
    }
    s.texts.erase(fileKey);
    std::erase_if(s.aliases, [&](const auto& entry) { return entry.second == fileKey; });
}

void Assets::ReleaseAll() {
    AssetState& s = State();
    s.aliases.clear();
    s.texts.clear();
}

// Counts files, not spellings, and gives 0 just after a root change because Current empties the
// cache first.
std::size_t Assets::CachedCount() {
    return Current().texts.size();
}

AssetHandle Assets::LoadTextAsync(std::string_view assetPath) {
    auto request = std::make_shared<AssetRequest>(std::string(assetPath), AssetRequest::Kind::Text);
    Enqueue(request);
    return AssetHandle(std::move(request));
}

AssetHandle Assets::LoadBytesAsync(std::string_view assetPath) {
    auto request = std::make_shared<AssetRequest>(std::string(assetPath), AssetRequest::Kind::Bytes);
    Enqueue(request);
    return AssetHandle(std::move(request));
}

// Does no file work, so a bad path shows up as a failed result after Tick, not here.
void Assets::Enqueue(std::shared_ptr<AssetRequest> request) {
    request->m_queued = true;
    State().pending.push_back(std::move(request));
}

void Assets::Tick() {
    AssetState& s = State();
    if (s.pending.empty()) {
        return;
    }
    // Swapping keeps both buffers' capacity: no allocation once the lists have grown.
    std::swap(s.pending, s.working);
    // Callbacks may start loads while this loop runs; those go into pending, so the list being
    // walked does not grow under it.
    for (auto& request : s.working) {
        // A request that already holds its result is not loaded again; its callbacks are still
        // run.
        if (!request->IsDone()) {
            request->m_result.emplace(Load(request->m_assetPath, request->m_kind));
            if (!request->m_result->ok()) {
                Log::Warning("Assets: " + request->m_result->error());
            }
        }
        // Cleared before the callbacks, so that a callback that queues this request again does not
        // have its new flag overwritten.
        request->m_queued = false;
        request->RunCallbacks();
    }
    s.working.clear();
}

std::size_t Assets::PendingCount() {
    return State().pending.size();
}

void Assets::Reset() {
    AssetState& s = State();
    s.pending.clear();
    s.working.clear();
    s.aliases.clear();
    s.texts.clear();
    s.root.clear();
}

} // namespace eng

namespace {
const eng::StaticResetEntry s_staticReset("eng::Assets", &eng::Assets::Reset, eng::StaticResets::Layer::Engine);
} // namespace
