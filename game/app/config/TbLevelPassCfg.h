// The level-pass stages (LevelPassCfg) and their table TbLevelPassCfg.
#pragma once

#include "game/app/config/ConfigTable.h"
#include "game/app/config/RowReader.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace cfg::Game {

/// One stage of the level pass.
class LevelPassCfg final : public ConfigRowBase {
public:
    static constexpr int32_t TYPE_ID = 950831851;

    /// Reads every field in declaration order; raises ConfigFormatError at the first bad one.
    explicit LevelPassCfg(const Json& node);
    /// Takes every field as given, with no checks.
    LevelPassCfg(int id, int progressValue, int addValue, std::vector<std::string> award);

    [[nodiscard]] static std::shared_ptr<const LevelPassCfg> DeserializeLevelPassCfg(const Json& node);

    [[nodiscard]] int Id() const { return m_id; }
    [[nodiscard]] int ProgressValue() const { return m_progressValue; }
    [[nodiscard]] int AddValue() const { return m_addValue; }
    [[nodiscard]] const std::vector<std::string>& Award() const { return m_award; }

    [[nodiscard]] std::string ToString() const override;
    [[nodiscard]] int32_t GetTypeId() const override { return TYPE_ID; }

private:
    explicit LevelPassCfg(const RowReader& reader);

    int m_id = 0;                     ///< stage number
    int m_progressValue = 0;          ///< length of the stage in levels
    int m_addValue = 0;               ///< points added per completed level of the stage
    std::vector<std::string> m_award; ///< the stage chest: its first entry, an award text
};

/// The level-pass stages, keyed by stage number; stages run in Id order.
class TbLevelPassCfg final : public ConfigTable<LevelPassCfg> {
public:
    static constexpr std::string_view FILE_NAME = "game_tblevelpasscfg";
    static constexpr std::string_view REGISTERED_NAME = "Game.TbLevelPassCfg";

    explicit TbLevelPassCfg(const Json& document);
};

} // namespace cfg::Game
