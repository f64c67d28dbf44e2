/*
 * Packs glyph bitmaps into texture pages, in shelves filled left to right and then downwards. Find
 * answers from its map, or else has the font library rasterise the glyph, Allocate reserve a
 * rectangle, and the pixels uploaded there. Only the last page takes new glyphs. When no page can
 * be added, m_full is set and new glyphs go undrawn until CompactIfFull empties the atlas, which
 * ends the references and page indices handed out before.
 */
#include "engine/render/sdl/GlyphAtlas.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/sdl/FontLibrary.h"

namespace eng {
namespace {

// A new texture's contents are undefined, and a reused page still holds old glyphs, so without
// this the padding would hold stray texels.
void ClearPage(SDL_Texture* texture, int size) {
    // In bands, so a page costs no second page of memory while it is cleared.
    constexpr int BAND = 16;
    const std::vector<Uint32> clear(static_cast<std::size_t>(size) * BAND, 0u);
    for (int y = 0; y < size; y += BAND) {
        const SDL_Rect band{0, y, size, std::min(BAND, size - y)};
        SDL_UpdateTexture(texture, &band, clear.data(), size * 4);
    }
}

} // namespace

GlyphAtlas::GlyphAtlas(SDL_Renderer* renderer, FontLibrary& fonts) : m_renderer(renderer), m_fonts(fonts) {}

GlyphAtlas::~GlyphAtlas() {
    for (PageState& page : m_pages) {
        SDL_DestroyTexture(page.texture);
    }
}

bool GlyphAtlas::AddPage(int size) {
    if (static_cast<int>(m_pages.size()) >= MAX_PAGES) {
        return false;
    }
    SDL_Texture* texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, size, size);
    if (texture == nullptr) {
        Log::Error(std::string("glyph atlas: cannot make a page: ") + SDL_GetError());
        return false;
    }
    ClearPage(texture, size);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    m_pages.push_back({texture, size, 0, 0, 0});
    return true;
}

bool GlyphAtlas::AllocateLarge(int width, int height, int& page, SDL_Rect& out) {
    int size = PAGE_SIZE;
    // Doubles from 512, so a 600 by 300 glyph gets a 1024 page.
    while (size < std::max(width, height)) {
        size *= 2;
    }
    // m_full stays unset here, as starting over would not make room for such a glyph.
    if (size > MAX_GLYPH_PAGE_SIZE) {
        return false;
    }
    if (!AddPage(size)) {
        m_full = true;
        return false;
    }
    PageState& p = m_pages.back();
    p.cursorY = size; // nothing else goes on it
    out = {0, 0, width, height};
    page = static_cast<int>(m_pages.size()) - 1;
    return true;
}

bool GlyphAtlas::Allocate(int width, int height, int& page, SDL_Rect& out) {
    const int w = width + PADDING;
    const int h = height + PADDING;
    if (w > PAGE_SIZE || h > PAGE_SIZE) {
        return AllocateLarge(width, height, page, out);
    }
    if (m_pages.empty() && !AddPage(PAGE_SIZE)) {
        return false;
    }
    PageState* p = &m_pages.back();
    // Shelf full: the next one starts below its tallest glyph. With the cursor at 500, a 20 wide
    // glyph needs 21, and 521 exceeds 512.
    if (p->cursorX + w > p->size) {
        p->cursorX = 0;
        p->cursorY += p->shelfHeight;
        p->shelfHeight = 0;
    }
    // Also true right after a large page, whose cursorY equals its size, so small glyphs move on
    // to a new page.
    if (p->cursorY + h > p->size) {
        if (!AddPage(PAGE_SIZE)) {
            m_full = true;
            return false;
        }
        p = &m_pages.back();
    }
    out = {p->cursorX, p->cursorY, width, height};
    p->cursorX += w;
    p->shelfHeight = std::max(p->shelfHeight, h);
    page = static_cast<int>(m_pages.size()) - 1;
    return true;
}

const GlyphAtlas::Glyph& GlyphAtlas::Find(const FontKey& font, char32_t codePoint) {
    // 21 bits hold every code point up to 0x10FFFF, so it never runs into the font's bits.
    const std::uint64_t key = (font.Packed() << 21) | static_cast<std::uint64_t>(codePoint & 0x1FFFFF);
    if (const auto it = m_glyphs.find(key); it != m_glyphs.end()) {
        return it->second;
    }
    Glyph glyph;
    const FontLibrary::GlyphBitmap bitmap = m_fonts.Rasterize(font, codePoint);
    if (bitmap.surface != nullptr) {
        if (Allocate(bitmap.surface->w, bitmap.surface->h, glyph.page, glyph.source)) {
            SDL_UpdateTexture(Page(glyph.page), &glyph.source, bitmap.surface->pixels, bitmap.surface->pitch);
            glyph.offsetX = bitmap.offsetX;
            glyph.offsetY = bitmap.offsetY;
        } else {
            glyph.page = -1;
        }
        SDL_FreeSurface(bitmap.surface);
    }
    if (glyph.page < 0 && bitmap.surface != nullptr) {
        // No room: not remembered, so it is drawn once the atlas starts over.
        static Glyph none;
        return none;
    }
    // Glyphs without ink are stored too, with page -1, so they are rasterised once. Map references
    // survive later insertions, but not StartOver.
    return m_glyphs.emplace(key, glyph).first->second;
}

void GlyphAtlas::CompactIfFull() {
    if (!m_full) {
        return;
    }
    StartOver();
    Log::Info("glyph atlas: full, started over");
}

void GlyphAtlas::StartOver() {
    m_full = false;
    m_glyphs.clear();
    if (m_pages.empty()) {
        return;
    }
    for (PageState& page : m_pages) {
        page.cursorX = page.cursorY = page.shelfHeight = 0;
    }
    // Keep the first page, cleared, when it is of the usual size; packing restarts there.
    const std::size_t keep = m_pages.front().size == PAGE_SIZE ? 1 : 0;
    while (m_pages.size() > keep) {
        SDL_DestroyTexture(m_pages.back().texture);
        m_pages.pop_back();
    }
    if (keep == 1) {
        ClearPage(m_pages.front().texture, PAGE_SIZE);
    }
}

} // namespace eng
