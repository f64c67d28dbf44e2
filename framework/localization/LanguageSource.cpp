/*
 * Turns the JSON text of one localisation source into a list of languages and, per term, a row of
 * texts, then answers lookups on that table. Parse guards ParseDocument, so that exceptions from
 * the JSON library come back as failed results like the errors found by hand. A row holds exactly
 * one text per language, which lets a position from IndexOf serve as the column for Translation.
 */
#include "framework/localization/LanguageSource.h"

#include <exception>

#include "engine/data/Json.h"

namespace BrineFramework {
namespace {

using R = eng::Result<LanguageSource>;

} // namespace

eng::Result<LanguageSource> LanguageSource::Parse(std::string_view text) {
    // Members that ParseDocument doesn't check by hand, such as a "code" given as the number 5,
    // make the JSON library throw; the catch turns that into a failed result.
    try {
        return ParseDocument(text);
    } catch (const std::exception& e) {
        return R::Fail(std::string("a member of the wrong kind: ") + e.what());
    }
}

eng::Result<LanguageSource> LanguageSource::ParseDocument(std::string_view text) {
    eng::Result<eng::json::Json> parsed = eng::json::Parse(text);
    if (!parsed.ok()) {
        return R::Fail(parsed.error());
    }
    const eng::json::Json& doc = parsed.value();
    // The kind and presence tests must come before the indexing, which needs an existing key.
    // Refusing an empty list also lets LocalizationStore::ChooseLanguage take the first language
    // unchecked.
    if (!doc.is_object() || !doc.contains("languages") || !doc["languages"].is_array() || doc["languages"].empty()) {
        return R::Fail("a language source needs a non-empty list \"languages\"");
    }
    LanguageSource source;
    for (const auto& language : doc["languages"]) {
        if (!language.is_object() || !language.contains("name") || !language["name"].is_string() ||
            language["name"].get<std::string>().empty()) {
            return R::Fail("every language needs a name");
        }
        LanguageInfo info{language["name"].get<std::string>(), language.value("code", std::string()),
                          language.value("rightToLeft", false)};
        // Names are the lookup key and IndexOf returns the first match, so the column of a
        // repeated name could never be reached.
        if (source.IndexOf(info.name) >= 0) {
            return R::Fail("language " + info.name + " is listed twice");
        }
        source.m_languages.push_back(std::move(info));
    }
    const auto terms = doc.find("terms");
    if (terms == doc.end() || !terms->is_object()) {
        return R::Fail("a language source needs an object \"terms\"");
    }
    for (const auto& [term, texts] : terms->items()) {
        if (!texts.is_array() || texts.size() != source.m_languages.size()) {
            return R::Fail("term " + term + ": expected " + std::to_string(source.m_languages.size()) + " texts");
        }
        std::vector<std::string> row;
        for (const auto& t : texts) {
            if (!t.is_string() && !t.is_null()) {
                return R::Fail("term " + term + ": a text is neither a string nor null");
            }
            // A null still takes its place in the row as an empty string; skipping it would shift
            // the later texts to the wrong language.
            row.push_back(t.is_string() ? t.get<std::string>() : std::string());
        }
        source.m_terms.emplace(term, std::move(row));
    }
    return R::Ok(std::move(source));
}

int LanguageSource::IndexOf(std::string_view languageName) const {
    for (std::size_t i = 0; i < m_languages.size(); ++i) {
        if (m_languages[i].name == languageName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

const std::string* LanguageSource::Translation(std::string_view term, int languageIndex) const {
    const auto found = m_terms.find(std::string(term));
    // IndexOf's -1 is accepted here and gives nullptr, so callers may pass its result on
    // unchecked.
    if (found == m_terms.end() || languageIndex < 0 || languageIndex >= static_cast<int>(found->second.size())) {
        return nullptr;
    }
    const std::string& text = found->second[static_cast<std::size_t>(languageIndex)];
    // The pointer refers to the string inside this source and is valid only while the source keeps
    // it.
    return text.empty() ? nullptr : &text;
}

} // namespace BrineFramework
