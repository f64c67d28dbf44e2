// A decoded image in memory: what sprites point at and renderers upload.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/RenderTypes.h"

struct SDL_Surface;

namespace eng {

/// Pixels in 8-bit RGBA, rows from the top. Immutable once made; each texture has its own id, so a
/// renderer can keep one upload per texture. A texture decoded from a file may drop its pixels once a
/// renderer holds a copy of them; any later reader decodes the file again. Main thread only.
class Texture {
public:
    /// Takes the surface (freed here on failure) and converts it to RGBA; nullptr when it cannot.
    [[nodiscard]] static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface, std::string name);
    /// The image in file, which is decoded again whenever pixels are read after ReleasePixels.
    [[nodiscard]] static std::shared_ptr<Texture> FromFile(const std::filesystem::path& file, std::string name,
                                                           std::string& error);
    /// A width x height image of one colour.
    [[nodiscard]] static std::shared_ptr<Texture> Solid(int width, int height, Color32 color, std::string name);
    /// A copy of width * height RGBA pixels.
    [[nodiscard]] static std::shared_ptr<Texture> FromPixels(int width, int height, const std::uint8_t* rgba,
                                                             std::string name);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    [[nodiscard]] int width() const { return m_width; }
    [[nodiscard]] int height() const { return m_height; }
    [[nodiscard]] const std::string& name() const { return m_name; }
    [[nodiscard]] std::uint64_t id() const { return m_id; }
    /// The pixels as an RGBA32 surface, owned by the texture; decoded again if they were released.
    /// nullptr only when the file can no longer be read (logged).
    [[nodiscard]] SDL_Surface* surface() const;
    /// Transparent black outside the image or when the pixels cannot be had.
    [[nodiscard]] Color32 PixelAt(int x, int y) const;
    /// Every pixel has full alpha: drawn without blending when the tint is opaque too.
    [[nodiscard]] bool opaque() const { return m_opaque; }

    /// Frees the decoded pixels when they can be decoded again from the file; true when freed.
    bool ReleasePixels() const;
    /// The decoded pixels are in memory now.
    [[nodiscard]] bool pixelsResident() const { return m_surface != nullptr; }
    /// The pixels can be dropped and decoded again.
    [[nodiscard]] bool reloadable() const { return !m_source.empty(); }

private:
    Texture(SDL_Surface* rgba, std::string name);

    mutable SDL_Surface* m_surface;
    std::string m_name;
    std::filesystem::path m_source; ///< the file decoded again after a release; empty for pixels made in code
    int m_width;
    int m_height;
    std::uint64_t m_id;
    bool m_opaque;
};

} // namespace eng
