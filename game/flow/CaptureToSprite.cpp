/*
 * Takes a still of one camera at the end of the frame and shows it on a sprite renderer.
 * CaptureNow stores the callback and hooks the end of the frame once; Capture then unhooks itself,
 * renders the camera into an off-screen target, copies the pixels into a texture and hands it to
 * the renderer as a sprite. FitToCamera stretches that sprite over the main camera's view. The
 * callback runs last, whether or not a picture could be made, so a caller waiting on it is not
 * left hanging.
 */
#include "game/flow/CaptureToSprite.h"

#include <memory>
#include <utility>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/camera/Screen.h"
#include "engine/core/Log.h"
#include "engine/data/ComponentFields.h"
#include "engine/render/MaterialRenderTarget.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace flow {

void CaptureToSprite::Register() {
    eng::RegisterWithFields<CaptureToSprite>("CaptureToSprite");
}

void CaptureToSprite::CaptureNow(std::function<void()> act) {
    mAction = std::move(act);
    if (m_endOfFrame.Connected()) {
        return; // one capture per frame; the latest callback runs
    }
    // The hook holds a Ref and not a bare this, and looks the component up again when the frame
    // ends.
    eng::Ref<CaptureToSprite> self(this);
    m_endOfFrame = eng::Engine::Main().ConnectPhaseHook(eng::Phase::EndOfFrame, [self] {
        if (CaptureToSprite* c = self.Get()) {
            c->Capture();
        }
    });
}

void CaptureToSprite::Capture() {
    // Leaving the hook from inside its own dispatch is safe: it is dropped after this call.
    m_endOfFrame.Disconnect();
    eng::Camera* camera = captureCam.Get();
    eng::SpriteRenderer* renderer = targetRenderer.Get();
    if (camera != nullptr && renderer != nullptr) {
        // At least one pixel each way, so a screen reporting zero size still gives a valid target.
        const int w = std::max(1, eng::Screen::width());
        const int h = std::max(1, eng::Screen::height());
        auto target = std::make_shared<eng::RenderTarget>(w, h, 24);
        eng::RenderTarget::SetCameraTarget(*camera, target);
        (void)eng::RenderTarget::RenderCamera(*camera);
        const std::vector<std::uint8_t> rgb = target->ReadPixelsRgb();
        // Alpha is filled with 255 up front, so the loop copies colour only and the still is
        // opaque. For two pixels, 6 bytes become 8: i runs 0, 3 while j runs 0, 4. The bounds on
        // both indices end the copy at the shorter buffer.
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(target->width()) * target->height() * 4, 255);
        for (std::size_t i = 0, j = 0; i + 2 < rgb.size() && j + 3 < rgba.size(); i += 3, j += 4) {
            rgba[j] = rgb[i];
            rgba[j + 1] = rgb[i + 1];
            rgba[j + 2] = rgb[i + 2];
        }
        auto texture = eng::Texture::FromPixels(target->width(), target->height(), rgba.data(), "capture");
        renderer->SetSprite(texture != nullptr ? eng::Sprite::FromTexture(texture) : nullptr);
        if (const eng::Camera* main = mainCam.Get()) {
            FitToCamera(*renderer, *main);
        }
        // Detaches the target, so the camera's later frames do not draw into the captured image.
        eng::RenderTarget::SetCameraTarget(*camera, nullptr);
    } else {
        eng::Log::Warning("CaptureToSprite: no camera or renderer to capture with");
    }
    // The callback is moved out and the member cleared before the call, so an act that calls
    // CaptureNow again keeps its new callback and gets a new hook.
    std::function<void()> act = std::move(mAction);
    mAction = nullptr;
    if (act) {
        act();
    }
}

void CaptureToSprite::FitToCamera(eng::SpriteRenderer& renderer, const eng::Camera& camera) {
    const auto& sprite = renderer.sprite();
    if (sprite == nullptr) {
        return;
    }
    // An orthographic size is half the view's height. Size 5 at aspect 1.5 gives a view of 15 by
    // 10, so a 3 by 2 sprite gets scale 5 on both axes. Width and height are scaled apart, and a
    // side of zero length keeps its old scale instead of dividing by zero.
    const float h = 2.0f * camera.orthographicSize();
    const float w = h * camera.aspect();
    const eng::Vec2 size = sprite->size();
    eng::Transform& t = renderer.node()->transform();
    const eng::Vec3 scale = t.localScale();
    t.SetLocalScale({size.x > 0.0f ? w / size.x : scale.x, size.y > 0.0f ? h / size.y : scale.y, scale.z});
    const eng::Transform& view = camera.node()->transform();
    t.SetPosition(view.position() + view.forward());
}

void CaptureToSprite::OnDisable() {
    if (eng::SpriteRenderer* renderer = targetRenderer.Get(); renderer != nullptr && renderer->sprite() != nullptr) {
        renderer->SetSprite(nullptr); // the captured image goes with its sprite
    }
}

} // namespace flow
