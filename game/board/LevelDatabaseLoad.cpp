// Reading the database file and the layouts it names.
#include "engine/data/Assets.h"
#include "engine/data/Json.h"
#include "game/board/LevelDataJson.h"
#include "game/board/LevelDatabase.h"
#include "game/board/LevelDatabaseLayoutReader.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

namespace board {

namespace {

using eng::json::Json;
using LoadResult = eng::Result<std::unique_ptr<LevelDatabase>>;

/// Threads that parse layouts at once, the loading thread included.
constexpr std::size_t MAX_PARSE_THREADS = 8;

std::string TextField(const Json& json, const char* key) {
    const auto it = json.find(key);
    return it != json.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool IntField(const Json& json, const char* key, int& value) {
    const auto it = json.find(key);
    if (it == json.end()) {
        return true;
    }
    if (!it->is_number_integer()) {
        return false;
    }
    const auto v = it->get<long long>();
    if (v < INT32_MIN || v > INT32_MAX) {
        return false;
    }
    value = static_cast<int>(v);
    return true;
}

/// Every entry of a list field must be an object; read by `read`, which names a bad field.
template <class T, class Read>
std::string ReadList(const Json& document, const char* key, std::vector<T>& out, Read read) {
    const auto it = document.find(key);
    if (it == document.end() || !it->is_array()) {
        return std::string("field ") + key + " is not a list";
    }
    for (size_t i = 0; i < it->size(); ++i) {
        const Json& entry = (*it)[i];
        const std::string where = std::string(key) + "[" + std::to_string(i) + "]";
        if (!entry.is_object()) {
            return where + " is not an object";
        }
        T item;
        if (const std::string field = read(entry, item); !field.empty()) {
            return std::string(where).append(": field ").append(field).append(" is not an integer");
        }
        out.push_back(std::move(item));
    }
    return {};
}

/// One layout's text to its record; the failure names the file. The quick reader takes the files the layout
/// tool writes; anything it does not take goes through the JSON tree, which reads it or names the failure.
eng::Result<LevelData> ParseLevel(const std::string& levelPath, const std::string& levelText) {
    if (std::optional<LevelData> quick = LevelDatabaseLayoutReader::Read(levelText)) {
        return eng::Result<LevelData>::Ok(std::move(*quick));
    }
    const eng::Result<Json> levelJson = eng::json::Parse(levelText);
    if (!levelJson.ok()) {
        return eng::Result<LevelData>::Fail(levelPath + ": " + levelJson.error());
    }
    return LevelDataJson::Read(levelJson.value(), levelPath);
}

/// Layout texts read in order on the loading thread while helpers parse the ones already read.
class ParsePipeline {
public:
    explicit ParsePipeline(std::size_t count) : m_paths(count), m_texts(count), m_results(count) {}

    /// Hands over the next text in order; the helpers are woken a batch at a time, as a wake per file costs
    /// more than parsing it.
    void Add(std::string path, std::string text) {
        bool wake = false;
        {
            std::lock_guard lock(m_mutex);
            m_paths[m_read] = std::move(path);
            m_texts[m_read] = std::move(text);
            ++m_read;
            wake = m_read % WAKE_BATCH == 0;
        }
        if (wake) {
            m_ready.notify_all();
        }
    }
    /// No more texts come.
    void Close() {
        {
            std::lock_guard lock(m_mutex);
            m_closed = true;
        }
        m_ready.notify_all();
    }
    /// Parses the next text until none is left once closed; on the helpers and, after Close, the loader.
    void Work() {
        for (;;) {
            std::size_t i = 0;
            {
                std::unique_lock lock(m_mutex);
                m_ready.wait(lock, [&] { return m_taken < m_read || m_closed; });
                if (m_taken >= m_read) {
                    return;
                }
                i = m_taken++;
            }
            try {
                m_results[i].emplace(ParseLevel(m_paths[i], m_texts[i]));
            } catch (const std::exception& e) { // out of memory: a failure of that layout, not of the thread
                m_results[i].emplace(eng::Result<LevelData>::Fail(m_paths[i] + ": " + e.what()));
            }
            std::string().swap(m_texts[i]);
        }
    }
    /// Every text added, parsed, in order; once Work has returned on every thread.
    [[nodiscard]] std::vector<std::optional<eng::Result<LevelData>>> TakeResults() {
        m_results.resize(m_read);
        return std::move(m_results);
    }

private:
    static constexpr std::size_t WAKE_BATCH = 64;

    std::vector<std::string> m_paths;
    std::vector<std::string> m_texts;
    std::vector<std::optional<eng::Result<LevelData>>> m_results;
    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::size_t m_read = 0;  ///< texts added; guarded by m_mutex
    std::size_t m_taken = 0; ///< texts a thread has taken to parse; guarded by m_mutex
    bool m_closed = false;   ///< guarded by m_mutex
};

/// Reads every layout file into the pipeline in order; the first entry that cannot be read, or empty.
std::string ReadTexts(const Json& levelPaths, const LevelDatabase::TextLoader& loader, ParsePipeline& pipeline) {
    for (size_t i = 0; i < levelPaths.size(); ++i) {
        const Json& entry = levelPaths[i];
        if (!entry.is_string()) {
            return std::string(LevelDatabase::DATABASE_PATH) + ": levels[" + std::to_string(i) + "] is not a path";
        }
        std::string levelPath = entry.get<std::string>();
        std::optional<std::string> levelText = loader(levelPath);
        if (!levelText) {
            return levelPath + ": the file cannot be read";
        }
        pipeline.Add(std::move(levelPath), std::move(*levelText));
    }
    return {};
}

/// The layouts the database names, in order; the first failure names its file. The files are read in
/// order on this thread (the loader need not be thread-safe) while a few threads parse those read; the
/// failure reported is the first in the database's order, as a serial load would report it.
std::string ReadLevels(const Json& document, const LevelDatabase::TextLoader& loader, std::vector<LevelData>& levels) {
    const auto levelPaths = document.find("levels");
    if (levelPaths == document.end() || !levelPaths->is_array()) {
        return std::string(LevelDatabase::DATABASE_PATH) + ": field levels is not a list";
    }
    constexpr std::size_t LEVELS_PER_THREAD = 64; // below that a thread costs more than it saves
    const std::size_t hardware = std::max(1U, std::thread::hardware_concurrency());
    const std::size_t threads = std::min({hardware, MAX_PARSE_THREADS, levelPaths->size() / LEVELS_PER_THREAD + 1});
    ParsePipeline pipeline(levelPaths->size());
    std::vector<std::thread> helpers;
    for (std::size_t t = 1; t < threads; ++t) {
        try {
            helpers.emplace_back([&pipeline] { pipeline.Work(); });
        } catch (const std::system_error&) {
            break; // no thread to be had: fewer helpers, the same result
        }
    }
    std::string stoppedAt; ///< the first entry that cannot be read; later ones are not read
    try {
        stoppedAt = ReadTexts(*levelPaths, loader, pipeline);
    } catch (...) {
        pipeline.Close(); // the helpers end before the exception leaves
        for (std::thread& helper : helpers) {
            helper.join();
        }
        throw;
    }
    pipeline.Close();
    pipeline.Work();
    for (std::thread& helper : helpers) {
        helper.join();
    }
    std::vector<std::optional<eng::Result<LevelData>>> results = pipeline.TakeResults();
    levels.reserve(results.size());
    for (std::optional<eng::Result<LevelData>>& result : results) {
        if (!result->ok()) {
            return result->error();
        }
        levels.push_back(std::move(*result).value());
    }
    return stoppedAt;
}

} // namespace

std::optional<std::string> LevelDatabase::AssetText(const std::string& assetPath) {
    // Uncached: the database keeps what it needs.
    return eng::Assets::LoadBytes(assetPath);
}

LoadResult LevelDatabase::Load() {
    return Load(&LevelDatabase::AssetText);
}

LoadResult LevelDatabase::Load(const TextLoader& loader) {
    const std::string path(DATABASE_PATH);
    const std::optional<std::string> text = loader(path);
    if (!text) {
        return LoadResult::Fail(path + ": the file cannot be read");
    }
    const eng::Result<Json> parsed = eng::json::Parse(*text);
    if (!parsed.ok()) {
        return LoadResult::Fail(path + ": " + parsed.error());
    }
    const Json& document = parsed.value();
    if (!document.is_object()) {
        return LoadResult::Fail(path + ": the database is not an object");
    }
    std::vector<TileData> tiles;
    std::vector<TileEffectTemplate> effects;
    std::vector<BackgroundData> backgrounds;
    std::string error = ReadList(document, "tiles", tiles, [](const Json& e, TileData& t) {
        t.templatePath = TextField(e, "template");
        t.face = TextField(e, "face");
        return IntField(e, "collectionID", t.collectionID) ? std::string() : std::string("collectionID");
    });
    if (error.empty()) {
        error = ReadList(document, "tileEffects", effects, [](const Json& e, TileEffectTemplate& t) {
            int type = 0;
            if (!IntField(e, "effectType", type) || !IsTileEffectType(type)) {
                return std::string("effectType");
            }
            t.effectType = static_cast<TileEffectType>(type);
            t.templatePath = TextField(e, "template");
            return std::string();
        });
    }
    if (error.empty()) {
        error = ReadList(document, "backgroundData", backgrounds, [](const Json& e, BackgroundData& b) {
            b.backgroundTemplate = TextField(e, "backgroundTemplate");
            if (!IntField(e, "availableFromLevel", b.availableFromLevel)) {
                return std::string("availableFromLevel");
            }
            return IntField(e, "collectionId", b.collectionId) ? std::string() : std::string("collectionId");
        });
    }
    if (!error.empty()) {
        return LoadResult::Fail(path + ": " + error);
    }
    std::vector<LevelData> levels;
    if (std::string levelError = ReadLevels(document, loader, levels); !levelError.empty()) {
        return LoadResult::Fail(levelError);
    }
    return LoadResult::Ok(Create(std::move(levels), std::move(tiles), std::move(effects), std::move(backgrounds)));
}

} // namespace board
