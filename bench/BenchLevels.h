// The shipped level database for the benchmarks, loaded once with the configuration tables.
#pragma once

#include <cstdlib>
#include <memory>

#include "engine/core/Log.h"
#include "game/app/ConfigHelper.h"
#include "game/board/LevelDatabase.h"

namespace benchlevels {

/// Aborts when the tables or the database cannot be read: no figure is worth having then.
inline const std::shared_ptr<board::LevelDatabase>& SharedDatabase() {
    static const std::shared_ptr<board::LevelDatabase> db = [] {
        eng::Log::SetConsole(false);
        if (!app::ConfigHelper::Initialize().ok()) {
            std::abort();
        }
        auto loaded = board::LevelDatabase::Load();
        if (!loaded.ok()) {
            std::abort();
        }
        return std::shared_ptr<board::LevelDatabase>(std::move(loaded).value());
    }();
    return db;
}

inline board::LevelDatabase& Database() {
    return *SharedDatabase();
}

} // namespace benchlevels
