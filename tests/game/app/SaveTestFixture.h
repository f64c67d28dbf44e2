// A frame loop with tasks, a fresh data folder and a pinned clock, for the player-data tests.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>

#include "engine/EngineFixture.h"
#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "engine/data/Paths.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/TestFolder.h"
#include "engine/task/TaskScheduler.h"
#include "game/app/PinnedClock.h"

namespace apptest {

/// A folder of its own, removed at the end.
using TempFolder = eng::test::TestFolder;

inline std::optional<std::string> ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

/// The engine stepped on the virtual clock with a task phase, player data in a fresh folder.
class SaveFixture : public engtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        eng::Log::SetConsole(false);
        eng::TaskScheduler::Main().Reset();
        (void)engine().AddPhaseHook(eng::Phase::Tasks, [] { eng::TaskScheduler::Main().Tick(); });
        eng::Paths::SetPersistentDataPath(m_folder.Path());
        eng::PlayerPrefs::Reload();
        PinnedClock::SetLocal(2024, 3, 10, 12);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        eng::TaskScheduler::Main().Reset();
        eng::Paths::Reset();
        eng::PlayerPrefs::Reload();
    }

    [[nodiscard]] std::filesystem::path DataFile(const std::string& name) const { return m_folder.Path() / name; }
    /// The JSON document of a file in the data folder; null when it is missing or no JSON.
    [[nodiscard]] eng::json::Json FileJson(const std::string& name) const {
        const std::optional<std::string> text = ReadText(DataFile(name));
        if (!text) {
            return nullptr;
        }
        eng::Result<eng::json::Json> parsed = eng::json::Parse(*text);
        return parsed.ok() ? parsed.value() : eng::json::Json(nullptr);
    }

    TempFolder m_folder;
    PinnedClock m_clock;
};

} // namespace apptest
