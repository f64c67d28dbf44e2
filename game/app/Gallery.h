// The gallery run: every registered page, panel and dialog opened in turn with sample data, one PNG each.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Engine;
class Platform;
} // namespace eng

namespace app {

class Gallery {
public:
    struct Entry {
        std::string className;       ///< the PNG is <className>.png
        std::function<void()> open;  ///< opens the view with sample data
        float settleSeconds = 0.8f;  ///< unscaled time from the open to the screenshot
        std::function<void()> close; ///< takes down what open made beside panels (may be empty)
    };

    Gallery() = delete;

    /// Adds an entry; a second entry of one class replaces the first.
    static void Register(Entry entry);
    [[nodiscard]] static const std::vector<Entry>& Entries();
    /// Registers every area's views (called once by Run; safe to call again).
    static void RegisterAll();

    /// Removes "--gallery DIR" (or "--gallery=DIR") from the arguments after the program name and answers
    /// the rest; dir is the folder given, empty without the flag, and error says what was wrong.
    [[nodiscard]] static std::vector<std::string_view> TakeFlag(int argc, const char* const* argv, std::string& dir,
                                                                std::string& error);

    /// Lets the scene start, then for each entry: opens it, runs frames until it has settled, saves
    /// DIR/<className>.png, closes the entry and destroys the panels it opened. Answers the frames run; a failed
    /// screenshot is logged and counted in failures.
    static std::int64_t Run(eng::Engine& engine, eng::Platform& platform, const std::filesystem::path& dir,
                            int& failures);
};

} // namespace app
