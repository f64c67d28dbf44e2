// A decoded image in memory: what sprites point at and renderers upload.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/RenderTypes.h"

struct SDL_Surface;

namespace eng {

/// Pixels in 8-bit RGBA, rows from the top. Immutable once made; each texture has its own id, never
/// reused, so a renderer can keep one upload per texture. A texture of a PNG or JPEG file knows its
/// size from the file's header and decodes the file on the first read of its pixels; it may drop them
/// again once a renderer holds a copy, and any later reader decodes the file anew. Main thread only.
class Texture {
public:
    /// Takes the surface (freed here on failure) and converts it to RGBA; nullptr when it cannot.
    [[nodiscard]] static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface, std::string name);
    /// The image in file, decoded when its pixels are first read and again whenever they are read after
    /// ReleasePixels. A file whose header gives no size (another format, a broken file) is decoded at
    /// once: nullptr with error set when it cannot be.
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
    /// The pixels as an RGBA32 surface, owned by the texture; decoded if they are not in memory.
    /// nullptr only when the file cannot be read or decoded (logged once; the texture stays unreadable).
    [[nodiscard]] SDL_Surface* surface() const;
    /// Transparent black outside the image or when the pixels cannot be had.
    [[nodiscard]] Color32 PixelAt(int x, int y) const;
    /// Every pixel has full alpha: drawn without blending when the tint is opaque too. Decodes the
    /// pixels when they were never read.
    [[nodiscard]] bool opaque() const;
    /// Its file failed to decode: it has no pixels and never will.
    [[nodiscard]] bool unreadable() const { return m_unreadable; }

    /// Frees the decoded pixels when they can be decoded again from the file; true when freed.
    bool ReleasePixels() const;
    /// The decoded pixels are in memory now.
    [[nodiscard]] bool pixelsResident() const { return m_surface != nullptr; }
    /// The pixels can be dropped and decoded again.
    [[nodiscard]] bool reloadable() const { return !m_source.empty(); }

    /// Whether the texture of this id is still alive.
    [[nodiscard]] static bool Exists(std::uint64_t id);
    /// How many textures were freed so far: a renderer that sees it change drops what it keeps for them.
    [[nodiscard]] static std::uint64_t FreedCount();

private:
    Texture(SDL_Surface* rgba, std::string name);
    /// Pixels still in the file.
    Texture(std::filesystem::path source, std::string name, int width, int height);

    mutable SDL_Surface* m_surface;
    std::string m_name;
    std::filesystem::path m_source; ///< the file decoded on a read; empty for pixels made in code
    int m_width;
    int m_height;
    std::uint64_t m_id;
    mutable bool m_opaque = false;
    mutable bool m_opaqueKnown = false; ///< the pixels were seen once
    mutable bool m_decodedOnce = false;
    mutable bool m_unreadable = false;
};

} // namespace eng
