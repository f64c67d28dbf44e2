// Glyph bitmaps packed into a few textures of one SDL renderer, found by face, size and character.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/FontMetrics.h"

namespace eng {

class FontLibrary;

class GlyphAtlas {
public:
    /// Side of a page; a glyph too big for one gets a page of its own, up to MAX_GLYPH_PAGE_SIZE.
    static constexpr int PAGE_SIZE = 512;
    static constexpr int MAX_GLYPH_PAGE_SIZE = 2048;
    static constexpr int MAX_PAGES = 32;
    static constexpr int PADDING = 1;

    struct Glyph {
        int page = -1; ///< -1: nothing to draw (no ink, or no room)
        SDL_Rect source{};
        int offsetX = 0; ///< ink top-left from the pen on the baseline
        int offsetY = 0;
    };

    GlyphAtlas(SDL_Renderer* renderer, FontLibrary& fonts);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    /// The glyph, rasterised and packed on first use.
    [[nodiscard]] const Glyph& Find(const FontKey& font, char32_t codePoint);
    [[nodiscard]] SDL_Texture* Page(int index) const { return m_pages[static_cast<std::size_t>(index)].texture; }
    /// The side of the page in texels.
    [[nodiscard]] int PageSize(int index) const { return m_pages[static_cast<std::size_t>(index)].size; }
    [[nodiscard]] int pageCount() const { return static_cast<int>(m_pages.size()); }
    [[nodiscard]] std::size_t glyphCount() const { return m_glyphs.size(); }
    /// Once every page is full, forgets all glyphs so packing starts over; call between draws.
    void CompactIfFull();
    /// Forgets all glyphs now (their sizes are no longer drawn); call between draws.
    void StartOver();

private:
    struct PageState {
        SDL_Texture* texture = nullptr;
        int size = 0;
        int cursorX = 0;
        int cursorY = 0;
        int shelfHeight = 0;
    };

    bool Allocate(int width, int height, int& page, SDL_Rect& out);
    bool AddPage(int size);
    /// A page of its own for a glyph bigger than a page.
    bool AllocateLarge(int width, int height, int& page, SDL_Rect& out);

    SDL_Renderer* m_renderer;
    FontLibrary& m_fonts;
    std::vector<PageState> m_pages;
    std::unordered_map<std::uint64_t, Glyph> m_glyphs;
    bool m_full = false;
};

} // namespace eng
