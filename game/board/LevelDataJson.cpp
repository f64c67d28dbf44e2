/*
 * Converts a layout between a JSON tree and LevelData. Reading goes down from level to layer to
 * row to cell; a problem is thrown as a ReadError, outer steps add the place, and the public
 * functions turn it into a failed result or a text. Grid sizes are checked last, on the finished
 * layout, because they depend on its bottom two layers. Write makes no such check, so a layout it
 * accepts may still be refused by Read; GridSizeError tells beforehand.
 */
#include "game/board/LevelDataJson.h"

#include <exception>
#include <type_traits>

namespace board {

namespace {

using eng::json::Json;

// Carries a message up to Read or GridSizeError, which both catch it. It does not derive from
// Json::exception, so the type errors thrown inside ReadField pass its catch clause unchanged.
class ReadError : public std::exception {
public:
    explicit ReadError(std::string reason) : m_reason(std::move(reason)) {}
    [[nodiscard]] const char* what() const noexcept override { return m_reason.c_str(); }

private:
    std::string m_reason;
};

// An absent key leaves the field as it was, which is how defaults survive. A key that is present
// must have the right type, so a JSON null is an error and not a default. T follows from the
// field, and types other than float, int and bool take the text branch.
template <class T> void ReadField(const Json& json, const char* key, T& field) {
    const auto it = json.find(key);
    if (it == json.end()) {
        return;
    }
    try {
        if constexpr (std::is_same_v<T, float>) {
            // Whole numbers count as numbers too, so 1 is accepted for 1.0.
            if (!it->is_number()) {
                throw ReadError(std::string("field ") + key + " is not a number");
            }
        } else if constexpr (std::is_same_v<T, int>) {
            // A fraction such as 8.5 is refused here, since the conversion below would cut it to
            // 8.
            if (!it->is_number_integer()) {
                throw ReadError(std::string("field ") + key + " is not an integer");
            }
        } else if constexpr (std::is_same_v<T, bool>) {
            if (!it->is_boolean()) {
                throw ReadError(std::string("field ") + key + " is not a truth value");
            }
        } else {
            if (!it->is_string()) {
                throw ReadError(std::string("field ") + key + " is not a text");
            }
        }
        field = it->template get<T>();
    } catch (const Json::exception&) {
        throw ReadError(std::string("field ") + key + " is out of range");
    }
}

LayerRow ReadRow(const Json& text, int layerIndex, int rowIndex) {
    // Named only on a failure: a load reads tens of thousands of rows.
    const auto where = [&] { return "layer " + std::to_string(layerIndex) + ", row " + std::to_string(rowIndex); };
    if (!text.is_string()) {
        throw ReadError(where() + ": not a text");
    }
    LayerRow row;
    // The reference avoids a copy of the text; get_ref needs the string type checked above.
    const std::string& cells = text.get_ref<const std::string&>();
    row.cells.reserve(cells.size());
    for (size_t i = 0; i < cells.size(); ++i) {
        CellData cell;
        // Each byte is one cell, and columns count from 0. An empty text gives a row without
        // cells, which is left for CheckGridSizes to judge.
        if (!LevelDataJson::ParseCell(cells[i], cell)) {
            throw ReadError(where() + ", column " + std::to_string(i) + ": unknown cell '" + std::string(1, cells[i]) +
                            "'");
        }
        row.cells.push_back(cell);
    }
    return row;
}

Layer ReadLayer(const Json& json, int layerIndex) {
    const std::string where = "layer " + std::to_string(layerIndex);
    if (!json.is_object()) {
        throw ReadError(where + ": not an object");
    }
    Layer layer;
    const auto rows = json.find("rows");
    if (rows == json.end() || !rows->is_array()) {
        throw ReadError(where + ": field rows is not a list");
    }
    for (size_t r = 0; r < rows->size(); ++r) {
        layer.rows.push_back(ReadRow((*rows)[r], layerIndex, static_cast<int>(r)));
    }
    // ReadField knows only the key, so the layer is added here: "layer 2: field deltaX is not a
    // number". The rows are read outside this block because their messages already name the layer.
    try {
        ReadField(json, "deltaX", layer.deltaX);
        ReadField(json, "deltaY", layer.deltaY);
    } catch (const ReadError& error) {
        throw ReadError(where + ": " + error.what());
    }
    return layer;
}

void CheckGridSizes(const LevelData& level) {
    const int n = level.AmountOfLayers();
    // Layers n - 1 and n - 2 set the sizes for the two parities, so both must exist.
    if (n < 2) {
        throw ReadError("a layout needs at least two layers, it has " + std::to_string(n));
    }
    // Without this check a bottom layer without rows would give the size (0, 0), and other layers
    // of its parity would pass by being just as empty.
    for (int i = n - 2; i < n; ++i) {
        if (level.layers[static_cast<size_t>(i)].rows.empty()) {
            throw ReadError("layer " + std::to_string(i) + ": a bottom layer has no rows");
        }
    }
    // Of 5 layers, 2 and 0 must match layer 4, and layer 1 must match layer 3. The bottom two are
    // compared with themselves, which still finds rows that differ in length from their row 0.
    for (int i = 0; i < n; ++i) {
        const Vector2Int size = level.LayerGridSize(i);
        const Layer& layer = level.layers[static_cast<size_t>(i)];
        if (layer.AmountOfRows() != size.y) {
            throw ReadError("layer " + std::to_string(i) + ": " + std::to_string(layer.AmountOfRows()) +
                            " rows, its grid has " + std::to_string(size.y));
        }
        for (int r = 0; r < layer.AmountOfRows(); ++r) {
            if (layer[r].AmountOfCells() != size.x) {
                throw ReadError("layer " + std::to_string(i) + ", row " + std::to_string(r) + ": " +
                                std::to_string(layer[r].AmountOfCells()) + " cells, its grid has " +
                                std::to_string(size.x));
            }
        }
    }
}

LevelData ReadLevel(const Json& json) {
    if (!json.is_object()) {
        throw ReadError("the layout is not an object");
    }
    LevelData level;
    const auto layers = json.find("layers");
    if (layers == json.end() || !layers->is_array()) {
        throw ReadError("field layers is not a list");
    }
    for (size_t i = 0; i < layers->size(); ++i) {
        level.layers.push_back(ReadLayer((*layers)[i], static_cast<int>(i)));
    }
    ReadField(json, "bottomLayerWidth", level.bottomLayerWidth);
    ReadField(json, "bottomLayerHeight", level.bottomLayerHeight);
    ReadField(json, "useInRandomizer", level.useInRandomizer);
    ReadField(json, "elementsPerLevel", level.elementsPerLevel);
    ReadField(json, "coinsReward", level.coinsReward);
    ReadField(json, "sameColorListStr", level.sameColorListStr);
    ReadField(json, "easyHardValue", level.easyHardValue);
    ReadField(json, "editorNote", level.editorNote);
    // Without a timer, or with an empty object, both of its fields keep their defaults.
    if (const auto timer = json.find("timer"); timer != json.end()) {
        if (!timer->is_object()) {
            throw ReadError("field timer is not an object");
        }
        ReadField(*timer, "enabled", level.timer.enabled);
        ReadField(*timer, "value", level.timer.value);
    }
    ReadField(json, "showLayerScale", level.showLayerScale);
    ReadField(json, "showLayerDeltaX", level.showLayerDeltaX);
    ReadField(json, "showLayerDeltaY", level.showLayerDeltaY);
    // This must follow the loop over the layers, as every expected size is taken from the end of
    // the list.
    CheckGridSizes(level);
    return level;
}

} // namespace

eng::Result<LevelData> LevelDataJson::Read(const Json& json, const std::string& where) {
    try {
        // Other exceptions, such as a failed allocation, are not caught and reach the caller.
        return eng::Result<LevelData>::Ok(ReadLevel(json));
    } catch (const ReadError& error) {
        return eng::Result<LevelData>::Fail(where + ": " + error.what());
    }
}

std::string LevelDataJson::GridSizeError(const LevelData& level) {
    try {
        CheckGridSizes(level);
        return {};
    } catch (const ReadError& error) {
        return error.what();
    }
}

Json LevelDataJson::Write(const LevelData& level) {
    Json layers = Json::array();
    for (const Layer& layer : level.layers) {
        Json rows = Json::array();
        for (const LayerRow& row : layer.rows) {
            std::string text;
            for (const CellData& cell : row.cells) {
                text += CellChar(cell);
            }
            rows.push_back(text);
        }
        layers.push_back(Json{{"rows", rows}, {"deltaX", layer.deltaX}, {"deltaY", layer.deltaY}});
    }
    // The keys must stay the same as in ReadLevel. Apart from "layers", a key renamed on one side
    // alone raises no error on reading; the field just falls back to its default.
    return Json{{"layers", layers},
                {"bottomLayerWidth", level.bottomLayerWidth},
                {"bottomLayerHeight", level.bottomLayerHeight},
                {"useInRandomizer", level.useInRandomizer},
                {"elementsPerLevel", level.elementsPerLevel},
                {"coinsReward", level.coinsReward},
                {"sameColorListStr", level.sameColorListStr},
                {"easyHardValue", level.easyHardValue},
                {"editorNote", level.editorNote},
                {"timer", Json{{"enabled", level.timer.enabled}, {"value", level.timer.value}}},
                {"showLayerScale", level.showLayerScale},
                {"showLayerDeltaX", level.showLayerDeltaX},
                {"showLayerDeltaY", level.showLayerDeltaY}};
}

char LevelDataJson::CellChar(const CellData& cell) {
    // The effect of an unfilled cell is not written, so it comes back as None.
    if (!cell.IsFilled) {
        return '.';
    }
    const int effect = static_cast<int>(cell.Effect);
    // A number outside the known effects is written as a plain filled cell: the tile stays, its
    // effect is lost.
    if (!IsTileEffectType(effect)) {
        return '0';
    }
    // 9 becomes '9', 10 becomes 'a' and 13 becomes 'd'; ParseCell must stay the exact reverse.
    return static_cast<char>(effect < 10 ? '0' + effect : 'a' + (effect - 10));
}

bool LevelDataJson::ParseCell(char c, CellData& cell) {
    int effect = -1;
    if (c == '.') {
        cell = CellData{};
        return true;
    }
    if (c >= '0' && c <= '9') {
        effect = c - '0';
    } else if (c >= 'a' && c <= 'z') {
        effect = 10 + (c - 'a');
    }
    // The letters reach further than the effects: 'z' gives 35, and a character in neither range
    // stays at -1. This check decides on both, and on false the caller's cell is left untouched.
    if (!IsTileEffectType(effect)) {
        return false;
    }
    cell = CellData{true, static_cast<TileEffectType>(effect)};
    return true;
}

} // namespace board
