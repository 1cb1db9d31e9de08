// The UI in the program's window: the bridge from the input and platform modules to the UI
// system, and from the UI to the renderer. Each frame it
//   - gives the UI system the screen's size (Screen) and the frame's pointers from Input: every
//     touch by its finger id (the left mouse button arrives as a touch while Input simulates
//     touches with the mouse), else the left mouse button as pointer -1;
//   - after the UI system's layout, builds the canvases' draw list and adds it to the render
//     overlay (RenderSystem::overlay), with the font atlas as a texture that is updated whenever
//     glyphs were added, and sprites' own textures;
//   - shows Application::ShowToast's messages as toasts (toast.h), above every canvas.
//
// The program makes one, after its InputSystem and RenderSystem; it registers with
// Engine::instance and installs the toast handler until it is destroyed. Without a
// RenderSystem it still builds the draw list (drawList()), and without an InputSystem Input
// reads as untouched, so headless runs and tests take the same path.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/platform/application.h"
#include "engine/render/overlay.h"
#include "engine/render/texture.h"
#include "engine/ui/sprite.h"
#include "engine/ui/detail/ui_draw.h"

namespace engine {

class ToastView;
class UiSystem;

class UiHost : public EngineSystem {
public:
    UiHost();
    ~UiHost() override;
    UiHost(const UiHost&) = delete;
    UiHost& operator=(const UiHost&) = delete;

    // After input (0) in FrameBegin; after the UI system's layout (50) in AfterLateUpdate.
    int order() const override { return 60; }
    void FrameBegin() override;
    void AfterLateUpdate() override;

    void ShowToast(std::string_view text, ToastLength length = ToastLength::Short);
    // The sliced picture behind toasts (none: a plain dark rectangle).
    void SetToastBackground(std::shared_ptr<const Sprite> sprite);
    // The toast view, once a toast has been shown (null before, or after its scene object went).
    ToastView* toasts() const;

    // The last frame's UI, as handed to the overlay.
    const UiDrawList& drawList() const { return list_; }
    TextureHandle fontTexture() const { return fontTexture_; }
    // Appends a draw list to an overlay, the font atlas placeholder replaced by `fontTexture`
    // and clip rectangles rounded to whole pixels.
    static void AppendToOverlay(const UiDrawList& list, TextureHandle fontTexture, OverlayDrawList& overlay);

private:
    void FeedPointers(UiSystem& ui);
    void UploadFontAtlas();

    UiDrawList list_;
    TextureHandle fontTexture_;
    bool mouseDown_ = false;  // pointer -1 is pressed
    glm::vec2 lastMouse_{0.0f};
    Ref<GameObject> toastRoot_;
    ToastView* toastView_ = nullptr;  // valid while toastRoot_ is
    std::shared_ptr<const Sprite> toastBackground_;
};

}  // namespace engine
