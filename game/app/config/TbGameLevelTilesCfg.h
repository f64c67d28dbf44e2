// The tile colour groups of the level generator (GameLevelTilesCfg) and their table TbGameLevelTilesCfg.
#pragma once

#include "game/app/config/ConfigTable.h"
#include "game/app/config/RowReader.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace cfg::Game {

/// A tile colour grouping for the level generator.
class GameLevelTilesCfg final : public ConfigRowBase {
public:
    static constexpr int32_t TYPE_ID = 1330754677;

    /// Reads every field in declaration order; raises ConfigFormatError at the first bad one.
    explicit GameLevelTilesCfg(const Json& node);
    /// Takes every field as given, with no checks.
    GameLevelTilesCfg(int id, std::string sameColorList);

    [[nodiscard]] static std::shared_ptr<const GameLevelTilesCfg> DeserializeGameLevelTilesCfg(const Json& node);

    [[nodiscard]] int Id() const { return m_id; }
    [[nodiscard]] const std::string& SameColorList() const { return m_sameColorList; }

    [[nodiscard]] std::string ToString() const override;
    [[nodiscard]] int32_t GetTypeId() const override { return TYPE_ID; }

private:
    explicit GameLevelTilesCfg(const RowReader& reader);

    int m_id = 0;                ///< group id, the third item of a generation text
    std::string m_sameColorList; ///< placement strategy text that replaces the layout's own
};

/// The colour groups, keyed by the id a generation text names.
class TbGameLevelTilesCfg final : public ConfigTable<GameLevelTilesCfg> {
public:
    static constexpr std::string_view FILE_NAME = "game_tbgameleveltilescfg";
    static constexpr std::string_view REGISTERED_NAME = "Game.TbGameLevelTilesCfg";

    explicit TbGameLevelTilesCfg(const Json& document);
};

} // namespace cfg::Game
