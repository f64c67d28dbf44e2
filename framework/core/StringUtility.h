// Text helpers: pooled builders, formatting and joining, display length, fast ASCII case, emoji, pinyin.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Text.h"

namespace BrineFramework {

/// Text is UTF-8; lengths and characters count UTF-16 units where the name says so.
class StringUtility {
public:
    /// The one shared builder, emptied; main thread only, read it before anything else takes it.
    [[nodiscard]] static std::string& SingleBuilder();
    /// A builder from the locked pool, emptied (a new one of capacity 64 when the pool is empty).
    [[nodiscard]] static std::string PopBuilder();
    static void PushBuilder(std::string&& builder);

    /// Composite formatting ("{0}", "{1:F2}") in the invariant culture; the empty text on any error.
    template <typename... A> [[nodiscard]] static std::string FormatEx(std::string_view format, const A&... args) {
        if (format.empty()) {
            return {};
        }
        eng::Result<std::string> result = eng::text::TryFormat(format, args...);
        return result.ok() ? std::move(result).value() : std::string();
    }

    /// The arguments' texts with the separator between neighbours; a null text adds nothing.
    template <typename... A> [[nodiscard]] static std::string Join(std::string_view separator, const A&... args) {
        if constexpr (sizeof...(A) == 0) {
            return {};
        } else {
            std::string builder = PopBuilder();
            bool first = true;
            auto append = [&](const eng::text::Arg& arg) {
                if (!first) {
                    builder.append(separator);
                }
                first = false;
                AppendText(builder, arg);
            };
            (append(eng::text::Arg(args)), ...);
            std::string result = builder;
            PushBuilder(std::move(builder));
            return result;
        }
    }
    template <typename... A> [[nodiscard]] static std::string Concat(const A&... args) {
        std::string builder = PopBuilder();
        (AppendText(builder, eng::text::Arg(args)), ...);
        std::string result = builder;
        PushBuilder(std::move(builder));
        return result;
    }

    /// None for an empty value; else the parts between separators, empty parts included.
    [[nodiscard]] static std::optional<std::vector<std::string>> Split(std::string_view value, char separator);
    /// UTF-16 units, each unit of code 128 or above counted twice.
    [[nodiscard]] static int AsciiLength(std::string_view value);

    [[nodiscard]] static char16_t ToLowerFast(char16_t c);
    [[nodiscard]] static char16_t ToUpperFast(char16_t c);
    [[nodiscard]] static std::uint32_t ToLowerASCIIFast(std::uint32_t c);
    [[nodiscard]] static std::uint32_t ToUpperASCIIFast(std::uint32_t c);

    /// The private-use emoji character i (0 to 99): U+E400 + 16 × (i div 10) + (i mod 10).
    [[nodiscard]] static std::string EmojiChar(int i);
    [[nodiscard]] static const std::array<char32_t, 100>& EmojiCode();

    /// The lower-case pinyin initial of one GB2312 level-1 character, else the empty text.
    [[nodiscard]] static std::string GetPYChar(std::string_view c);
    /// Printable ASCII (33 to 126) kept, every other character replaced by its GetPYChar.
    [[nodiscard]] static std::string GetPYString(std::string_view str);
    /// The full pinyin of every Chinese character, other characters kept, all in lower case.
    [[nodiscard]] static std::string GetQPPyConvert(std::string_view hzString);

private:
    static void AppendText(std::string& builder, const eng::text::Arg& arg);
};

} // namespace BrineFramework
