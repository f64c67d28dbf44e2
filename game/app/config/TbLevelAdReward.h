// The level-complete ad award reel (CSVLevelAdReward) and its table TbLevelAdReward.
#pragma once

#include "game/app/config/ConfigTable.h"
#include "game/app/config/RowReader.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace cfg::Game {

/// One cell of the level-complete ad award reel.
class CSVLevelAdReward final : public ConfigRowBase {
public:
    static constexpr int32_t TYPE_ID = -281078036;

    /// Reads every field in declaration order; raises ConfigFormatError at the first bad one.
    explicit CSVLevelAdReward(const Json& node);
    /// Takes every field as given, with no checks.
    CSVLevelAdReward(int id, std::vector<std::string> award);

    [[nodiscard]] static std::shared_ptr<const CSVLevelAdReward> DeserializeCSVLevelAdReward(const Json& node);

    [[nodiscard]] int Id() const { return m_id; }
    [[nodiscard]] const std::vector<std::string>& Award() const { return m_award; }

    [[nodiscard]] std::string ToString() const override;
    [[nodiscard]] int32_t GetTypeId() const override { return TYPE_ID; }

private:
    explicit CSVLevelAdReward(const RowReader& reader);

    int m_id = 0;                     ///< reel cell 1, 2 or 3
    std::vector<std::string> m_award; ///< the cell's award: its first entry, an award text
};

/// The reel cells; rows 1, 2 and 3 are read by id and must exist.
class TbLevelAdReward final : public ConfigTable<CSVLevelAdReward> {
public:
    static constexpr std::string_view FILE_NAME = "game_tbleveladreward";
    static constexpr std::string_view REGISTERED_NAME = "Game.TbLevelAdReward";

    explicit TbLevelAdReward(const Json& document);
};

} // namespace cfg::Game
