// Our colours and vertices as SDL's, for the files of the SDL renderer.
#pragma once

#include <SDL.h>

#include "engine/core/Vector.h"
#include "engine/render/RenderTypes.h"

namespace eng {

inline SDL_Color ToSdlColor(Color c) {
    const Color32 b = ToColor32(c);
    return {b.r, b.g, b.b, b.a};
}

inline SDL_Vertex ToSdlVertex(Vec2 p, Vec2 uv, SDL_Color color) { return {{p.x, p.y}, color, {uv.x, uv.y}}; }

} // namespace eng
