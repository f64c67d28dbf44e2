/*
 * Opens fonts through SDL_ttf and serves glyph measurements and bitmaps from them. A request goes
 * from a font key to Open, which picks a file and falls back to others, then to Bytes, which maps
 * or reads that file once. Open fonts read straight from those bytes, so the bytes must outlive
 * them. Fonts, line metrics, advances and family choices are cached, failed opens included, while
 * kerning and bitmaps are asked for anew each time.
 */
#include "engine/render/sdl/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <optional>

#include "engine/core/Log.h"
#include "engine/data/Files.h"

namespace eng {
namespace {

constexpr int PROBE_SIZE = 16;
constexpr int TAB_SPACES = 4;

std::uint64_t GlyphKey(const FontKey& font, char32_t codePoint) {
    // The low 21 bits hold the code point, enough for Unicode's highest, 0x10FFFF, and the packed
    // font sits above them, so it must fit in 43 bits. A packed font of 1 with 'A' (0x41) gives
    // 0x200041.
    return (font.Packed() << 21) | static_cast<std::uint64_t>(codePoint & 0x1FFFFF);
}

bool EnsureTtf() {
    // Starts the library only when it is not running, so repeated calls do not raise its init
    // count. A failed start is tried again at the next call.
    if (TTF_WasInit() > 0) {
        return true;
    }
    if (TTF_Init() != 0) {
        Log::Error(std::string("fonts: cannot start SDL_ttf: ") + TTF_GetError());
        return false;
    }
    return true;
}

/// The ink box of an ARGB8888 surface; false when every pixel is transparent.
bool InkBox(const SDL_Surface* s, SDL_Rect& box) {
    int left = s->w, right = -1, top = s->h, bottom = -1;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            // The top byte of an ARGB8888 value is alpha; even the faintest edge pixel counts as
            // ink.
            if ((row[x] >> 24) != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = y;
            }
        }
    }
    if (right < 0) {
        return false;
    }
    // Both edges are inclusive, hence the + 1: ink from column 2 to column 5 is 4 wide.
    box = {left, top, right - left + 1, bottom - top + 1};
    return true;
}

/// The whole file mapped read-only, or nullptr; size is set when mapped.
const void* MapFile(const std::string& file, std::size_t& size) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return nullptr;
    }
    struct stat info {};
    void* mapped = MAP_FAILED;
    // An empty file cannot be mapped, and the upper limit keeps the size within the int that
    // OpenFile passes to SDL. The mapping outlives the descriptor, which is closed either way.
    if (::fstat(fd, &info) == 0 && info.st_size > 0 && info.st_size < INT32_MAX) {
        mapped = ::mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    }
    ::close(fd);
    if (mapped == MAP_FAILED) {
        return nullptr;
    }
    size = static_cast<std::size_t>(info.st_size);
    return mapped;
}

} // namespace

FontFiles FontFiles::Default() {
    const std::string dejavu = "/usr/share/fonts/truetype/dejavu/";
    return {dejavu + "DejaVuSans.ttf", dejavu + "DejaVuSans-Bold.ttf", dejavu + "DejaVuSans-Oblique.ttf",
            dejavu + "DejaVuSans-BoldOblique.ttf", "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"};
}

FontLibrary& FontLibrary::Main() {
    // Never destroyed, so its fonts are not closed during program exit.
    static auto* library = new FontLibrary();
    return *library;
}

FontLibrary::FontLibrary(FontFiles files) : m_files(std::move(files)) {}

FontLibrary::~FontLibrary() {
    // Once SDL_ttf has quit, its fonts can no longer be closed, so they are left alone. Fonts go
    // before the mappings because they read from them. Each entry has its own TTF_Font, even when
    // two keys fell back to the same file, so none is closed twice.
    if (TTF_WasInit() > 0) {
        for (auto& [key, font] : m_fonts) {
            if (font != nullptr) {
                TTF_CloseFont(font);
            }
        }
    }
    for (auto& [file, data] : m_data) {
        if (data.mapped != nullptr) {
            ::munmap(const_cast<void*>(data.mapped), data.mappedSize);
        }
    }
}

// Reads a file at most once, mapping it first and copying it into memory if that fails. A failure
// is remembered as well: later calls return an empty view without logging again.
std::string_view FontLibrary::Bytes(const std::string& file) {
    if (file.empty()) {
        return {};
    }
    FileData& data = m_data[file];
    if (!data.tried) {
        data.tried = true;
        data.mapped = MapFile(file, data.mappedSize);
        if (data.mapped == nullptr) {
            std::optional<std::string> bytes = files::ReadAll(file);
            if (bytes && !bytes->empty()) {
                data.bytes = std::move(*bytes);
            } else {
                Log::Error("fonts: cannot read " + file);
            }
        }
    }
    return data.View();
}

TTF_Font* FontLibrary::OpenFile(const std::string& file, int pixelSize, int style) {
    const std::string_view bytes = Bytes(file);
    if (bytes.empty() || !EnsureTtf()) {
        return nullptr;
    }
    // SDL reads from this memory without copying it. The 1 in the next call hands the stream to
    // SDL_ttf, which frees it on failure too, and the 0 picks the first face of a collection.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    TTF_Font* font = TTF_OpenFontIndexRW(rw, 1, pixelSize, 0);
    if (font == nullptr) {
        Log::Error("fonts: cannot open " + file + ": " + TTF_GetError());
        return nullptr;
    }
    TTF_SetFontStyle(font, style);
    return font;
}

// A Latin request tries its own variant, then the regular Latin file, then the CJK file; a CJK
// request tries the CJK file, then regular Latin. A null result is cached too, so a missing font
// is not retried for the same key.
TTF_Font* FontLibrary::Open(const FontKey& font) {
    const std::uint64_t key = font.Packed();
    if (const auto it = m_fonts.find(key); it != m_fonts.end()) {
        return it->second;
    }
    // Only the opened size is limited: a request for 2000 pixels opens at 1024 but stays cached
    // under its own key.
    const int size = std::clamp(font.pixelSize, 1, 1024);
    const int synthetic = (font.bold ? TTF_STYLE_BOLD : 0) | (font.italic ? TTF_STYLE_ITALIC : 0);
    const std::string& variant = font.bold ? (font.italic ? m_files.latinBoldItalic : m_files.latinBold)
                                           : (font.italic ? m_files.latinItalic : m_files.latin);
    TTF_Font* opened = nullptr;
    if (font.family == FontFamily::Latin) {
        // Style 0, because a bold or italic file already has the shape; the fallbacks get the
        // synthetic style instead.
        opened = OpenFile(variant, size, 0);
        // Comparing addresses tells whether the regular file was the one just tried, which spares
        // a second attempt.
        if (opened == nullptr && &variant != &m_files.latin) {
            opened = OpenFile(m_files.latin, size, synthetic);
        }
        if (opened == nullptr) {
            opened = OpenFile(m_files.cjk, size, synthetic);
        }
    } else {
        opened = OpenFile(m_files.cjk, size, synthetic);
        if (opened == nullptr) {
            opened = OpenFile(m_files.latin, size, synthetic);
        }
    }
    m_fonts.emplace(key, opened);
    return opened;
}

bool FontLibrary::Provides(FontFamily family, char32_t codePoint) {
    // Coverage does not depend on size, so one small regular font per family answers for all sizes
    // and styles.
    TTF_Font* font = Open({family, false, false, PROBE_SIZE});
    return font != nullptr && TTF_GlyphIsProvided32(font, codePoint) != 0;
}

// Latin wins whenever it has the character, and also when neither family has it; CJK is chosen
// only for what Latin lacks. ASCII is answered without opening a font.
FontFamily FontLibrary::FamilyFor(char32_t codePoint) {
    if (codePoint < 0x80) {
        return FontFamily::Latin;
    }
    if (const auto it = m_families.find(codePoint); it != m_families.end()) {
        return it->second;
    }
    const FontFamily family = !Provides(FontFamily::Latin, codePoint) && Provides(FontFamily::Cjk, codePoint)
                                  ? FontFamily::Cjk
                                  : FontFamily::Latin;
    m_families.emplace(codePoint, family);
    return family;
}

LineMetrics FontLibrary::Line(const FontKey& font) {
    const std::uint64_t key = font.Packed();
    if (const auto it = m_lines.find(key); it != m_lines.end()) {
        return it->second;
    }
    const float size = static_cast<float>(font.pixelSize);
    // Estimates for when no font opens, so text still takes up room: 24 pixels gives 19.2, 4.8 and
    // 28.8.
    LineMetrics m{size * 0.8f, size * 0.2f, size * 1.2f};
    if (TTF_Font* f = Open(font)) {
        // SDL_ttf gives the descent as a negative number below the baseline; it is stored here as
        // a positive distance.
        m = {static_cast<float>(TTF_FontAscent(f)), static_cast<float>(-TTF_FontDescent(f)),
             static_cast<float>(TTF_FontLineSkip(f))};
    }
    m_lines.emplace(key, m);
    return m;
}

float FontLibrary::Advance(const FontKey& font, char32_t codePoint) {
    if (codePoint == U'\t') {
        // A tab is a fixed four spaces wide, whatever its position in the line.
        return TAB_SPACES * Advance(font, U' ');
    }
    const std::uint64_t key = GlyphKey(font, codePoint);
    if (const auto it = m_advances.find(key); it != m_advances.end()) {
        return it->second;
    }
    // Kept when the font or the glyph's metrics cannot be had: at 24 pixels, 24 for CJK and 12 for
    // Latin.
    float advance = static_cast<float>(font.pixelSize) * (font.family == FontFamily::Cjk ? 1.0f : 0.5f);
    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    if (TTF_Font* f = Open(font);
        f != nullptr && TTF_GlyphMetrics32(f, codePoint, &minx, &maxx, &miny, &maxy, &adv) == 0) {
        advance = static_cast<float>(adv);
    }
    m_advances.emplace(key, advance);
    return advance;
}

// Both characters are looked up in the same font, so the pair must share one; without a font there
// is no adjustment.
float FontLibrary::Kerning(const FontKey& font, char32_t left, char32_t right) {
    TTF_Font* f = Open(font);
    return f != nullptr ? static_cast<float>(TTF_GetFontKerningSizeGlyphs32(f, left, right)) : 0.0f;
}

// Renders the glyph, trims it to its ink and gives the trimmed surface with its offset from the
// pen. A glyph without ink, such as a space, gives an empty result, as does a failed render.
FontLibrary::GlyphBitmap FontLibrary::Rasterize(const FontKey& font, char32_t codePoint) {
    TTF_Font* f = Open(font);
    if (f == nullptr) {
        return {};
    }
    // White leaves the shape in the alpha channel, so multiplying by a colour gives exactly that
    // colour.
    SDL_Surface* full = TTF_RenderGlyph32_Blended(f, codePoint, SDL_Color{255, 255, 255, 255});
    if (full == nullptr) {
        return {};
    }
    SDL_Rect ink{};
    const bool locked = SDL_LockSurface(full) == 0;
    if (!locked || full->format->format != SDL_PIXELFORMAT_ARGB8888 || !InkBox(full, ink)) {
        if (locked) {
            SDL_UnlockSurface(full);
        }
        SDL_FreeSurface(full);
        return {};
    }
    SDL_Surface* cut = SDL_CreateRGBSurfaceWithFormat(0, ink.w, ink.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (cut != nullptr) {
        for (int y = 0; y < ink.h; ++y) {
            // Copies row by row because the two surfaces can differ in pitch; the source starts at
            // the ink's top-left corner.
            std::memcpy(static_cast<Uint8*>(cut->pixels) + static_cast<std::ptrdiff_t>(y) * cut->pitch,
                        static_cast<const Uint8*>(full->pixels) + static_cast<std::ptrdiff_t>(ink.y + y) * full->pitch +
                            static_cast<std::ptrdiff_t>(ink.x) * 4,
                        static_cast<std::size_t>(ink.w) * 4);
        }
    }
    SDL_UnlockSurface(full);
    SDL_FreeSurface(full);
    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    TTF_GlyphMetrics32(f, codePoint, &minx, &maxx, &miny, &maxy, &adv);
    // The rendered surface puts the pen at x = -minx when the glyph reaches left of it, and the
    // baseline at the font's ascent.
    const int penX = std::max(0, -minx);
    // With minx -2 and ink.x 0, penX is 2 and the offset -2, so ink starts two pixels left of the
    // pen. With ink.y 5 and an ascent of 22 the vertical offset is -17, which is above the
    // baseline.
    return {cut, ink.x - penX, ink.y - TTF_FontAscent(f)};
}

} // namespace eng
