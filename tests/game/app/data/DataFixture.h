// The data-module tests' fixture: player data in a fresh folder, the shipped tables (or edited copies),
// the feature switch off, and the registry cleared at the end.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "engine/core/DateTime.h"
#include "game/app/ConfigHelper.h"
#include "game/app/GPUserDataManager.h"
#include "game/app/SaveTestFixture.h"
#include "game/app/config/ConfigFiles.h"
#include "game/app/config/ConfigTestUtil.h"
#include "game/app/data/GameData.h"

namespace datatest {

/// Table documents by file name that replace the shipped ones.
using TableEdits = std::map<std::string, cfg::Json>;

/// Loads the shipped tables with some files replaced; fails the test when they do not load.
inline void LoadTables(const TableEdits& edits = {}) {
    const cfg::Tables::Loader shipped = cfg::FolderLoader(cfgtest::ShippedConfigFolder());
    const eng::Status status = app::ConfigHelper::Initialize([&](const std::string& name) -> std::optional<cfg::Json> {
        const auto edit = edits.find(name);
        return edit != edits.end() ? std::optional<cfg::Json>(edit->second) : shipped(name);
    });
    ASSERT_TRUE(status.ok()) << status.error();
}

/// Sets the wall clock to a UTC instant.
inline void SetUtc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    eng::DateTime::SetNowOverride(
        eng::DateTime::FromYmdHms(year, month, day, hour, minute, second, eng::DateTimeKind::Utc).Ticks());
}

class DataFixture : public apptest::SaveFixture {
protected:
    void SetUp() override {
        SaveFixture::SetUp();
        LoadTables();
        app::GameData::SetBHideNewFunc(false);
    }
    void TearDown() override {
        app::GameData::Clear();
        app::GameData::SetBHideNewFunc(true);
        app::GameData::SetBFromStartScene(false);
        SaveFixture::TearDown();
    }

    /// Registers the nine modules over the tables loaded now.
    static void Register() {
        const eng::Status status = app::GameData::RegisterData();
        ASSERT_TRUE(status.ok()) << status.error();
    }
    static app::GPUserData& Record() { return app::GPUserDataManager::GPUserData(); }
};

} // namespace datatest
