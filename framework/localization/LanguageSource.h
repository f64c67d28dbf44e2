// One localisation source: its languages and, per term, a translation for each language.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Result.h"

namespace BrineFramework {

struct LanguageInfo {
    std::string name;         ///< "English", "Simplified Chinese"
    std::string code;         ///< "en", "zh-CN"
    bool rightToLeft = false; ///< shown with right-to-left fixing
};

/// The JSON form:
///     {"languages": [{"name": "English", "code": "en"}, {"name": "Simplified Chinese", "code": "zh-CN"}],
///      "terms": {"UI_Finished": ["Finished", "已结束"], ...}}
/// Each term lists one text per language, in the order of "languages"; "" or null is no translation.
class LanguageSource {
public:
    /// The source in the text, or why it is not one (naming the term at fault).
    [[nodiscard]] static eng::Result<LanguageSource> Parse(std::string_view text);

    [[nodiscard]] const std::vector<LanguageInfo>& languages() const { return m_languages; }
    /// The language's position, or -1.
    [[nodiscard]] int IndexOf(std::string_view languageName) const;
    /// The translation, or nullptr when the term or its text in that language is missing.
    [[nodiscard]] const std::string* Translation(std::string_view term, int languageIndex) const;
    [[nodiscard]] bool HasTerm(std::string_view term) const { return m_terms.contains(std::string(term)); }
    [[nodiscard]] int TermCount() const { return static_cast<int>(m_terms.size()); }

private:
    static eng::Result<LanguageSource> ParseDocument(std::string_view text);

    std::vector<LanguageInfo> m_languages;
    std::unordered_map<std::string, std::vector<std::string>> m_terms;
};

} // namespace BrineFramework
