/*
 * Reads background rows from JSON, prints them as text and builds their table through the base
 * class. A row is filled once in its constructor, either from a RowReader or from ready values.
 */
#include "game/app/config/TbGameBgShow.h"

#include <utility>

namespace cfg::Game {

GameBgCfg::GameBgCfg(const Json& node) : GameBgCfg(RowReader(node)) {}

// Keys match exactly, so "startLevel" must keep its small first letter, while ToString prints it
// as "StartLevel". The level range is not compared here: a start above the end still loads.
GameBgCfg::GameBgCfg(const RowReader& reader)
    : m_id(reader.Int("id")), m_name(reader.String("name")), m_name2(reader.String("name2")),
      m_desc(reader.String("desc")), m_path(reader.String("path")), m_startLevel(reader.Int("startLevel")),
      m_endLevel(reader.Int("endLevel")), m_category(reader.Int("category")),
      m_countryName(reader.String("countryName")) {}

// Five of the parameters are strings, so the compiler won't notice two swapped arguments.
GameBgCfg::GameBgCfg(int id, std::string name, std::string name2, std::string desc, std::string path, int startLevel,
                     int endLevel, int category, std::string countryName)
    : m_id(id), m_name(std::move(name)), m_name2(std::move(name2)), m_desc(std::move(desc)), m_path(std::move(path)),
      m_startLevel(startLevel), m_endLevel(endLevel), m_category(category), m_countryName(std::move(countryName)) {}

std::shared_ptr<const GameBgCfg> GameBgCfg::DeserializeGameBgCfg(const Json& node) {
    return std::make_shared<const GameBgCfg>(node);
}

std::string GameBgCfg::ToString() const {
    return RowText()
        .Add("Id", m_id)
        .Add("Name", m_name)
        .Add("Name2", m_name2)
        .Add("Desc", m_desc)
        .Add("Path", m_path)
        .Add("StartLevel", m_startLevel)
        .Add("EndLevel", m_endLevel)
        .Add("Category", m_category)
        .Add("CountryName", m_countryName)
        .Str();
}

TbGameBgShow::TbGameBgShow(const Json& document) : ConfigTable(FILE_NAME, document) {}

} // namespace cfg::Game
