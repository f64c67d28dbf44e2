#include "engine/render/sdl/SdlRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/render/sdl/FontLibrary.h"
#include "engine/render/sdl/SdlDrawTypes.h"

namespace eng {

/// 32-bit texels in memory, with the byte of each channel (red, green, blue, alpha) in a texel.
struct TexelRows {
    const std::uint8_t* pixels = nullptr;
    int pitch = 0;
    std::array<int, 4> channel{0, 1, 2, 3};
};

constexpr std::array<int, 4> ARGB8888_BYTES =
    SDL_BYTEORDER == SDL_LIL_ENDIAN ? std::array<int, 4>{2, 1, 0, 3} : std::array<int, 4>{1, 2, 3, 0};

namespace {

bool Same(float a, float b) {
    return std::fabs(a - b) < 1e-3f;
}

bool SameColor(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

/// An axis-aligned, unflipped quad of one colour whose texels map straight onto it.
struct StraightQuad {
    SDL_FRect target{};
    SDL_Rect source{};
    SDL_Color color{};
};

/// Corners in the order Mesh::AddQuad takes them (top-left, top-right, bottom-right, bottom-left);
/// textureWidth 0 for an untextured quad. SDL's software renderer copies such quads far faster
/// than it fills triangles.
bool AsStraightQuad(const SDL_Vertex* v, int textureWidth, int textureHeight, StraightQuad& out) {
    const bool axisAligned = Same(v[0].position.y, v[1].position.y) && Same(v[2].position.y, v[3].position.y) &&
                             Same(v[0].position.x, v[3].position.x) && Same(v[1].position.x, v[2].position.x);
    const float x0 = v[0].position.x;
    const float x1 = v[1].position.x;
    const float y0 = v[0].position.y;
    const float y1 = v[3].position.y;
    if (!axisAligned || !(x1 > x0) || !(y1 > y0) || !SameColor(v[0].color, v[1].color) ||
        !SameColor(v[0].color, v[2].color) || !SameColor(v[0].color, v[3].color)) {
        return false;
    }
    out.target = {x0, y0, x1 - x0, y1 - y0};
    out.color = v[0].color;
    if (textureWidth <= 0) {
        return true;
    }
    const bool straightUv = Same(v[0].tex_coord.y, v[1].tex_coord.y) && Same(v[2].tex_coord.y, v[3].tex_coord.y) &&
                            Same(v[0].tex_coord.x, v[3].tex_coord.x) && Same(v[1].tex_coord.x, v[2].tex_coord.x);
    const float u0 = v[0].tex_coord.x * static_cast<float>(textureWidth);
    const float u1 = v[1].tex_coord.x * static_cast<float>(textureWidth);
    const float t0 = v[0].tex_coord.y * static_cast<float>(textureHeight);
    const float t1 = v[3].tex_coord.y * static_cast<float>(textureHeight);
    // Only whole texels: a copy's source rect has integer edges.
    const auto whole = [](float f) { return std::fabs(f - std::round(f)) < 0.01f; };
    if (!straightUv || !(u1 > u0) || !(t1 > t0) || !whole(u0) || !whole(u1) || !whole(t0) || !whole(t1)) {
        return false;
    }
    out.source = {static_cast<int>(std::round(u0)), static_cast<int>(std::round(t0)),
                  static_cast<int>(std::round(u1 - u0)), static_cast<int>(std::round(t1 - t0))};
    return true;
}

/// Samples each texel centre of part (in a w x h stretch of source) between its four nearest source
/// texels, channels apart and unpremultiplied, as SDL's linear stretch does, then tints; writes ARGB rows.
void BilinearPart(const TexelRows& in, const SDL_Rect& source, int w, int h, const SDL_Rect& part, SDL_Color tint,
                  std::uint8_t* out, int pitch) {
    const std::uint32_t mod[4] = {tint.r, tint.g, tint.b, tint.a};
    struct Tap {
        int a = 0;
        int b = 0;
        int weight = 0; ///< of b, in 1/256
    };
    const auto taps = [](int count, int first, int size, int srcFirst, int srcSize) {
        std::vector<Tap> t(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            const double at = (first + i + 0.5) * srcSize / size - 0.5;
            const double clamped = std::clamp(at, 0.0, static_cast<double>(srcSize - 1));
            const int a = static_cast<int>(clamped);
            const int b = std::min(a + 1, srcSize - 1);
            t[static_cast<std::size_t>(i)] = {srcFirst + a, srcFirst + b,
                                              static_cast<int>(std::lround((clamped - a) * 256.0))};
        }
        return t;
    };
    const std::vector<Tap> xs = taps(part.w, part.x, w, source.x, source.w);
    const std::vector<Tap> ys = taps(part.h, part.y, h, source.y, source.h);
    for (int y = 0; y < part.h; ++y) {
        const Tap& ty = ys[static_cast<std::size_t>(y)];
        const std::uint8_t* rowA = in.pixels + static_cast<std::ptrdiff_t>(ty.a) * in.pitch;
        const std::uint8_t* rowB = in.pixels + static_cast<std::ptrdiff_t>(ty.b) * in.pitch;
        auto* dst = reinterpret_cast<std::uint32_t*>(out + static_cast<std::ptrdiff_t>(y) * pitch);
        for (int x = 0; x < part.w; ++x) {
            const Tap& tx = xs[static_cast<std::size_t>(x)];
            std::uint32_t channels[4];
            for (int c = 0; c < 4; ++c) {
                const int at = in.channel[static_cast<std::size_t>(c)];
                const int top = rowA[tx.a * 4 + at] * (256 - tx.weight) + rowA[tx.b * 4 + at] * tx.weight;
                const int bottom = rowB[tx.a * 4 + at] * (256 - tx.weight) + rowB[tx.b * 4 + at] * tx.weight;
                const auto texel =
                    static_cast<std::uint32_t>((top * (256 - ty.weight) + bottom * ty.weight + 32768) >> 16);
                channels[c] = texel * mod[c] / 255; // as SDL modulates
            }
            dst[x] = (channels[3] << 24) | (channels[0] << 16) | (channels[1] << 8) | channels[2];
        }
    }
}

} // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Texture* target, int width, int height, FontLibrary& fonts)
    : Renderer(fonts), m_renderer(renderer), m_target(target), m_width(width), m_height(height), m_targetWidth(width),
      m_targetHeight(height), m_glyphs(renderer, fonts) {
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    m_software = SDL_GetRendererInfo(m_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    SetTarget(target, width, height);
}

SdlRenderer::~SdlRenderer() {
    for (auto& [id, upload] : m_uploads) {
        SDL_DestroyTexture(upload.texture);
    }
    for (auto& [key, scaled] : m_scaled) {
        SDL_DestroyTexture(scaled.texture);
    }
    SDL_DestroyTexture(m_kept);
}

void SdlRenderer::SetTarget(SDL_Texture* target, int pixelWidth, int pixelHeight) {
    m_target = target;
    m_targetWidth = std::max(1, pixelWidth);
    m_targetHeight = std::max(1, pixelHeight);
    m_scaleX = static_cast<float>(m_targetWidth) / static_cast<float>(m_width);
    m_scaleY = static_cast<float>(m_targetHeight) / static_cast<float>(m_height);
    const float fontScale = std::min(m_scaleX, m_scaleY);
    if (fontScale != m_fontScale) {
        // Glyphs of the old sizes would fill the atlas while a window is dragged through many sizes.
        m_glyphs.StartOver();
        m_fontScale = fontScale;
    }
    m_format = SDL_PIXELFORMAT_ARGB8888;
    if (m_target != nullptr) {
        SDL_QueryTexture(m_target, &m_format, nullptr, nullptr, nullptr);
    }
    // Copies kept for the old size would only idle out; the kept target no longer fits.
    for (auto& [key, scaled] : m_scaled) {
        SDL_DestroyTexture(scaled.texture);
    }
    m_scaled.clear();
    m_keptOnSight.clear();
    SDL_DestroyTexture(m_kept);
    m_kept = nullptr;
    m_hasKept = false;
    m_touched.Forget();
    m_clippedOut = false;
    m_clipped = false;
    m_clearPending = false;
}

std::size_t SdlRenderer::ScaledKeyHash::operator()(const ScaledKey& k) const {
    std::size_t h = std::hash<std::uint64_t>{}(k.texture);
    for (const int v : {k.source.x, k.source.y, k.source.w, k.source.h, k.width, k.height, k.part.x, k.part.y, k.part.w,
                        k.part.h, static_cast<int>(k.color)}) {
        h = h * 1000003u ^ static_cast<std::size_t>(static_cast<unsigned>(v));
    }
    return h;
}

std::size_t SdlRenderer::scaledImageCount() const {
    std::size_t count = 0;
    for (const auto& [key, scaled] : m_scaled) {
        count += scaled.texture != nullptr ? 1 : 0;
    }
    return count;
}

std::size_t SdlRenderer::scaledPixelCount() const {
    std::size_t count = 0;
    for (const auto& [key, scaled] : m_scaled) {
        count += scaled.pixels;
    }
    return count;
}

SDL_Texture* SdlRenderer::ScaledCopy(const Texture& texture, const SDL_Rect& source, SDL_FRect& target,
                                     SDL_Color color) {
    // The software renderer truncates a copy's rect. An untinted copy of the source's size is a plain
    // blit already; tinted ones are not: SDL modulates them texel by texel on its slowest path.
    const int x0 = static_cast<int>(target.x);
    const int y0 = static_cast<int>(target.y);
    const int w = static_cast<int>(target.w);
    const int h = static_cast<int>(target.h);
    const bool white = color.r == 255 && color.g == 255 && color.b == 255 && color.a == 255;
    if (w <= 0 || h <= 0 || (white && w == source.w && h == source.h)) {
        return nullptr;
    }
    // Only the part inside the frame is kept (a background may overhang it).
    const SDL_Rect visible{std::max(x0, 0), std::max(y0, 0), std::min(x0 + w, m_targetWidth),
                           std::min(y0 + h, m_targetHeight)};
    if (visible.w <= visible.x || visible.h <= visible.y) {
        return nullptr;
    }
    const SDL_Rect part{visible.x - x0, visible.y - y0, visible.w - visible.x, visible.h - visible.y};
    const auto packed = static_cast<std::uint32_t>(color.r << 24 | color.g << 16 | color.b << 8 | color.a);
    const ScaledKey key{texture.id(), source, w, h, part, packed};
    auto [it, added] = m_scaled.try_emplace(key);
    Scaled& scaled = it->second;
    scaled.lastUsed = m_frame;
    if (added) {
        scaled.firstUsed = m_frame;
    }
    // A size or tint seen in one frame only (a tween) is drawn by SDL as it stands, except the first
    // one of a texture that is not uploaded yet (which a plain draw would need).
    const bool firstOfTexture =
        m_uploads.find(texture.id()) == m_uploads.end() && m_keptOnSight.insert(texture.id()).second;
    if (scaled.texture == nullptr && (scaled.firstUsed != m_frame || firstOfTexture)) {
        scaled.texture = Stretch(texture, source, w, h, part, color);
        scaled.pixels = static_cast<std::size_t>(part.w) * static_cast<std::size_t>(part.h);
        if (scaled.texture == nullptr) {
            m_scaled.erase(it); // drawn scaled as before; tried again when next seen
            return nullptr;
        }
    }
    if (scaled.texture != nullptr) {
        target = {static_cast<float>(visible.x), static_cast<float>(visible.y), static_cast<float>(part.w),
                  static_cast<float>(part.h)};
    }
    return scaled.texture;
}

SDL_Texture* SdlRenderer::Stretch(const Texture& texture, const SDL_Rect& source, int w, int h, const SDL_Rect& part,
                                  SDL_Color color) {
    // The texels before the copy: a picture decoded for it has let go of its file's own format by then.
    TexelRows in;
    SDL_Texture* locked = nullptr;
    if (!LockTexels(texture, in, locked)) {
        return nullptr;
    }
    // An opaque copy onto a frame without alpha is kept without it too: SDL then copies it row by row,
    // where from ARGB it would mask every texel. The texels are written as ARGB either way.
    const bool plain = m_format == SDL_PIXELFORMAT_RGB888 && texture.opaque() && color.a == 255;
    SDL_Texture* out = SDL_CreateTexture(m_renderer, plain ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_STREAMING, part.w, part.h);
    void* pixels = nullptr;
    int pitch = 0;
    const bool made = out != nullptr && SDL_LockTexture(out, nullptr, &pixels, &pitch) == 0;
    if (made) {
        // Only the part is sampled: SDL would stretch the whole copy first, overhang included.
        BilinearPart(in, source, w, h, part, color, static_cast<std::uint8_t*>(pixels), pitch);
        SDL_UnlockTexture(out);
    }
    if (locked != nullptr) {
        SDL_UnlockTexture(locked);
    } else if (texture.reloadable()) {
        // Sampled from decoded pixels, which the copy and the file make needless: a large picture's go at
        // once, so two never sit side by side; a small one's at the end of the frame, so one drawn at
        // several sizes in a frame is decoded once.
        const auto area = static_cast<std::int64_t>(texture.width()) * texture.height();
        if (area >= LARGE_PICTURE_PIXELS) {
            (void)texture.ReleasePixels();
        } else {
            m_sampledPixels.emplace_back(texture.id(), &texture);
        }
    }
    if (!made) {
        SDL_DestroyTexture(out);
        return nullptr;
    }
    SDL_SetTextureScaleMode(out, SDL_ScaleModeLinear);
    return out;
}

bool SdlRenderer::LockTexels(const Texture& texture, TexelRows& out, SDL_Texture*& locked) {
    // The decoded pixels when they are in memory, else the upload (the software renderer keeps a
    // streaming texture's texels as they were written), else the texture decodes its file again.
    locked = nullptr;
    if (!texture.pixelsResident()) {
        const auto it = m_uploads.find(texture.id());
        void* texels = nullptr;
        int pitch = 0;
        if (it != m_uploads.end() && it->second.texture != nullptr &&
            SDL_LockTexture(it->second.texture, nullptr, &texels, &pitch) == 0) {
            locked = it->second.texture;
            out = {static_cast<const std::uint8_t*>(texels), pitch, ARGB8888_BYTES};
            return true;
        }
    }
    const SDL_Surface* rgba = texture.surface();
    if (rgba == nullptr) {
        return false;
    }
    out = {static_cast<const std::uint8_t*>(rgba->pixels), rgba->pitch, {0, 1, 2, 3}};
    return true;
}

void SdlRenderer::Clear(Color clear) {
    ReleaseFreedTextures();
    if (m_target != nullptr) {
        SDL_SetRenderTarget(m_renderer, m_target);
    }
    SDL_RenderSetClipRect(m_renderer, nullptr);
    m_clippedOut = false;
    m_clipped = false;
    // Cleared on the first draw: a first draw that covers the target opaquely makes the clear needless.
    const Color32 c = ToColor32(clear);
    m_clearPending = true;
    m_clearColor = {c.r, c.g, c.b, c.a};
    m_glyphs.CompactIfFull();
}

void SdlRenderer::FlushClear() {
    if (!m_clearPending) {
        return;
    }
    m_clearPending = false;
    SDL_SetRenderDrawColor(m_renderer, m_clearColor.r, m_clearColor.g, m_clearColor.b, m_clearColor.a);
    SDL_RenderClear(m_renderer); // the whole target, whatever the clip
    m_touched.Add(0.0f, 0.0f, static_cast<float>(m_targetWidth), static_cast<float>(m_targetHeight));
}

bool SdlRenderer::CoversTarget(const SDL_FRect& target) const {
    // Both as drawn and as SDL places a copy (edges truncated one by one).
    const int x = static_cast<int>(target.x);
    const int y = static_cast<int>(target.y);
    const auto w = static_cast<float>(m_targetWidth);
    const auto h = static_cast<float>(m_targetHeight);
    return !m_clipped && target.x <= 0.0f && target.y <= 0.0f && target.x + target.w >= w &&
           target.y + target.h >= h && x + static_cast<int>(target.w) >= m_targetWidth &&
           y + static_cast<int>(target.h) >= m_targetHeight;
}

void SdlRenderer::Finish() {
    FlushClear();
    SDL_RenderFlush(m_renderer);
    ReleaseSampledPixels();
    ++m_frame;
    if (m_frame % 30 == 0) {
        EvictIdleScaled(m_frame % 120 == 0);
    }
    if (m_frame % 120 == 0) {
        EvictIdleTextures();
    }
}

void SdlRenderer::ApplyClip(const RectF* rect) {
    m_clippedOut = false;
    m_clipped = rect != nullptr;
    if (rect == nullptr) {
        SDL_RenderSetClipRect(m_renderer, nullptr);
        return;
    }
    const int x0 = static_cast<int>(std::floor(rect->x * m_scaleX + 0.5f));
    const int y0 = static_cast<int>(std::floor(rect->y * m_scaleY + 0.5f));
    const int x1 = static_cast<int>(std::floor(rect->xMax() * m_scaleX + 0.5f));
    const int y1 = static_cast<int>(std::floor(rect->yMax() * m_scaleY + 0.5f));
    if (x1 <= x0 || y1 <= y0) {
        m_clippedOut = true; // SDL reads an empty clip rect as no clip
        return;
    }
    const SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
    SDL_RenderSetClipRect(m_renderer, &r);
}

void SdlRenderer::Submit(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices, int indexCount,
                         const int* indices) {
    if (vertices.empty()) {
        return;
    }
    FlushClear();
    float minX = vertices.front().position.x;
    float minY = vertices.front().position.y;
    float maxX = minX;
    float maxY = minY;
    for (const SDL_Vertex& v : vertices) {
        minX = std::min(minX, v.position.x);
        minY = std::min(minY, v.position.y);
        maxX = std::max(maxX, v.position.x);
        maxY = std::max(maxY, v.position.y);
    }
    m_touched.Add(minX, minY, maxX, maxY);
    if (texture != nullptr) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    if (SDL_RenderGeometry(m_renderer, texture, vertices.data(), static_cast<int>(vertices.size()), indices,
                           indexCount) != 0) {
        static bool logged = false;
        if (!logged) {
            logged = true;
            Log::Error(std::string("renderer: SDL_RenderGeometry failed: ") + SDL_GetError());
        }
    }
}

void SdlRenderer::Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target, SDL_Color color,
                       bool opaque) {
    // Opaque texels under an opaque tint need no blending, which the software renderer copies fastest.
    const SDL_BlendMode blend = opaque && color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (m_clearPending && blend == SDL_BLENDMODE_NONE && CoversTarget(target)) {
        if (texture == nullptr) {
            m_clearColor = color; // the fill is the clear
            return;
        }
        m_clearPending = false; // every pixel is copied over
    }
    FlushClear();
    m_touched.Add(target.x, target.y, target.x + target.w, target.y + target.h);
    if (texture == nullptr) {
        SDL_SetRenderDrawBlendMode(m_renderer, blend);
        SDL_SetRenderDrawColor(m_renderer, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(m_renderer, &target);
        return;
    }
    // Set before every draw and never put back: changing a mode makes SDL rebuild its blitter.
    SDL_SetTextureBlendMode(texture, blend);
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    SDL_RenderCopyF(m_renderer, texture, source, &target);
}

bool SdlRenderer::CopyQuad(const Texture* texture, SDL_Texture*& uploaded, const SDL_Rect& source, SDL_FRect target,
                           SDL_Color color) {
    if (texture == nullptr) {
        Copy(nullptr, nullptr, target, color, true);
        return true;
    }
    if (SDL_Texture* kept = m_software ? ScaledCopy(*texture, source, target, color) : nullptr) {
        Copy(kept, nullptr, target, SDL_Color{255, 255, 255, 255}, texture->opaque() && color.a == 255);
        return true;
    }
    if (uploaded == nullptr && (uploaded = Uploaded(*texture)) == nullptr) {
        return false;
    }
    Copy(uploaded, &source, target, color, texture->opaque());
    return true;
}

void SdlRenderer::DrawMesh(const Texture* texture, const Mesh& mesh) {
    if (m_clippedOut || mesh.Empty()) {
        return;
    }
    // In software, a texture drawn only through copies kept at their size is never uploaded.
    SDL_Texture* sdlTexture = nullptr;
    if (texture != nullptr && !m_software && (sdlTexture = Uploaded(*texture)) == nullptr) {
        return;
    }
    m_vertices.clear();
    for (const DrawVertex& v : mesh.vertices) {
        m_vertices.push_back(ToSdlVertex({v.position.x * m_scaleX, v.position.y * m_scaleY}, v.uv, ToSdlColor(v.color)));
    }
    const int textureWidth = texture != nullptr ? texture->width() : 0;
    const int textureHeight = texture != nullptr ? texture->height() : 0;
    // Quads as Mesh::AddQuad lays them out are copied when they can be; the rest go as triangles.
    const std::vector<int>& indices = mesh.indices;
    m_indices.clear();
    StraightQuad quad;
    for (std::size_t i = 0; i < indices.size();) {
        const int b = indices[i];
        const bool isQuad = i + 6 <= indices.size() && b + 3 < static_cast<int>(m_vertices.size()) &&
                            indices[i + 1] == b + 1 && indices[i + 2] == b + 2 && indices[i + 3] == b &&
                            indices[i + 4] == b + 2 && indices[i + 5] == b + 3;
        if (isQuad && AsStraightQuad(&m_vertices[static_cast<std::size_t>(b)], textureWidth, textureHeight, quad)) {
            if (!CopyQuad(texture, sdlTexture, quad.source, quad.target, quad.color)) {
                return;
            }
            i += 6;
            continue;
        }
        const std::size_t count = isQuad ? 6 : 3;
        m_indices.insert(m_indices.end(), indices.begin() + static_cast<std::ptrdiff_t>(i),
                         indices.begin() + static_cast<std::ptrdiff_t>(std::min(i + count, indices.size())));
        i += count;
    }
    if (!m_indices.empty()) {
        if (texture != nullptr && sdlTexture == nullptr && (sdlTexture = Uploaded(*texture)) == nullptr) {
            return;
        }
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
        Submit(sdlTexture, m_vertices, static_cast<int>(m_indices.size()), m_indices.data());
    }
}

bool SdlRenderer::KeepPixels() {
    m_hasKept = false;
    if (!m_software) {
        return false;
    }
    if (m_kept == nullptr) {
        // The target's own format: the copy goes back as a plain row copy.
        m_kept = SDL_CreateTexture(m_renderer, m_format, SDL_TEXTUREACCESS_STREAMING, m_targetWidth, m_targetHeight);
        if (m_kept == nullptr) {
            return false;
        }
        SDL_SetTextureBlendMode(m_kept, SDL_BLENDMODE_NONE);
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(m_kept, nullptr, &pixels, &pitch) != 0) {
        return false;
    }
    FlushClear();
    const SDL_Rect all{0, 0, m_targetWidth, m_targetHeight};
    m_hasKept = SDL_RenderReadPixels(m_renderer, &all, m_format, pixels, pitch) == 0;
    SDL_UnlockTexture(m_kept);
    if (m_hasKept) {
        m_touched.Mark();
    } else {
        m_touched.Forget();
    }
    return m_hasKept;
}

bool SdlRenderer::RestorePixels() {
    if (!m_hasKept) {
        return false;
    }
    ReleaseFreedTextures();
    if (m_target != nullptr) {
        SDL_SetRenderTarget(m_renderer, m_target);
    }
    SDL_RenderSetClipRect(m_renderer, nullptr);
    m_clippedOut = false;
    m_clipped = false;
    m_clearPending = false;
    // Unblended and unscaled: the kept texels land exactly as they were read. Where the target holds the
    // copy plus what was drawn since, only that part goes back.
    SDL_SetTextureColorMod(m_kept, 255, 255, 255);
    SDL_SetTextureAlphaMod(m_kept, 255);
    const SDL_Rect area =
        m_touched.known() ? m_touched.Within(m_targetWidth, m_targetHeight) : SDL_Rect{0, 0, m_targetWidth, m_targetHeight};
    m_restoredPixels = static_cast<std::size_t>(area.w) * static_cast<std::size_t>(area.h);
    m_touched.Mark();
    return area.w == 0 || SDL_RenderCopy(m_renderer, m_kept, &area, &area) == 0;
}

void SdlRenderer::DropKeptPixels() {
    m_hasKept = false;
    m_touched.Forget();
}

bool SdlRenderer::ReadPixels(PixelImage& out) {
    SDL_RenderFlush(m_renderer);
    SDL_Texture* previous = SDL_GetRenderTarget(m_renderer);
    if (m_target != nullptr && previous != m_target) {
        SDL_SetRenderTarget(m_renderer, m_target);
    }
    FlushClear();
    out.Resize(m_targetWidth, m_targetHeight);
    const SDL_Rect all{0, 0, m_targetWidth, m_targetHeight};
    const bool ok =
        SDL_RenderReadPixels(m_renderer, &all, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), m_targetWidth * 4) == 0;
    if (m_target != nullptr && previous != m_target) {
        SDL_SetRenderTarget(m_renderer, previous);
    }
    if (!ok) {
        Log::Error(std::string("renderer: cannot read pixels: ") + SDL_GetError());
    }
    return ok;
}

} // namespace eng
