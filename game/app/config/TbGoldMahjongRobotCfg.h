// The league's robot entries (GoldMahjongRobotCfg) and their table TbGoldMahjongRobotCfg.
#pragma once

#include "game/app/config/ConfigTable.h"
#include "game/app/config/RowReader.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace cfg::Game {

/// One robot entry of the league board.
class GoldMahjongRobotCfg final : public ConfigRowBase {
public:
    static constexpr int32_t TYPE_ID = 206648400;

    /// Reads every field in declaration order; raises ConfigFormatError at the first bad one.
    explicit GoldMahjongRobotCfg(const Json& node);
    /// Takes every field as given, with no checks.
    GoldMahjongRobotCfg(int id, int rank, std::string pictureUrl, int score, std::string playerName);

    [[nodiscard]] static std::shared_ptr<const GoldMahjongRobotCfg> DeserializeGoldMahjongRobotCfg(const Json& node);

    [[nodiscard]] int Id() const { return m_id; }
    [[nodiscard]] int Rank() const { return m_rank; }
    [[nodiscard]] const std::string& PictureUrl() const { return m_pictureUrl; }
    [[nodiscard]] int Score() const { return m_score; }
    [[nodiscard]] const std::string& PlayerName() const { return m_playerName; }

    [[nodiscard]] std::string ToString() const override;
    [[nodiscard]] int32_t GetTypeId() const override { return TYPE_ID; }

private:
    explicit GoldMahjongRobotCfg(const RowReader& reader);

    int m_id = 0;             ///< the robot's player id
    int m_rank = 0;           ///< the robot's rank on the board
    std::string m_pictureUrl; ///< avatar id as text
    int m_score = 0;          ///< the robot's score
    std::string m_playerName; ///< not read by the game; names come from TbCSVRobotNameCfg
};

/// The league robots, in file order.
class TbGoldMahjongRobotCfg final : public ConfigTable<GoldMahjongRobotCfg> {
public:
    static constexpr std::string_view FILE_NAME = "game_tbgoldmahjongrobotcfg";
    static constexpr std::string_view REGISTERED_NAME = "Game.TbGoldMahjongRobotCfg";

    explicit TbGoldMahjongRobotCfg(const Json& document);
};

} // namespace cfg::Game
