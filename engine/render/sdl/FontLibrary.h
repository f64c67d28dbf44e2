// The fonts of the SDL renderer: Latin and CJK faces through SDL2_ttf, their metrics and glyph bitmaps.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/FontMetrics.h"

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font; // NOLINT(bugprone-reserved-identifier): SDL_ttf's own name

namespace eng {

struct FontFiles {
    std::string latin;
    std::string latinBold;
    std::string latinItalic;
    std::string latinBoldItalic;
    std::string cjk; ///< a .ttc collection or a single face; bold and italic are synthesised
    /// DejaVu Sans for Latin, WenQuanYi Micro Hei for CJK, from the system font folders.
    [[nodiscard]] static FontFiles Default();
};

/// Main thread only. Fonts open on first use, one per face and pixel size; a file that cannot be
/// read is logged once, and its family falls back to the other one (with no font at all, metrics
/// are estimated from the size and nothing is drawn).
class FontLibrary final : public FontMetrics {
public:
    /// The process's fonts (FontFiles::Default()).
    [[nodiscard]] static FontLibrary& Main();

    explicit FontLibrary(FontFiles files = FontFiles::Default());
    ~FontLibrary() override;
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    [[nodiscard]] FontFamily FamilyFor(char32_t codePoint) override;
    [[nodiscard]] LineMetrics Line(const FontKey& font) override;
    [[nodiscard]] float Advance(const FontKey& font, char32_t codePoint) override;
    [[nodiscard]] float Kerning(const FontKey& font, char32_t left, char32_t right) override;

    /// The font for the key, or nullptr when no file serves it.
    [[nodiscard]] TTF_Font* Open(const FontKey& font);

    /// A white glyph cut to its ink, with the ink's top-left relative to the pen on the baseline.
    struct GlyphBitmap {
        SDL_Surface* surface = nullptr; ///< ARGB8888, owned by the caller; nullptr when it has no ink
        int offsetX = 0;
        int offsetY = 0;
    };
    [[nodiscard]] GlyphBitmap Rasterize(const FontKey& font, char32_t codePoint);

private:
    struct FileData {
        const void* mapped = nullptr; ///< the file mapped read-only; only the pages fonts touch are in memory
        std::size_t mappedSize = 0;
        std::string bytes; ///< read whole where it cannot be mapped
        bool tried = false;
        [[nodiscard]] std::string_view View() const {
            return mapped != nullptr ? std::string_view(static_cast<const char*>(mapped), mappedSize)
                                     : std::string_view(bytes);
        }
    };

    [[nodiscard]] std::string_view Bytes(const std::string& file);
    [[nodiscard]] TTF_Font* OpenFile(const std::string& file, int pixelSize, int style);
    [[nodiscard]] bool Provides(FontFamily family, char32_t codePoint);

    FontFiles m_files;
    std::unordered_map<std::string, FileData> m_data;
    std::unordered_map<std::uint64_t, TTF_Font*> m_fonts; ///< by FontKey::Packed()
    std::unordered_map<std::uint64_t, LineMetrics> m_lines;
    std::unordered_map<std::uint64_t, float> m_advances; ///< by key and code point
    std::unordered_map<char32_t, FontFamily> m_families;
};

} // namespace eng
