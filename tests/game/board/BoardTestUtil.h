// Helpers of the board tests: layouts written as rows of text, top layer first.
#pragma once

#include "game/app/config/ConfigFiles.h"
#include "game/app/config/Tables.h"
#include "game/board/LevelData.h"
#include "game/board/LevelDatabase.h"
#include "game/board/TileData.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace boardtest {

/// '.' is an empty cell, 'x' a plain tile, '0'-'9' and 'a'-'d' a tile with that effect number.
inline board::LevelData MakeLevel(const std::vector<std::vector<std::string>>& layersTopFirst) {
    board::LevelData level;
    for (const auto& rows : layersTopFirst) {
        board::Layer layer;
        for (const std::string& text : rows) {
            board::LayerRow row;
            for (char c : text) {
                board::CellData cell;
                cell.IsFilled = c != '.';
                int effect = 0;
                if (c >= '0' && c <= '9') {
                    effect = c - '0';
                } else if (c >= 'a' && c <= 'd') {
                    effect = 10 + (c - 'a');
                }
                cell.Effect = static_cast<board::TileEffectType>(effect);
                row.cells.push_back(cell);
            }
            layer.rows.push_back(row);
        }
        level.layers.push_back(layer);
    }
    return level;
}

/// A block of w x h filled cells.
inline std::vector<std::string> Block(int w, int h, char c = 'x') {
    return std::vector<std::string>(static_cast<size_t>(h), std::string(static_cast<size_t>(w), c));
}

/// The folder that holds the shipped "GameRes".
inline std::filesystem::path ShippedAssetsRoot() {
    const char* env = std::getenv("MAHJONG_SOURCE_DIR");
    const std::filesystem::path root = env != nullptr ? env : MAHJONG_SOURCE_DIR;
    return root / "assets";
}

/// The shipped tables, with the level rows and the tile-group rows replaced when given.
inline std::shared_ptr<const cfg::Tables> Tables(const cfg::Json& levelRows = nullptr,
                                                 const cfg::Json& tileRows = nullptr) {
    const cfg::Tables::Loader shipped = cfg::FolderLoader(ShippedAssetsRoot() / "GameRes" / "Configs");
    return std::make_shared<const cfg::Tables>([&](const std::string& file) -> std::optional<cfg::Json> {
        if (file == cfg::Game::TbGameLeveConfig::FILE_NAME && !levelRows.is_null()) {
            return levelRows;
        }
        if (file == cfg::Game::TbGameLevelTilesCfg::FILE_NAME && !tileRows.is_null()) {
            return tileRows;
        }
        return shipped(file);
    });
}

/// A level row with every text empty but the default one.
inline cfg::Json LevelRow(int id, const std::string& defaultCfg, std::vector<int> include = {}) {
    return cfg::Json{{"id", id},        {"passRate", ""},
                     {"Difficulty", 0}, {"defaultCfg", defaultCfg},
                     {"win1", ""},      {"win2", ""},
                     {"win3", ""},      {"win4", ""},
                     {"fail1", ""},     {"fail2", ""},
                     {"fail3", ""},     {"fail4", ""},
                     {"nonetwork", ""}, {"TileIndexInclude", include}};
}

/// Kinds in collections: counts[c] kinds of collection c, in order, then (golden) the event kind at 34.
inline std::vector<board::TileData> Kinds(const std::vector<int>& counts, bool golden = false) {
    std::vector<board::TileData> tiles;
    for (size_t c = 0; c < counts.size(); ++c) {
        for (int k = 0; k < counts[c]; ++k) {
            board::TileData tile;
            tile.collectionID = static_cast<int>(c);
            tiles.push_back(tile);
        }
    }
    if (golden) {
        while (tiles.size() < 34) {
            board::TileData filler;
            filler.collectionID = 0;
            tiles.push_back(filler);
        }
        board::TileData event;
        event.collectionID = board::TileData::GoldenCollectionID;
        tiles.push_back(event);
    }
    return tiles;
}

/// One template of every effect type (1 to 5), each with a placeholder view.
inline std::vector<board::TileEffectTemplate> AllEffects() {
    std::vector<board::TileEffectTemplate> effects;
    for (int t = 1; t <= 5; ++t) {
        effects.push_back({static_cast<board::TileEffectType>(t), "effect"});
    }
    return effects;
}

/// Loads the shipped level database from the source tree.
inline std::shared_ptr<board::LevelDatabase> ShippedDatabase() {
    const std::filesystem::path root = ShippedAssetsRoot();
    auto loaded = board::LevelDatabase::Load([&](const std::string& assetPath) -> std::optional<std::string> {
        const std::string prefix = "Assets/";
        std::ifstream in(root / assetPath.substr(prefix.size()), std::ios::binary);
        if (!in) {
            return std::nullopt;
        }
        return std::string(std::istreambuf_iterator<char>(in), {});
    });
    if (!loaded.ok()) {
        ADD_FAILURE() << loaded.error();
        return nullptr;
    }
    return std::move(loaded).value();
}

} // namespace boardtest
