// The asset store: "Assets/GameRes/..." paths resolved under the assets root, loaded and cached.
#pragma once

#include "engine/core/Result.h"
#include "engine/data/AssetRequest.h"
#include "engine/data/Json.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

/// Main thread only. Asset paths start with "Assets/GameRes/" and name a file under
/// Paths::AssetsRoot()/GameRes. A path whose last part has no matching file resolves to the one
/// file of that stem in its folder (".meta" sidecars ignored; two candidates are an error
/// naming both). Paths with "..", "." or empty parts, or outside "Assets/GameRes/", are refused
/// with a log line.
class Assets {
public:
    static constexpr std::string_view PREFIX = "Assets/GameRes/";

    /// The file for the asset path; nothing when refused, missing or ambiguous.
    [[nodiscard]] static std::optional<std::filesystem::path> Resolve(std::string_view assetPath);
    /// The same with the reason of a failure.
    [[nodiscard]] static Result<std::filesystem::path> Locate(std::string_view assetPath);

    /// The file's text, read once and cached until released; nothing (logged) on failure.
    [[nodiscard]] static std::optional<std::string> LoadText(std::string_view assetPath);
    /// The file's bytes, read every time (not cached); nothing (logged) on failure.
    [[nodiscard]] static std::optional<std::string> LoadBytes(std::string_view assetPath);
    /// The cached text parsed; a failure names the asset and the parser's line and column.
    [[nodiscard]] static Result<json::Json> LoadJson(std::string_view assetPath);

    /// Forgets the cached text of the asset (by any of its spellings); the next load reads it.
    static void Release(std::string_view assetPath);
    static void ReleaseAll();
    [[nodiscard]] static std::size_t CachedCount();

    /// Starts a load that a later Tick completes; never completes inside this call. The text
    /// load fills the cache as LoadText does. In a task: `Result<std::string> text =
    /// co_await Assets::LoadTextAsync(path);`
    static AssetHandle LoadTextAsync(std::string_view assetPath);
    static AssetHandle LoadBytesAsync(std::string_view assetPath);

    /// Once a frame from the frame loop (tests call it by hand): completes the loads started
    /// before this call and runs their callbacks. Loads started by callbacks wait for the next.
    static void Tick();
    [[nodiscard]] static std::size_t PendingCount();

    /// Drops the cache and every pending load without running callbacks: for tests.
    static void Reset();

private:
    friend class AssetRequest;
    static void Enqueue(std::shared_ptr<AssetRequest> request);
    static Result<std::string> Load(std::string_view assetPath, AssetRequest::Kind kind);
};

} // namespace eng
