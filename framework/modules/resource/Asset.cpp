/*
 * Stores an asset's path and cuts its name out of the last path segment.
 */
#include "framework/modules/resource/Asset.h"

#include <utility>

namespace BrineFramework {

void Asset::SetAssetPath(std::string assetPath) {
    m_assetPath = std::move(assetPath);
    const std::size_t slash = m_assetPath.find_last_of('/');
    std::string file = slash == std::string::npos ? m_assetPath : m_assetPath.substr(slash + 1);
    const std::size_t dot = file.find_last_of('.');
    // A leading dot starts no extension: ".json" stays whole, while "a.b.json" becomes "a.b".
    m_name = dot == std::string::npos || dot == 0 ? file : file.substr(0, dot);
}

} // namespace BrineFramework
