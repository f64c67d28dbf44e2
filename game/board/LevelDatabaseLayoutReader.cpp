/*
 * Parses a layout text in a single forward pass with no backtracking. Read puts one Cursor over
 * the text, and Object and Array walk the braces and brackets, calling back for each member or
 * item. The callbacks (LevelMember, ReadLayer, ReadTimer, Row) pull their values from that same
 * Cursor, so each must consume exactly its own value. A false from any of them passes straight up
 * and becomes nullopt, and the half-filled record is dropped.
 */
#include "game/board/LevelDatabaseLayoutReader.h"

#include "game/board/LevelDataJson.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace board {

namespace {

/// A cursor over the text; every reader answers false for anything it does not take.
class Cursor {
public:
    // Keeps pointers into the caller's text, so that text must outlive the cursor and any view
    // Text hands out.
    explicit Cursor(std::string_view text) : m_p(text.data()), m_end(text.data() + text.size()) {}

    void SkipSpace() {
        while (m_p < m_end && (*m_p == ' ' || *m_p == '\n' || *m_p == '\r' || *m_p == '\t')) {
            ++m_p;
        }
    }
    // On a mismatch only the spaces are consumed, so the caller can try another character: after
    // an item, Array tries ',' and then ']'.
    bool Take(char c) {
        SkipSpace();
        if (m_p < m_end && *m_p == c) {
            ++m_p;
            return true;
        }
        return false;
    }
    [[nodiscard]] bool AtEnd() {
        SkipSpace();
        return m_p == m_end;
    }

    /// A text of printable ASCII without escapes.
    bool Text(std::string_view& out) {
        if (!Take('"')) {
            return false;
        }
        const char* start = m_p;
        while (m_p < m_end && *m_p != '"') {
            const auto c = static_cast<unsigned char>(*m_p);
            // The result is a view of the raw bytes, so an escape, which would need decoding,
            // cannot be represented and is refused.
            if (c < 0x20 || c >= 0x7F || c == '\\') {
                return false;
            }
            ++m_p;
        }
        // The text ended before a closing quote.
        if (m_p == m_end) {
            return false;
        }
        out = std::string_view(start, static_cast<std::size_t>(m_p - start));
        ++m_p;
        return true;
    }

    bool Bool(bool& out) {
        SkipSpace();
        // What follows the word is not checked here: "truex" passes, but the next Take then finds
        // 'x' instead of ',' or '}' and the parse fails.
        if (Word("true")) {
            out = true;
            return true;
        }
        if (Word("false")) {
            out = false;
            return true;
        }
        return false;
    }

    /// An integer within int, no fraction or exponent.
    bool Int(int& out) {
        std::string_view number;
        bool integral = false;
        // Refuses 1.0 and 1e2 as well, though their values are whole.
        if (!Number(number, integral) || !integral) {
            return false;
        }
        // from_chars reports a value outside int as an error, so 2147483648 is refused rather than
        // wrapped.
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), out);
        return error == std::errc() && end == number.data() + number.size();
    }

    /// Any number, read as a double and then narrowed, as the JSON path does.
    bool Float(float& out) {
        std::string_view number;
        bool integral = false;
        // Integers of up to 15 digits stay below 2^53 and so convert to double exactly. The sign
        // counts towards the size, which makes the limit one digit tighter for negative numbers.
        if (!Number(number, integral) || (integral && number.size() > 15)) {
            return false;
        }
        double value = 0.0;
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
        // The range is checked before narrowing: 1e39 fits a double but not a float, and
        // converting it would be undefined.
        if (error != std::errc() || end != number.data() + number.size() ||
            std::abs(value) > std::numeric_limits<float>::max()) {
            return false;
        }
        out = static_cast<float>(value);
        return true;
    }

private:
    bool Word(std::string_view word) {
        // The length is compared first so that the view never runs past the end of the text.
        if (static_cast<std::size_t>(m_end - m_p) >= word.size() && std::string_view(m_p, word.size()) == word) {
            m_p += word.size();
            return true;
        }
        return false;
    }

    bool Digits() {
        const char* start = m_p;
        while (m_p < m_end && *m_p >= '0' && *m_p <= '9') {
            ++m_p;
        }
        return m_p > start;
    }

    /// JSON's number grammar: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
    bool Number(std::string_view& out, bool& integral) {
        SkipSpace();
        const char* start = m_p;
        if (m_p < m_end && *m_p == '-') {
            ++m_p;
        }
        const char* first = m_p;
        // Digits must run first: once it succeeds, first points at a real digit and can be read.
        // "0" and "-0" pass, "01" does not.
        if (!Digits() || (*first == '0' && m_p - first > 1)) {
            return false;
        }
        integral = true;
        if (m_p < m_end && *m_p == '.') {
            ++m_p;
            integral = false;
            if (!Digits()) {
                return false;
            }
        }
        if (m_p < m_end && (*m_p == 'e' || *m_p == 'E')) {
            ++m_p;
            integral = false;
            if (m_p < m_end && (*m_p == '+' || *m_p == '-')) {
                ++m_p;
            }
            if (!Digits()) {
                return false;
            }
        }
        // The token includes the sign. After a failure the cursor stays in the middle of the
        // number, so the caller has to give up rather than try another reader.
        out = std::string_view(start, static_cast<std::size_t>(m_p - start));
        return true;
    }

    const char* m_p;
    const char* m_end;
};

/// Reads "{ key: value, ... }", handing each key to `member`; a key seen twice is refused.
template <class Member> bool Object(Cursor& in, Member member) {
    if (!in.Take('{')) {
        return false;
    }
    if (in.Take('}')) {
        return true;
    }
    // One bit per key, so a member callback may number its keys from 0 to 31; LevelMember uses 0
    // to 12.
    std::uint32_t seen = 0;
    do {
        std::string_view key;
        int bit = -1;
        // The order of the tests does the reading: key, colon, then the value inside member. The
        // bit is shifted only once it is known not to be negative. A repeated key is noticed after
        // its value has been stored, which does no harm because the whole record is then
        // discarded.
        if (!in.Text(key) || !in.Take(':') || !member(key, bit) || bit < 0 || (seen & (1U << bit)) != 0) {
            return false;
        }
        seen |= 1U << bit;
    } while (in.Take(','));
    // A comma must be followed by another key, so a trailing comma before '}' fails in Text.
    return in.Take('}');
}

/// Reads "[ item, ... ]", calling `item` for each.
template <class Item> bool Array(Cursor& in, Item item) {
    if (!in.Take('[')) {
        return false;
    }
    if (in.Take(']')) {
        return true;
    }
    do {
        if (!item()) {
            return false;
        }
    } while (in.Take(','));
    return in.Take(']');
}

bool Row(Cursor& in, LayerRow& row) {
    std::string_view cells;
    if (!in.Text(cells)) {
        return false;
    }
    // Each character is one cell, so the row is sized first and then filled in place; an empty
    // text gives a row without cells.
    row.cells.resize(cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (!LevelDataJson::ParseCell(cells[i], row.cells[i])) {
            return false;
        }
    }
    return true;
}

// Only "rows" is required; a delta that is absent keeps the value Layer starts with.
bool ReadLayer(Cursor& in, Layer& layer) {
    bool hasRows = false;
    const bool read = Object(in, [&](std::string_view key, int& bit) {
        if (key == "rows") {
            bit = 0;
            hasRows = true;
            // The reference to the new row is used only while that row is read, before the next
            // emplace_back can move the rows.
            return Array(in, [&] { return Row(in, layer.rows.emplace_back()); });
        }
        if (key == "deltaX") {
            bit = 1;
            return in.Float(layer.deltaX);
        }
        if (key == "deltaY") {
            bit = 2;
            return in.Float(layer.deltaY);
        }
        return false;
    });
    return read && hasRows;
}

// Neither key is required, so "{}" leaves the timer as it was.
bool ReadTimer(Cursor& in, ToggleInt& timer) {
    return Object(in, [&](std::string_view key, int& bit) {
        if (key == "enabled") {
            bit = 0;
            return in.Bool(timer.enabled);
        }
        if (key == "value") {
            bit = 1;
            return in.Int(timer.value);
        }
        return false;
    });
}

bool TextField(Cursor& in, std::string& field) {
    std::string_view text;
    if (!in.Text(text)) {
        return false;
    }
    // Copies the characters, since the view points into the source text.
    field.assign(text);
    return true;
}

/// One member of the layout object; `bit` numbers the key so a repeated one is caught.
bool LevelMember(Cursor& in, std::string_view key, int& bit, LevelData& level, bool& hasLayers) {
    struct IntKey {
        std::string_view key;
        int LevelData::*field;
    };
    // A key's place in the table is also its bit, so the tables and the keys after them must stay
    // within Object's 32 bits.
    static constexpr IntKey INT_KEYS[] = {{"bottomLayerWidth", &LevelData::bottomLayerWidth},
                                          {"bottomLayerHeight", &LevelData::bottomLayerHeight},
                                          {"elementsPerLevel", &LevelData::elementsPerLevel},
                                          {"coinsReward", &LevelData::coinsReward},
                                          {"easyHardValue", &LevelData::easyHardValue}};
    struct FloatKey {
        std::string_view key;
        float LevelData::*field;
    };
    static constexpr FloatKey FLOAT_KEYS[] = {{"showLayerScale", &LevelData::showLayerScale},
                                              {"showLayerDeltaX", &LevelData::showLayerDeltaX},
                                              {"showLayerDeltaY", &LevelData::showLayerDeltaY}};
    for (std::size_t i = 0; i < std::size(INT_KEYS); ++i) {
        if (key == INT_KEYS[i].key) {
            bit = static_cast<int>(i);
            return in.Int(level.*INT_KEYS[i].field);
        }
    }
    for (std::size_t i = 0; i < std::size(FLOAT_KEYS); ++i) {
        if (key == FLOAT_KEYS[i].key) {
            // Float keys are numbered after the five integer keys: showLayerDeltaX, at index 1,
            // gets bit 6.
            bit = static_cast<int>(std::size(INT_KEYS) + i);
            return in.Float(level.*FLOAT_KEYS[i].field);
        }
    }
    // The first free bit, 5 + 3 = 8, which puts "layers" at 8 and "timer" at 12.
    constexpr int NEXT = static_cast<int>(std::size(INT_KEYS) + std::size(FLOAT_KEYS));
    if (key == "layers") {
        bit = NEXT;
        hasLayers = true;
        return Array(in, [&] { return ReadLayer(in, level.layers.emplace_back()); });
    }
    if (key == "useInRandomizer") {
        bit = NEXT + 1;
        return in.Bool(level.useInRandomizer);
    }
    if (key == "sameColorListStr") {
        bit = NEXT + 2;
        return TextField(in, level.sameColorListStr);
    }
    if (key == "editorNote") {
        bit = NEXT + 3;
        return TextField(in, level.editorNote);
    }
    if (key == "timer") {
        bit = NEXT + 4;
        return ReadTimer(in, level.timer);
    }
    // An unknown key refuses the whole text instead of being skipped.
    return false;
}

} // namespace

std::optional<LevelData> LevelDatabaseLayoutReader::Read(std::string_view text) {
    Cursor in(text);
    LevelData level;
    bool hasLayers = false;
    const bool read = Object(in, [&](std::string_view key, int& bit) {
        return LevelMember(in, key, bit, level, hasLayers);
    });
    // The grid is checked last because it needs the complete record. An empty "layers" list still
    // counts as present, so GridSizeError decides about it.
    if (!read || !hasLayers || !in.AtEnd() || !LevelDataJson::GridSizeError(level).empty()) {
        return std::nullopt;
    }
    return level;
}

} // namespace board
