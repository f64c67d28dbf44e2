// The localisation store: language sources, the current language and translation by term.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/localization/LanguageSource.h"

namespace BrineFramework {

class Asset;
class ILocalizationLoader;

/// Main thread only. UpdateSources reads each source path through the registered loaders in order,
/// then from the built-in assets; what it read stays in the store's resource cache until
/// ClearResourceCache. The current language is kept by name; when the sources do not have it, the
/// system's language (from the locale) is taken, else the first language of the first source.
class LocalizationStore {
public:
    static constexpr const char* DEFAULT_SOURCE = "Assets/GameRes/Localization/LanguageSource.json";

    [[nodiscard]] static bool IsInitialized() { return s_initialized; }
    /// Reads the system's language from the locale (LANGUAGE, LC_ALL, LC_MESSAGES, LANG).
    static void Initialize();

    [[nodiscard]] static const std::string& CurrentLanguage() { return s_current; }
    /// A name the sources do not have is logged and leaves the language as it is; before any
    /// source is loaded the name is kept for the first update.
    static void SetCurrentLanguage(std::string_view language);
    /// Every language of the loaded sources, first appearance first.
    [[nodiscard]] static std::vector<std::string> Languages();

    /// The term's text in the current language, right-to-left text fixed when the language is one
    /// and fixForRightToLeft; nothing when no source has a text for it.
    [[nodiscard]] static std::optional<std::string> GetTranslation(std::string_view term,
                                                                   bool fixForRightToLeft = true);

    static void AddResourceManager(ILocalizationLoader* loader);
    static void RemoveResourceManager(ILocalizationLoader* loader);
    [[nodiscard]] static bool HasResourceManager(const ILocalizationLoader* loader);
    /// Forgets the source assets read so far; the next update reads them again.
    static void ClearResourceCache();
    [[nodiscard]] static int CachedResourceCount();

    /// Reads every source again; true when at least one source is loaded afterwards. A source that
    /// is missing or malformed is logged and left out.
    static bool UpdateSources();
    [[nodiscard]] static int SourceCount() { return static_cast<int>(s_sources.size()); }
    static void SetSourcePaths(std::vector<std::string> paths) { s_sourcePaths = std::move(paths); }
    [[nodiscard]] static const std::vector<std::string>& SourcePaths() { return s_sourcePaths; }

    /// Each line's characters in reverse order, runs of digits kept as they read.
    [[nodiscard]] static std::string FixRightToLeft(std::string_view text);

    /// No sources, loaders, cache or language; the default source path: for tests.
    static void Reset();

private:
    static std::shared_ptr<Asset> LoadResource(const std::string& path);
    static void ChooseLanguage();

    static inline bool s_initialized = false;
    static inline std::string s_current;
    static inline std::string s_systemCode;
    static inline std::vector<std::string> s_sourcePaths{DEFAULT_SOURCE};
    static inline std::vector<LanguageSource> s_sources;
    static inline std::vector<ILocalizationLoader*> s_loaders;
    static inline std::vector<std::pair<std::string, std::shared_ptr<Asset>>> s_resourceCache;
};

} // namespace BrineFramework
