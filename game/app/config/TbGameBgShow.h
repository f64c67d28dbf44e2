// The level backgrounds and story-book pictures (GameBgCfg) and their table TbGameBgShow.
#pragma once

#include "game/app/config/ConfigTable.h"
#include "game/app/config/RowReader.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace cfg::Game {

/// One level background and story-book picture.
class GameBgCfg final : public ConfigRowBase {
public:
    static constexpr int32_t TYPE_ID = -1615328751;

    /// Reads every field in declaration order; raises ConfigFormatError at the first bad one.
    explicit GameBgCfg(const Json& node);
    /// Takes every field as given, with no checks.
    GameBgCfg(int id, std::string name, std::string name2, std::string desc, std::string path, int startLevel,
              int endLevel, int category, std::string countryName);

    [[nodiscard]] static std::shared_ptr<const GameBgCfg> DeserializeGameBgCfg(const Json& node);

    [[nodiscard]] int Id() const { return m_id; }
    [[nodiscard]] const std::string& Name() const { return m_name; }
    [[nodiscard]] const std::string& Name2() const { return m_name2; }
    [[nodiscard]] const std::string& Desc() const { return m_desc; }
    [[nodiscard]] const std::string& Path() const { return m_path; }
    [[nodiscard]] int StartLevel() const { return m_startLevel; }
    [[nodiscard]] int EndLevel() const { return m_endLevel; }
    [[nodiscard]] int Category() const { return m_category; }
    [[nodiscard]] const std::string& CountryName() const { return m_countryName; }

    [[nodiscard]] std::string ToString() const override;
    [[nodiscard]] int32_t GetTypeId() const override { return TYPE_ID; }

private:
    explicit GameBgCfg(const RowReader& reader);

    int m_id = 0;              ///< background id; pictures of a chapter show in Id order
    std::string m_name;        ///< localisation key of the title
    std::string m_name2;       ///< localisation key of the second title
    std::string m_desc;        ///< localisation key of the description
    std::string m_path;        ///< picture name: icon Path in "SceneIcon", picture "bg_" + Path in "SceneBg"
    int m_startLevel = 0;      ///< first level number of the range, inclusive
    int m_endLevel = 0;        ///< last level number of the range, inclusive
    int m_category = 0;        ///< story-book chapter
    std::string m_countryName; ///< localisation key of the chapter's name
};

/// The backgrounds, keyed by background id; the first row in file order holding a level wins.
class TbGameBgShow final : public ConfigTable<GameBgCfg> {
public:
    static constexpr std::string_view FILE_NAME = "game_tbgamebgshow";
    static constexpr std::string_view REGISTERED_NAME = "Game.TbGameBgShow";

    explicit TbGameBgShow(const Json& document);
};

} // namespace cfg::Game
