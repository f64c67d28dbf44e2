// SdlRenderer's uploads: textures uploaded on first use, and uploads and kept copies freed when idle or when
// their texture is freed.
#include "engine/render/sdl/SdlRenderer.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace eng {

void SdlRenderer::EvictIdleScaled(bool builtToo) {
    for (auto it = m_scaled.begin(); it != m_scaled.end();) {
        const Scaled& scaled = it->second;
        const bool idle = scaled.texture == nullptr ? scaled.lastUsed + 1 < m_frame
                                                    : builtToo && scaled.lastUsed + TEXTURE_IDLE_FRAMES < m_frame;
        if (idle) {
            SDL_DestroyTexture(scaled.texture);
            it = m_scaled.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlRenderer::ReleaseFreedTextures() {
    const std::uint64_t freed = Texture::FreedCount();
    if (freed == m_freedSeen) {
        return;
    }
    m_freedSeen = freed;
    std::erase_if(m_uploads, [](const auto& entry) {
        const bool gone = !Texture::Exists(entry.first);
        if (gone) {
            SDL_DestroyTexture(entry.second.texture);
        }
        return gone;
    });
    std::erase_if(m_scaled, [](const auto& entry) {
        const bool gone = !Texture::Exists(entry.first.texture);
        if (gone) {
            SDL_DestroyTexture(entry.second.texture);
        }
        return gone;
    });
    std::erase_if(m_keptOnSight, [](std::uint64_t id) { return !Texture::Exists(id); });
}

void SdlRenderer::ReleaseSampledPixels() {
    for (const auto& [id, texture] : m_sampledPixels) {
        // The id first: a texture freed since is not touched.
        if (Texture::Exists(id)) {
            (void)texture->ReleasePixels();
        }
    }
    m_sampledPixels.clear();
}

void SdlRenderer::EvictIdleTextures() {
    for (auto it = m_uploads.begin(); it != m_uploads.end();) {
        if (it->second.lastUsed + TEXTURE_IDLE_FRAMES < m_frame) {
            SDL_DestroyTexture(it->second.texture);
            it = m_uploads.erase(it);
        } else {
            ++it;
        }
    }
}

SDL_Texture* SdlRenderer::UploadCopy(const Texture& texture) {
    // ARGB, the format of the frame targets, so copies need no channel swaps.
    SDL_Surface* rgba = texture.surface();
    SDL_Surface* argb = rgba != nullptr ? SDL_ConvertSurfaceFormat(rgba, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    SDL_Texture* out = argb != nullptr ? SDL_CreateTextureFromSurface(m_renderer, argb) : nullptr;
    SDL_FreeSurface(argb);
    return out;
}

SDL_Texture* SdlRenderer::UploadInPlace(const Texture& texture) {
    // Streaming, so that its pixels can be read back in place to make scaled copies.
    const SDL_Surface* rgba = texture.surface();
    if (rgba == nullptr) {
        return nullptr;
    }
    SDL_Texture* out =
        SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, rgba->w, rgba->h);
    void* pixels = nullptr;
    int pitch = 0;
    if (out == nullptr || SDL_LockTexture(out, nullptr, &pixels, &pitch) != 0) {
        SDL_DestroyTexture(out);
        return nullptr;
    }
    const bool ok = SDL_ConvertPixels(rgba->w, rgba->h, rgba->format->format, rgba->pixels, rgba->pitch,
                                      SDL_PIXELFORMAT_ARGB8888, pixels, pitch) == 0;
    SDL_UnlockTexture(out);
    if (!ok) {
        SDL_DestroyTexture(out);
        return nullptr;
    }
    return out;
}

SDL_Texture* SdlRenderer::Uploaded(const Texture& texture) {
    if (texture.unreadable()) {
        return nullptr; // logged once by the texture
    }
    Upload& upload = m_uploads[texture.id()];
    upload.lastUsed = m_frame;
    if (upload.texture == nullptr) {
        upload.texture = m_software ? UploadInPlace(texture) : UploadCopy(texture);
        if (upload.texture == nullptr) {
            if (!texture.unreadable()) {
                Log::Error("renderer: cannot upload texture " + texture.name() + ": " + SDL_GetError());
            }
            m_uploads.erase(texture.id());
            return nullptr;
        }
        SDL_SetTextureBlendMode(upload.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(upload.texture, SDL_ScaleModeLinear);
        // One copy of the image is enough: the upload, with the file to decode again when needed.
        (void)texture.ReleasePixels();
    }
    return upload.texture;
}

} // namespace eng
