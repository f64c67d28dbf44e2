// The base of every object the asset loader hands out: the asset path it came from and its name.
#pragma once

#include <string>

namespace BrineFramework {

class Asset {
public:
    Asset() = default;
    Asset(const Asset&) = default;
    Asset& operator=(const Asset&) = default;
    Asset(Asset&&) = default;
    Asset& operator=(Asset&&) = default;
    virtual ~Asset() = default;

    /// "Assets/GameRes/..." as it was loaded; empty for an asset made in code.
    [[nodiscard]] const std::string& assetPath() const { return m_assetPath; }
    /// The file stem ("GameSettings" for "Assets/GameRes/Settings/GameSettings.json").
    [[nodiscard]] const std::string& name() const { return m_name; }
    /// Sets the path and the name taken from it (the loader does this).
    void SetAssetPath(std::string assetPath);

private:
    std::string m_assetPath;
    std::string m_name;
};

} // namespace BrineFramework
