// A read-only configuration table: its rows in file order and a map from row id to row.
#pragma once

#include "engine/core/OrderedMap.h"
#include "game/app/config/ConfigRowBase.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace cfg {

/// Shared by the twelve tables, which differ only in their row type and file name.
/// Rows are shared so that a row taken from a replaced registry stays a valid object.
template <class Row> class ConfigTable {
public:
    using RowPtr = std::shared_ptr<const Row>;
    using Map = eng::OrderedMap<int, RowPtr>; ///< in file order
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
        const RowPtr* row = _dataMap.Find(key);
        return row == nullptr ? nullptr : row->get();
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
    _dataMap.Reserve(document.size());
    for (size_t i = 0; i < document.size(); ++i) {
        const std::string where = table + ", row " + std::to_string(i + 1) + ": ";
        RowPtr row;
        try {
            row = std::make_shared<const Row>(document[i]);
        } catch (const ConfigFormatError& error) {
            throw ConfigError(where + error.what());
        }
        if (!_dataMap.TryAdd(row->Id(), row)) {
            throw ConfigError(where + "field id " + std::to_string(row->Id()) + " repeats row " +
                              std::to_string(_dataMap.IndexOf(row->Id()) + 1));
        }
        _dataList.push_back(std::move(row));
    }
}

} // namespace cfg
