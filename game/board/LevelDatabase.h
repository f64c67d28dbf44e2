// The level database: layouts, tile kinds, effect templates and backgrounds, and the kinds a level uses.
#pragma once

#include "engine/core/Result.h"
#include "game/board/LevelData.h"
#include "game/board/TileData.h"
#include "game/app/TileEffectType.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace board {

struct LevelGenEnv;

/// One effect kind's template: the view asset that carries the effect component.
struct TileEffectTemplate {
    TileEffectType effectType = TileEffectType::None;
    std::string templatePath;
};

struct BackgroundData {
    std::string backgroundTemplate; ///< the background's view asset
    int availableFromLevel = 0;     ///< authoring only
    int collectionId = 0;           ///< authoring only

    [[nodiscard]] const std::string& BackgroundTemplate() const { return backgroundTemplate; }
    [[nodiscard]] int AvailableFromLevel() const { return availableFromLevel; }
    [[nodiscard]] int CollectionId() const { return collectionId; }
};

/// Kinds keep their identity (a match is one TileData object), so the database is neither copied nor moved.
class LevelDatabase {
public:
    static constexpr std::string_view DATABASE_PATH = "Assets/GameRes/Levels/LevelDatabase.json";
    /// The text of an asset path, or none when it cannot be read.
    using TextLoader = std::function<std::optional<std::string>(const std::string& assetPath)>;

    LevelDatabase() = default;
    LevelDatabase(const LevelDatabase&) = delete;
    LevelDatabase& operator=(const LevelDatabase&) = delete;

    /// Reads the database file and every layout it names. A failure names the file and the place in it.
    [[nodiscard]] static eng::Result<std::unique_ptr<LevelDatabase>> Load(const TextLoader& loader);
    /// The same through the asset store.
    [[nodiscard]] static eng::Result<std::unique_ptr<LevelDatabase>> Load();
    [[nodiscard]] static std::optional<std::string> AssetText(const std::string& assetPath);

    /// Builds a database from parts (tests, tools); kinds get their indices from Init.
    static std::unique_ptr<LevelDatabase> Create(std::vector<LevelData> levels, std::vector<TileData> tiles,
                                                 std::vector<TileEffectTemplate> tileEffects = {},
                                                 std::vector<BackgroundData> backgrounds = {});

    /// Stores every kind's index, in array order.
    void Init();
    void Unload();

    [[nodiscard]] std::vector<LevelData>& Levels() { return m_levels; }
    [[nodiscard]] const std::vector<LevelData>& Levels() const { return m_levels; }
    [[nodiscard]] const std::vector<TileData>& Tiles() const { return m_tiles; }
    [[nodiscard]] const std::vector<TileEffectTemplate>& TileEffects() const { return m_tileEffects; }
    [[nodiscard]] const std::vector<BackgroundData>& BackgroundDatas() const { return m_backgroundData; }

    [[nodiscard]] int AmountOfLevels() const { return static_cast<int>(m_levels.size()); }
    [[nodiscard]] LevelData* GetLevel(int i);
    [[nodiscard]] const LevelData* GetLevel(int i) const;
    [[nodiscard]] const TileData* GetTile(int i) const;
    /// The template of an effect type, or none.
    [[nodiscard]] const TileEffectTemplate* GetTileEffect(TileEffectType type) const;
    /// The position of a layout in the array by identity, or -1.
    [[nodiscard]] int IndexOf(const LevelData* level) const;

    /// The layout of a development run: the display number when valid, else the last played one when
    /// replaying, else a random layout marked for the randomizer (or the last played one when drawn).
    [[nodiscard]] int GetRandomLevelIndex(int displayLevelNumber, int lastPlayedLevelNumber, bool replayingLevel) const;

    /// The kinds of a layout (its position by identity, 0 when absent).
    [[nodiscard]] std::vector<const TileData*> AvailableForLevel(const LevelData* level, int dynamicPieceNumber,
                                                                 bool bInGoldenActivity, const LevelGenEnv& env) const;
    /// The kinds of a level: the configured include list first, then kinds drawn from the collections.
    [[nodiscard]] std::vector<const TileData*> AvailableForLevelFromeCfg(int levelIdx, int dynamicPieceNumber,
                                                                         bool bInGoldenActivity, int goldenIdx,
                                                                         const LevelGenEnv& env) const;

    /// The third background entry, or none with fewer than three.
    [[nodiscard]] const BackgroundData* GetLastAvailableBackgroundData() const;

    /// Authoring: rewrites every layout's elementsPerLevel from its sets and a drawn difficulty.
    void AdjustLevelsDifficulty();
    [[nodiscard]] static float GetDifficulty(int sets, int layers);

private:
    [[nodiscard]] std::vector<const TileData*> IncludedKinds(int levelIdx, const LevelGenEnv& env) const;

    std::vector<LevelData> m_levels;
    std::vector<TileData> m_tiles;
    std::vector<TileEffectTemplate> m_tileEffects;
    std::vector<BackgroundData> m_backgroundData;
};

} // namespace board
