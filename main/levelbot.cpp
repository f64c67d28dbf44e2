// The headless level player: plays a range of levels and prints one line per level and a total.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <filesystem>
#include <stdlib.h>

#include "engine/app/AssetsLocator.h"
#include "engine/core/Log.h"
#include "engine/data/Paths.h"
#include "engine/platform/sdl/OffscreenPlatform.h"
#include "engine/render/sdl/RenderSetup.h"
#include "engine/time/Time.h"
#include "framework/modules/FrameworkComponents.h"
#include "game/app/GameComponents.h"
#include "game/app/config/ConfigFiles.h"
#include "game/app/config/Tables.h"
#include "game/board/LevelBot.h"
#include "game/board/LevelDatabase.h"

namespace {

// Also returned when all levels were played but a screenshot failed. Lost levels alone leave the
// exit code at 0.
constexpr int EXIT_RUN_ERROR = 1;
constexpr int EXIT_USAGE = 2;

struct Options {
    int from = 0;
    int to = 0;
    unsigned long seed = 1;
    int revives = 0;
    std::string screenshotDir;
};

/// A fresh folder under the temporary directory, removed with its contents at the end.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "levelbot-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so the pattern holds the real folder
        // name afterwards. On failure m_path stays empty, which is what ok() reports.
        if (mkdtemp(pattern.data()) != nullptr) {
            m_path = pattern;
        }
    }
    ~ScratchFolder() {
        std::error_code ec;
        if (!m_path.empty()) {
            // The overload with an error code reports a failed removal without throwing, as a
            // destructor should; the result is ignored.
            std::filesystem::remove_all(m_path, ec);
        }
    }
    // A copy would delete the folder while the other object still relies on it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    [[nodiscard]] bool ok() const { return !m_path.empty(); }
    [[nodiscard]] const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

int Usage(const std::string& message) {
    std::fprintf(stderr,
                 "levelbot: %s\nusage: levelbot --from A --to B [--seed S] [--revives N] "
                 "[--screenshot-dir DIR]\n",
                 message.c_str());
    return EXIT_USAGE;
}

/// A whole non-negative integer, else false.
bool ParseCount(const char* text, unsigned long& value) {
    // strtoul itself accepts a minus sign and wraps the value round, so "-1" has to be refused
    // before the call.
    if (text == nullptr || *text == '\0' || *text == '-') {
        return false;
    }
    char* end = nullptr;
    value = std::strtoul(text, &end, 10);
    // Leftover text fails, such as the x in "12x". The upper limit keeps the value within a 32-bit
    // int for the casts in ParseArgs, and also rejects overflow, where strtoul returns ULONG_MAX.
    return *end == '\0' && value <= 1000000000UL;
}

bool ParseArgs(int argc, char** argv, Options& options, std::string& error) {
    // Separate flags are needed because 0 is a valid level number and also the default, so the
    // values cannot tell whether an option was given.
    bool hasFrom = false;
    bool hasTo = false;
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (name == "--screenshot-dir" && value != nullptr) {
            options.screenshotDir = value;
            ++i;
            continue;
        }
        unsigned long number = 0;
        // The name is checked before the value, so a misspelt option is reported as unknown and
        // not as lacking a number.
        if (name != "--from" && name != "--to" && name != "--seed" && name != "--revives") {
            error = "unknown argument " + name;
            return false;
        }
        if (!ParseCount(value, number)) {
            error = name + " needs a whole number";
            return false;
        }
        // Steps over the value, which the next round would otherwise read as an option name.
        ++i;
        if (name == "--from") {
            options.from = static_cast<int>(number);
            hasFrom = true;
        } else if (name == "--to") {
            options.to = static_cast<int>(number);
            hasTo = true;
        } else if (name == "--seed") {
            options.seed = number;
        } else {
            options.revives = static_cast<int>(number);
        }
    }
    if (!hasFrom || !hasTo || options.to < options.from) {
        error = "--from and --to are needed, with --from not above --to";
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    std::string error;
    if (!ParseArgs(argc, argv, options, error)) {
        return Usage(error);
    }
    const auto assets =
        eng::AssetsLocator::Find(eng::AssetsLocator::DefaultStarts(), std::getenv("MAHJONG_ASSETS"), error);
    if (!assets) {
        std::fprintf(stderr, "levelbot: %s\n", error.c_str());
        return EXIT_RUN_ERROR;
    }
    eng::Paths::SetAssetsRoot(*assets);
    auto loaded = board::LevelDatabase::Load();
    if (!loaded.ok()) {
        std::fprintf(stderr, "levelbot: %s\n", loaded.error().c_str());
        return EXIT_RUN_ERROR;
    }
    std::error_code ec;
    if (!options.screenshotDir.empty()) {
        // A folder that already exists is no error. A path that cannot be made ends the run here,
        // before any level is played.
        std::filesystem::create_directories(options.screenshotDir, ec);
        if (ec) {
            std::fprintf(stderr, "levelbot: cannot create %s: %s\n", options.screenshotDir.c_str(),
                         ec.message().c_str());
            return EXIT_RUN_ERROR;
        }
    }
    // The bot's player data goes to a folder of its own, never the player's.
    const ScratchFolder scratch;
    if (!scratch.ok()) {
        std::fprintf(stderr, "levelbot: cannot make a scratch data folder\n");
        return EXIT_RUN_ERROR;
    }
    eng::Paths::SetPersistentDataPath(scratch.path());
    eng::Time::SetVirtual(true);
    BrineFramework::FrameworkComponents::Register();
    GameComponents::Register();
    eng::InstallRendering();
    eng::OffscreenPlatform platform;

    const auto tables = std::make_shared<const cfg::Tables>(cfg::FolderLoader(*assets / "GameRes" / "Configs"));
    // Comes after the tables are loaded, so console logging is not yet switched off while they
    // load.
    eng::Log::SetConsole(false);
    // The database moves out of the load result, which must not be read for its value again.
    board::LevelBot bot(std::shared_ptr<board::LevelDatabase>(std::move(loaded).value()), tables);
    // The cast loses nothing, because ParseCount allows at most 1000000000, which fits in 32 bits.
    bot.SetSeed(static_cast<std::uint32_t>(options.seed));
    bot.SetRevives(options.revives);
    int shotFailures = 0;
    if (!options.screenshotDir.empty()) {
        // The lambda captures locals by reference, so they must stay alive while levels are
        // played. A failed screenshot is printed and counted but does not stop the run.
        bot.SetMidPlayHook([&](int levelIndex) {
            const std::filesystem::path file =
                std::filesystem::path(options.screenshotDir) / ("level_" + std::to_string(levelIndex) + ".png");
            std::string shotError;
            if (!platform.SaveScreenshot(file.string(), shotError)) {
                std::fprintf(stderr, "levelbot: screenshot %s: %s\n", file.string().c_str(), shotError.c_str());
                ++shotFailures;
            }
        });
    }
    int won = 0;
    int played = 0;
    // Both ends are played: --from 3 --to 5 gives levels 3, 4 and 5, and equal ends give one
    // level.
    for (int i = options.from; i <= options.to; ++i) {
        const board::LevelBotResult result = bot.PlayLevel(i);
        // An error, unlike a lost level, ends the run at once: the remaining levels are skipped
        // and no total is printed.
        if (!result.error.empty()) {
            std::fprintf(stderr, "levelbot: %s\n", result.error.c_str());
            return EXIT_RUN_ERROR;
        }
        ++played;
        won += result.won ? 1 : 0;
        std::printf("%s\n", board::LevelBot::FormatResult(result).c_str());
    }
    std::printf("won %d of %d\n", won, played);
    return shotFailures == 0 ? 0 : EXIT_RUN_ERROR;
}
