// Raw images: a whole texture (or the part uvRect picks) stretched over the rectangle.
#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace eng {

class RawImage : public Graphic {
public:
    /// An asset path; "" draws the colour alone.
    [[nodiscard]] const std::string& texture() const { return m_texture; }
    void SetTexture(std::string assetPath) { m_texture = std::move(assetPath); }
    /// The part of the texture drawn, in texture units (0..1).
    [[nodiscard]] const Rect& uvRect() const { return m_uvRect; }
    void SetUvRect(const Rect& uv) { m_uvRect = uv; }

    [[nodiscard]] GraphicKind kind() const override { return GraphicKind::RawImage; }

    template <class V>
    void VisitFields(V& v) {
        Graphic::VisitFields(v);
        v("texture", m_texture);
        v("uvRect", m_uvRect);
    }

private:
    std::string m_texture;
    Rect m_uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

} // namespace eng
