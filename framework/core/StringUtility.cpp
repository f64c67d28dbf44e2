/*
 * Supplies string builders, ASCII case tables, width counting, emoji code points and pinyin
 * conversion. The pinyin functions decode one UTF-8 character at a time, turn it into a two-byte
 * GB2312 code, and look that code up in ranges for an initial or in rising thresholds for a full
 * syllable. PopBuilder and PushBuilder share one locked stack, and a popped builder belongs to its
 * caller until it is pushed back.
 */
#include "framework/core/StringUtility.h"

#include <mutex>
#include <stack>

#include "engine/core/Assert.h"
#include "engine/core/Utf16.h"
#include "framework/core/PinyinTable.h"

namespace BrineFramework {
namespace {

// Builds more than a case table: control characters, both quotes, the backslash and 127 all become
// '-'. In the lower-case table 'A' (65) gives 'a' (97), while a tab gives '-'.
constexpr std::array<char, 128> MakeLookup(bool upper) {
    std::array<char, 128> table{};
    for (int c = 0; c < 128; ++c) {
        char mapped = static_cast<char>(c);
        if (c < 32 || c == '"' || c == '\'' || c == '\\' || c == 127) {
            mapped = '-';
        } else if (upper && c >= 'a' && c <= 'z') {
            mapped = static_cast<char>(c - 'a' + 'A');
        } else if (!upper && c >= 'A' && c <= 'Z') {
            mapped = static_cast<char>(c - 'A' + 'a');
        }
        table[static_cast<std::size_t>(c)] = mapped;
    }
    return table;
}

constexpr std::array<char, 128> k_LookupStringL = MakeLookup(false);
constexpr std::array<char, 128> k_LookupStringU = MakeLookup(true);

struct InitialRange {
    int first;
    int last;
    char letter;
};

// The initial letters of GB2312 level 1; there is no range for i, u and v.
constexpr std::array<InitialRange, 23> k_initials = {{
    {0xB0A1, 0xB0C4, 'a'}, {0xB0C5, 0xB2C0, 'b'}, {0xB2C1, 0xB4ED, 'c'}, {0xB4EE, 0xB6E9, 'd'}, {0xB6EA, 0xB7A1, 'e'},
    {0xB7A2, 0xB8C0, 'f'}, {0xB8C1, 0xB9FD, 'g'}, {0xB9FE, 0xBBF6, 'h'}, {0xBBF7, 0xBFA5, 'j'}, {0xBFA6, 0xC0AB, 'k'},
    {0xC0AC, 0xC2E7, 'l'}, {0xC2E8, 0xC4C2, 'm'}, {0xC4C3, 0xC5B5, 'n'}, {0xC5B6, 0xC5BD, 'o'}, {0xC5BE, 0xC6D9, 'p'},
    {0xC6DA, 0xC8BA, 'q'}, {0xC8BB, 0xC8F5, 'r'}, {0xC8F6, 0xCBF9, 's'}, {0xCBFA, 0xCDD9, 't'}, {0xCDDA, 0xCEF3, 'w'},
    {0xCEF4, 0xD1B8, 'x'}, {0xD1B9, 0xD4D0, 'y'}, {0xD4D1, 0xD7F9, 'z'},
}};

struct BuilderPool {
    std::mutex lock; ///< the pool's lock
    std::stack<std::string, std::vector<std::string>> temp;
};

// Created on first use, so code that runs during static initialization can already take a builder.
BuilderPool& Pool() {
    static BuilderPool pool;
    return pool;
}

/// The two-byte GB2312 code of one character, or none.
std::optional<int> Gb2312Code(std::string_view character) {
    std::optional<std::string> bytes = pinyin::EncodeGb2312(character);
    // ASCII encodes to a single byte, so the size test leaves only two-byte characters.
    if (!bytes || bytes->size() != 2) {
        return std::nullopt;
    }
    // The casts stop bytes above 127 from turning negative where char is signed. Bytes 0xB0 0xA1
    // give 176 * 256 + 161 = 45217.
    return static_cast<unsigned char>((*bytes)[0]) * 256 + static_cast<unsigned char>((*bytes)[1]);
}

std::string Utf8Of(char32_t codePoint) {
    std::string text;
    eng::AppendUtf8(text, codePoint);
    return text;
}

/// The syllable of a code: the last threshold not above it.
const char* SyllableOf(int code) {
    const auto& values = pinyin::Values();
    // The table stores codes minus 65536, so 45217 is searched as -20319. Going down from the top,
    // the first threshold not above it wins; a code below them all gives null.
    const int v = code - 65536;
    for (int j = pinyin::PINYIN_COUNT - 1; j >= 0; --j) {
        if (values[static_cast<std::size_t>(j)] <= v) {
            return pinyin::Names()[static_cast<std::size_t>(j)];
        }
    }
    return nullptr;
}

} // namespace

std::string& StringUtility::SingleBuilder() {
    static std::string _builder = [] {
        std::string builder;
        builder.reserve(512);
        return builder;
    }();
    // Clearing keeps the reserved capacity, but it also wipes the text behind any reference
    // returned earlier.
    _builder.clear();
    return _builder;
}

std::string StringUtility::PopBuilder() {
    BuilderPool& pool = Pool();
    std::lock_guard lock(pool.lock);
    if (pool.temp.empty()) {
        std::string builder;
        builder.reserve(64);
        return builder;
    }
    // Builders are emptied here rather than on return, so a pushed builder may still hold its old
    // text. The most recently pushed one comes out first.
    std::string builder = std::move(pool.temp.top());
    pool.temp.pop();
    builder.clear();
    return builder;
}

void StringUtility::PushBuilder(std::string&& builder) {
    BuilderPool& pool = Pool();
    std::lock_guard lock(pool.lock);
    pool.temp.push(std::move(builder));
}

void StringUtility::AppendText(std::string& builder, const eng::text::Arg& arg) {
    // A null argument adds no text, but Join has already written the separator, so its place stays
    // visible as an empty part.
    if (arg.kind() != eng::text::Arg::Kind::Null) {
        builder.append(eng::text::ToString(arg));
    }
}

std::optional<std::vector<std::string>> StringUtility::Split(std::string_view value, char separator) {
    if (value.empty()) {
        return std::nullopt;
    }
    return eng::text::Split(value, separator);
}

int StringUtility::AsciiLength(std::string_view value) {
    int length = 0;
    for (char16_t unit : eng::ToUtf16(value)) {
        // "aé" counts 1 + 2 = 3. A character outside the basic plane is two surrogate units, each
        // 128 or above, and counts 4.
        length += unit >= 128 ? 2 : 1;
    }
    return length;
}

char16_t StringUtility::ToLowerFast(char16_t c) {
    // The bound keeps the index inside the 128-entry table; larger units pass through unchanged.
    return c < 128 ? static_cast<char16_t>(k_LookupStringL[c]) : c;
}
char16_t StringUtility::ToUpperFast(char16_t c) {
    return c < 128 ? static_cast<char16_t>(k_LookupStringU[c]) : c;
}
std::uint32_t StringUtility::ToLowerASCIIFast(std::uint32_t c) {
    return c < 128 ? static_cast<std::uint32_t>(k_LookupStringL[c]) : c;
}
std::uint32_t StringUtility::ToUpperASCIIFast(std::uint32_t c) {
    return c < 128 ? static_cast<std::uint32_t>(k_LookupStringU[c]) : c;
}

const std::array<char32_t, 100>& StringUtility::EmojiCode() {
    static const std::array<char32_t, 100> codes = [] {
        std::array<char32_t, 100> table{};
        for (int i = 0; i < 100; ++i) {
            // The tens digit picks a row of 16 codes and the units digit a place in it: 23 gives
            // 0xE400 + 32 + 3 = 0xE423. The last six codes of each row are never used.
            table[static_cast<std::size_t>(i)] = static_cast<char32_t>(0xE400 + 16 * (i / 10) + i % 10);
        }
        return table;
    }();
    return codes;
}

std::string StringUtility::EmojiChar(int i) {
    ENG_FAIL_COND_V(i < 0 || i > 99, std::string(), "EmojiChar takes 0 to 99");
    return Utf8Of(EmojiCode()[static_cast<std::size_t>(i)]);
}

std::string StringUtility::GetPYChar(std::string_view c) {
    std::optional<int> code = Gb2312Code(c);
    if (!code) {
        return {};
    }
    for (const InitialRange& range : k_initials) {
        // Both ends are inclusive, so 0xB0C4 gives 'a' and 0xB0C5 gives 'b'. Codes outside all
        // ranges give the empty text.
        if (*code >= range.first && *code <= range.last) {
            return std::string(1, range.letter);
        }
    }
    return {};
}

std::string StringUtility::GetPYString(std::string_view str) {
    std::string result;
    std::size_t pos = 0;
    while (pos < str.size()) {
        const std::size_t start = pos;
        // DecodeUtf8 moves pos past the character, so start and pos bound its bytes for the lookup
        // below.
        char32_t cp = eng::DecodeUtf8(str, pos);
        if (cp >= 33 && cp <= 126) {
            result.push_back(static_cast<char>(cp));
        } else {
            // A space is outside 33 to 126 and has no two-byte code, so it vanishes: "A 1" becomes
            // "A1".
            result += GetPYChar(str.substr(start, pos - start));
        }
    }
    return result;
}

std::string StringUtility::GetQPPyConvert(std::string_view hzString) {
    std::string result;
    std::size_t pos = 0;
    while (pos < hzString.size()) {
        const std::size_t start = pos;
        char32_t cp = eng::DecodeUtf8(hzString, pos);
        std::string_view character = hzString.substr(start, pos - start);
        std::optional<int> code;
        // Only this range is sent to the encoder; everything else leaves code empty and is copied
        // through.
        if (cp >= 0x4E00 && cp <= 0x9FA5) {
            code = Gb2312Code(character);
        }
        if (!code) {
            // Not a Chinese character, or one without a GB2312 code: kept as it is.
            result.append(character);
        } else if (*code == 0xDEB1) {
            result += "Wei";
        } else if (*code == 0xDBDA) {
            result += "Zhen";
        } else if (const char* syllable = SyllableOf(*code)) {
            result += syllable;
        }
    }
    // Lowers the capitalised syllables and the copied text alike, so Latin letters in the input
    // lose their case too.
    return eng::text::ToLower(result);
}

} // namespace BrineFramework
