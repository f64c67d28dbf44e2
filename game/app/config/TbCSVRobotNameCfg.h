// The league's robot names (CSVRobotNameCfg) and their table TbCSVRobotNameCfg.
#pragma once

#include "game/app/config/ConfigTable.h"
#include "game/app/config/RowReader.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace cfg::Game {

/// One robot name.
class CSVRobotNameCfg final : public ConfigRowBase {
public:
    static constexpr int32_t TYPE_ID = -941626567;

    /// Reads every field in declaration order; raises ConfigFormatError at the first bad one.
    explicit CSVRobotNameCfg(const Json& node);
    /// Takes every field as given, with no checks.
    CSVRobotNameCfg(int id, std::string playerName);

    [[nodiscard]] static std::shared_ptr<const CSVRobotNameCfg> DeserializeCSVRobotNameCfg(const Json& node);

    [[nodiscard]] int Id() const { return m_id; }
    [[nodiscard]] const std::string& PlayerName() const { return m_playerName; }

    [[nodiscard]] std::string ToString() const override;
    [[nodiscard]] int32_t GetTypeId() const override { return TYPE_ID; }

private:
    explicit CSVRobotNameCfg(const RowReader& reader);

    int m_id = 0;             ///< row id
    std::string m_playerName; ///< a robot's display name
};

/// The robot names, drawn by position from a seeded order.
class TbCSVRobotNameCfg final : public ConfigTable<CSVRobotNameCfg> {
public:
    static constexpr std::string_view FILE_NAME = "game_tbcsvrobotnamecfg";
    static constexpr std::string_view REGISTERED_NAME = "Game.TbCSVRobotNameCfg";

    explicit TbCSVRobotNameCfg(const Json& document);
};

} // namespace cfg::Game
