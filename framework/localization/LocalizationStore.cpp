/*
 * Holds the localisation state in static members and answers term lookups from it. UpdateSources
 * fetches each source path through LoadResource, parses it with LanguageSource::Parse, replaces
 * the source list and then lets ChooseLanguage settle the current language. GetTranslation
 * searches the sources in path order and may pass its result through FixRightToLeft. Initialize
 * should run before the first UpdateSources, because the system language can only influence the
 * choice once its code has been read.
 */
#include "framework/localization/LocalizationStore.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Utf16.h"
#include "engine/data/Assets.h"
#include "framework/localization/ILocalizationLoader.h"
#include "framework/modules/resource/TextAsset.h"
#include "engine/core/StaticResets.h"

namespace BrineFramework {
namespace {

/// "zh_CN.UTF-8" to "zh-CN"; empty for "C" and "POSIX".
std::string LocaleCode(std::string_view locale) {
    // Cuts the encoding, the modifier and any further list entries: "de_DE.UTF-8" leaves "de_DE"
    // and the list "de:en" leaves "de". Without a separator find_first_of gives npos, and the
    // whole text stays.
    locale = locale.substr(0, locale.find_first_of(".@:"));
    if (locale.empty() || locale == "C" || locale == "POSIX") {
        return {};
    }
    std::string code(locale);
    std::replace(code.begin(), code.end(), '_', '-');
    return code;
}

std::string SystemLanguageCode() {
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        // The first variable that is set and not empty decides, even when its code comes out
        // empty: with LC_ALL=C and LANG=de_DE, and LANGUAGE unset, the result is empty.
        if (const char* value = std::getenv(variable); value != nullptr && *value != '\0') {
            return LocaleCode(value);
        }
    }
    return {};
}

bool IsDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

} // namespace

void LocalizationStore::Initialize() {
    s_systemCode = SystemLanguageCode();
    s_initialized = true;
}

void LocalizationStore::SetCurrentLanguage(std::string_view language) {
    // With no sources there is nothing to check the name against, so it is taken as it is;
    // ChooseLanguage replaces it later if the loaded sources don't have it.
    if (!s_sources.empty()) {
        const std::vector<std::string> known = Languages();
        if (std::find(known.begin(), known.end(), language) == known.end()) {
            eng::Log::Warning("LocalizationStore: no source has the language '" + std::string(language) + "'");
            return;
        }
    }
    s_current = std::string(language);
}

std::vector<std::string> LocalizationStore::Languages() {
    std::vector<std::string> names;
    for (const LanguageSource& source : s_sources) {
        for (const LanguageInfo& info : source.languages()) {
            if (std::find(names.begin(), names.end(), info.name) == names.end()) {
                names.push_back(info.name);
            }
        }
    }
    return names;
}

std::optional<std::string> LocalizationStore::GetTranslation(std::string_view term, bool fixForRightToLeft) {
    for (const LanguageSource& source : s_sources) {
        // The position is looked up in each source because sources may list their languages in
        // different orders. A source without the current language gives -1, for which Translation
        // returns nullptr, so the indexing below only sees a valid position.
        const int index = source.IndexOf(s_current);
        if (const std::string* text = source.Translation(term, index)) {
            const bool rtl = source.languages()[static_cast<std::size_t>(index)].rightToLeft;
            return rtl && fixForRightToLeft ? FixRightToLeft(*text) : *text;
        }
    }
    return std::nullopt;
}

void LocalizationStore::AddResourceManager(ILocalizationLoader* loader) {
    // Registering twice has no effect, so a loader is asked once per path. The store keeps a plain
    // pointer and doesn't own it: a loader has to be removed before it is destroyed.
    if (loader != nullptr && !HasResourceManager(loader)) {
        s_loaders.push_back(loader);
    }
}

void LocalizationStore::RemoveResourceManager(ILocalizationLoader* loader) {
    std::erase(s_loaders, loader);
}

bool LocalizationStore::HasResourceManager(const ILocalizationLoader* loader) {
    return std::find(s_loaders.begin(), s_loaders.end(), loader) != s_loaders.end();
}

void LocalizationStore::ClearResourceCache() {
    s_resourceCache.clear();
}

int LocalizationStore::CachedResourceCount() {
    return static_cast<int>(s_resourceCache.size());
}

// Looks in the cache, then asks the loaders in order of registration, then the built-in assets;
// the first asset found wins. Only successes are cached, so a path that failed is tried again on
// the next call.
std::shared_ptr<Asset> LocalizationStore::LoadResource(const std::string& path) {
    for (const auto& [cachedPath, asset] : s_resourceCache) {
        if (cachedPath == path) {
            return asset;
        }
    }
    std::shared_ptr<Asset> asset;
    // A loader may remove itself while it is asked; go over a copy.
    const std::vector<ILocalizationLoader*> loaders = s_loaders;
    for (ILocalizationLoader* loader : loaders) {
        asset = loader->LoadFromBundle(path, AssetTypes::Of<TextAsset>());
        if (asset) {
            break;
        }
    }
    if (!asset) {
        if (std::optional<std::string> text = eng::Assets::LoadText(path)) {
            asset = std::make_shared<TextAsset>(std::move(*text));
            asset->SetAssetPath(path);
        }
    }
    if (asset) {
        s_resourceCache.emplace_back(path, asset);
    }
    return asset;
}

bool LocalizationStore::UpdateSources() {
    std::vector<LanguageSource> sources;
    for (const std::string& path : s_sourcePaths) {
        // The result is null both when nothing was found and when the asset is not a TextAsset. An
        // asset of the wrong type stays cached, so it keeps failing until ClearResourceCache.
        const auto text = std::dynamic_pointer_cast<TextAsset>(LoadResource(path));
        if (!text) {
            eng::Log::Error("LocalizationStore: no language source at " + path);
            continue;
        }
        eng::Result<LanguageSource> parsed = LanguageSource::Parse(text->text());
        if (!parsed.ok()) {
            eng::Log::Error("LocalizationStore: " + path + ": " + parsed.error());
            continue;
        }
        sources.push_back(std::move(parsed).value());
    }
    // The new list replaces the old one even when some or all paths failed; sources from an
    // earlier update are not kept as a fallback.
    s_sources = std::move(sources);
    ChooseLanguage();
    return !s_sources.empty();
}

// Keeps the current language if the sources know it, else takes an exact match of the system code,
// else the first language sharing its primary part, else the very first language. With the system
// code "de-AT" and the languages "en" and "de-DE", the prefix "de" selects "de-DE".
void LocalizationStore::ChooseLanguage() {
    if (s_sources.empty()) {
        return;
    }
    const std::vector<std::string> known = Languages();
    if (std::find(known.begin(), known.end(), s_current) != known.end()) {
        return;
    }
    const std::string prefix = s_systemCode.substr(0, s_systemCode.find('-'));
    const LanguageInfo* byPrefix = nullptr;
    for (const LanguageSource& source : s_sources) {
        for (const LanguageInfo& info : source.languages()) {
            if (!s_systemCode.empty() && info.code == s_systemCode) {
                s_current = info.name;
                return;
            }
            // A prefix match is only remembered, since an exact match may still follow in this or
            // a later source. An empty system code gives an empty prefix, which must not match
            // languages without a code.
            if (byPrefix == nullptr && !prefix.empty() && info.code.substr(0, info.code.find('-')) == prefix) {
                byPrefix = &info;
            }
        }
    }
    // Both front() calls rely on the check for empty sources above and on the parser refusing an
    // empty language list.
    s_current = byPrefix != nullptr ? byPrefix->name : s_sources.front().languages().front().name;
}

std::string LocalizationStore::FixRightToLeft(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t lineStart = 0;
    while (lineStart <= text.size()) {
        // For the last line find gives npos, which min turns into the text's size; that value ends
        // the loop below without adding a line break the text didn't have.
        const std::size_t lineEnd = std::min(text.find('\n', lineStart), text.size());
        const std::string_view line = text.substr(lineStart, lineEnd - lineStart);
        // Runs of characters, digits kept together so that numbers read as they are.
        std::vector<std::u32string> runs;
        // The loop has no step of its own: DecodeUtf8 moves pos past the character it reads.
        for (std::size_t pos = 0; pos < line.size();) {
            const char32_t c = eng::DecodeUtf8(line, pos);
            if (IsDigit(c) && !runs.empty() && !runs.back().empty() && IsDigit(runs.back().back())) {
                runs.back().push_back(c);
            } else {
                runs.emplace_back(1, c);
            }
        }
        // Runs are written last to first but each run forwards: "ab 12" splits into "a", "b", " "
        // and "12" and comes out as "12 ba".
        for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
            for (const char32_t c : *run) {
                eng::AppendUtf8(out, c);
            }
        }
        if (lineEnd == text.size()) {
            break;
        }
        out.push_back('\n');
        lineStart = lineEnd + 1;
    }
    return out;
}

void LocalizationStore::Reset() {
    s_initialized = false;
    s_current.clear();
    s_systemCode.clear();
    s_sourcePaths = {DEFAULT_SOURCE};
    s_sources.clear();
    // Only the pointers are dropped; the loaders belong to their creators.
    s_loaders.clear();
    s_resourceCache.clear();
}

} // namespace BrineFramework

namespace {
// Constructed during static initialisation, this entry hands Reset to the engine's static resets
// in the framework layer.
const eng::StaticResetEntry s_staticReset("BrineFramework::LocalizationStore", &BrineFramework::LocalizationStore::Reset, eng::StaticResets::Layer::Framework);
} // namespace
