/*
 * Carries input to the UI system and the finished UI to the render overlay, once per frame.
 * FrameBegin passes on the screen size and pointer changes; AfterLateUpdate builds the draw list,
 * brings the font texture up to date and appends the list to the overlay. That order matters,
 * because building may add glyphs and uploading may replace the texture handle that the append
 * uses. Toasts arrive through the handler installed in the constructor, and their canvas is made
 * when the first one is shown.
 */
#include "engine/ui/ui_host.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/input/detail/input_state.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/detail/font.h"
#include "engine/ui/toast.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {

constexpr int kToastSortingOrder = 30000;  // above every page

PointerPhase PhaseOf(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began: return PointerPhase::Began;
        case TouchPhase::Moved: return PointerPhase::Moved;
        case TouchPhase::Stationary: return PointerPhase::Stationary;
        case TouchPhase::Ended: return PointerPhase::Ended;
        case TouchPhase::Canceled: return PointerPhase::Canceled;
    }
    // Reached only by a value outside the enum; Canceled ends the pointer without a click.
    return PointerPhase::Canceled;
}

}  // namespace

UiHost::UiHost() {
    assert(Engine::instance && "Create the engine::Engine before its UiHost.");
    UploadFontAtlas();
    Engine::instance->AddSystem(this);
    Application::SetToastHandler([this](std::string_view text, ToastLength length) { ShowToast(text, length); });
}

UiHost::~UiHost() {
    // The handler captures this, so it must be gone before the object is.
    Application::SetToastHandler(nullptr);
    if (Engine::instance) Engine::instance->RemoveSystem(this);
    Textures::Destroy(fontTexture_);
}

// [SECTION] screen and pointers

void UiHost::FrameBegin() {
    UiSystem* ui = UiSystem::Find();
    if (!ui) return;  // no canvas yet
    ui->SetScreen({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
    FeedPointers(*ui);
}

// The pointers come from the device state itself, which Input::SetUiOnly hides from the game only.
void UiHost::FeedPointers(UiSystem& ui) {
    const detail::InputState& input = detail::State();
    for (const Touch& t : input.touches) {
        // A finger that did not move has nothing to report: the UI system sends no event for
        // Stationary.
        if (t.phase == TouchPhase::Stationary) continue;
        ui.FeedPointer(t.fingerId, PhaseOf(t.phase), t.position);
    }
    if (input.mouseTouches) {
        // The mouse now arrives as a touch, so a press still held as pointer -1 is ended here.
        // Canceled lets its target see the release but makes no click.
        if (mouseDown_) ui.FeedPointer(-1, PointerPhase::Canceled, input.mousePosition);
        mouseDown_ = false;
        return;
    }
    glm::vec2 mouse = input.mousePosition;
    // At most one report goes out per frame. If a press and its release fall in the same frame,
    // Began is sent now and Ended on the next frame, when the button is no longer held.
    if (input.mouse[0].down && !mouseDown_) {
        ui.FeedPointer(-1, PointerPhase::Began, mouse);
        mouseDown_ = true;
    } else if (mouseDown_ && !input.mouse[0].held) {
        ui.FeedPointer(-1, PointerPhase::Ended, mouse);
        mouseDown_ = false;
    } else if (mouseDown_ && mouse != lastMouse_) {
        // Movement is sent only while pressed; there is no hover report.
        ui.FeedPointer(-1, PointerPhase::Moved, mouse);
    }
    lastMouse_ = mouse;
}

// [SECTION] drawing

void UiHost::AfterLateUpdate() {
    // A glyph that grows the atlas moves the V coordinates of those already in the list: build again.
    for (int height = -1; height != FontAtlas::Shared().height();) {
        // The height is read before the build and compared again after it. If a build grows the
        // atlas, another pass follows with the new coordinates; if not, the loop ends after that
        // pass.
        height = FontAtlas::Shared().height();
        list_.Clear();
        if (UiSystem* ui = UiSystem::Find()) BuildUiDrawList(ui->canvases(), list_);
    }
    UploadFontAtlas();  // after the build, which may have added glyphs
    if (RenderSystem::instance) AppendToOverlay(list_, fontTexture_, RenderSystem::instance->overlay());
}

void UiHost::UploadFontAtlas() {
    FontAtlas& atlas = FontAtlas::Shared();
    if (fontTexture_ && !atlas.dirty()) return;
    // The coverage as alpha over white, one byte a texel.
    const std::vector<std::uint8_t>& coverage = atlas.pixels();
    TextureOptions options;
    options.format = TextureFormat::Alpha8;
    const Textures::Data* made = fontTexture_ ? Textures::Find(fontTexture_) : nullptr;
    // At an unchanged height the texture is updated in place and keeps its handle. A grown atlas
    // needs a new texture, so fontTexture_ changes and copies of the old handle are no longer
    // valid.
    if (made && made->height == atlas.height()) {
        Textures::Update(fontTexture_, coverage);
    } else {
        if (fontTexture_) Textures::Destroy(fontTexture_);
        fontTexture_ = Textures::Create(FontAtlas::kWidth, atlas.height(), coverage, options);
    }
    atlas.ClearDirty();
}

void UiHost::AppendToOverlay(const UiDrawList& list, TextureHandle fontTexture, OverlayDrawList& overlay) {
    std::vector<OverlayVertex> vertices;
    std::vector<std::uint32_t> indices;
    for (const UiDrawCommand& c : list.commands) {
        // An empty command has no smallest or largest index to read below.
        if (c.indexCount == 0) continue;
        auto first = list.indices.begin() + c.firstIndex, last = first + c.indexCount;
        auto [lo, hi] = std::minmax_element(first, last);
        // Each command gets just the vertex range it uses, renumbered from 0: indices 40 to 43
        // copy those four vertices and become 0 to 3.
        std::uint32_t base = *lo;
        vertices.clear();
        for (std::uint32_t v = base; v <= *hi; ++v) {
            const UiVertex& u = list.vertices[v];
            vertices.push_back({u.position, u.uv, u.color});
        }
        indices.assign(first, last);
        for (std::uint32_t& i : indices) i -= base;
        std::optional<ScissorRect> scissor;
        if (c.clip) {
            // Pixel edges nearest to the rectangle's: the pixels whose centres lie inside, as the
            // rasteriser fills them for the clipping element's own quad.
            int x0 = static_cast<int>(std::lround(c.clipRect.x)), y0 = static_cast<int>(std::lround(c.clipRect.y));
            int x1 = static_cast<int>(std::lround(c.clipRect.x + c.clipRect.width));
            int y1 = static_cast<int>(std::lround(c.clipRect.y + c.clipRect.height));
            // Edges are rounded, not the width, so neighbouring rectangles that share an edge meet
            // on the same pixel. With x 10.4 and width 20.3 the edges are 10 and 31, a width of
            // 21. A negative size becomes an empty scissor.
            scissor = ScissorRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
        }
        overlay.AddTriangles(c.texture == kFontAtlasTexture ? fontTexture : c.texture, vertices, indices, scissor);
    }
}

// [SECTION] toasts

ToastView* UiHost::toasts() const { return toastRoot_.get() ? toastView_ : nullptr; }

void UiHost::ShowToast(std::string_view text, ToastLength length) {
    // toasts() is null before the first toast and also once the root object is gone, in which case
    // a new view is built.
    if (!toasts()) {
        {
            Engine::AwakeHold hold;  // the canvas joins the UI with its sorting order set
            GameObject* root = GameObject::Create("Toasts");
            root->AddComponent<Canvas>()->sortingOrder = kToastSortingOrder;
            DontDestroyOnLoad(root);
            GameObject* area = GameObject::Create("ToastArea", root->transform());
            toastView_ = area->AddComponent<ToastView>();
            toastRoot_ = root;
        }
        // The stored sprite is applied to each newly built view, so a background set earlier, or
        // for a lost view, still takes effect.
        toastView_->SetBackground(toastBackground_);
    }
    toastView_->Show(text, length);
}

void UiHost::SetToastBackground(std::shared_ptr<const Sprite> sprite) {
    toastBackground_ = std::move(sprite);
    if (ToastView* view = toasts()) view->SetBackground(toastBackground_);
}

}  // namespace engine
