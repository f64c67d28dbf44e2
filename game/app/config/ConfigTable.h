// A read-only configuration table: its rows in file order and a map from row id to row.
#pragma once

#include "game/app/config/ConfigRowBase.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace cfg {

/// Shared by the twelve tables, which differ only in their row type and file name.
/// Rows are shared so that a row taken from a replaced registry stays a valid object.
template <class Row> class ConfigTable {
public:
    using RowPtr = std::shared_ptr<const Row>;
    using Map = std::unordered_map<int, RowPtr>;
    using List = std::vector<RowPtr>;

    /// Builds every row of the document's top-level array; raises ConfigError naming the
    /// file, the row (1-based) and the field at the first fault, so no part-built table survives.
    ConfigTable(std::string_view fileName, const Json& document);

    [[nodiscard]] std::string_view FileName() const { return m_fileName; }
    /// The table's own map and list; readers that need another order sort a copy.
    [[nodiscard]] const Map& DataMap() const { return _dataMap; }
    [[nodiscard]] const List& DataList() const { return _dataList; }

    /// The row with that id, or nullptr.
    [[nodiscard]] const Row* GetOrDefault(int key) const {
        const auto it = _dataMap.find(key);
        return it == _dataMap.end() ? nullptr : it->second.get();
    }
    /// The row with that id; raises std::out_of_range when no row has it.
    [[nodiscard]] const Row& Get(int key) const {
        const Row* row = GetOrDefault(key);
        if (row == nullptr) {
            throw std::out_of_range("config table " + std::string(m_fileName) + ": no row with id " +
                                    std::to_string(key));
        }
        return *row;
    }
    [[nodiscard]] const Row& operator[](int key) const { return Get(key); }

private:
    std::string_view m_fileName;
    Map _dataMap;
    List _dataList;
};

template <class Row>
ConfigTable<Row>::ConfigTable(std::string_view fileName, const Json& document) : m_fileName(fileName) {
    const std::string table = "config table " + std::string(fileName);
    if (!document.is_array()) {
        throw ConfigError(table + ": the top level is not an array");
    }
    _dataList.reserve(document.size());
    _dataMap.reserve(document.size());
    for (size_t i = 0; i < document.size(); ++i) {
        const std::string where = table + ", row " + std::to_string(i + 1) + ": ";
        RowPtr row;
        try {
            row = std::make_shared<const Row>(document[i]);
        } catch (const ConfigFormatError& error) {
            throw ConfigError(where + error.what());
        }
        if (!_dataMap.try_emplace(row->Id(), row).second) {
            size_t first = 0;
            while (_dataList[first]->Id() != row->Id()) {
                ++first;
            }
            throw ConfigError(where + "field id " + std::to_string(row->Id()) + " repeats row " +
                              std::to_string(first + 1));
        }
        _dataList.push_back(std::move(row));
    }
}

} // namespace cfg
