/*
 * Walks the object tree under each canvas and turns it into one list of vertices, indices and draw
 * commands. Canvas scale, accumulated alpha and the current clip rectangle are handed down the
 * recursion; an object adds its image, then its text, then its children, so later ones cover
 * earlier ones. Image shapes are built in local units, mapped to screen pixels by Mapper and
 * passed on to AddPolygon, which starts a new command when texture or clip changes. Rectangles and
 * matrices are only read here, so layout has to run first.
 */
#include "engine/ui/detail/ui_draw.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace engine {

// [SECTION] draw list

void UiDrawList::Clear() {
    // Clearing a vector keeps its capacity, so a list reused from frame to frame rarely has to
    // allocate.
    vertices.clear();
    indices.clear();
    commands.clear();
}

namespace {
// Clips are compared by value, so two masks with equal rectangles can share a command. A null clip
// matches only a command without clipping.
bool SameClip(const UiDrawCommand& c, const Rect* clip) {
    if (!clip) return !c.clip;
    return c.clip && c.clipRect.x == clip->x && c.clipRect.y == clip->y && c.clipRect.width == clip->width &&
           c.clipRect.height == clip->height;
}
}  // namespace

void UiDrawList::AddPolygon(const UiVertex* v, size_t count, TextureHandle texture, const Rect* clip) {
    if (count < 3) return;
    // Only the last command is a candidate for merging, because joining an earlier one would
    // change the drawing order. Textures A, B, A therefore make three commands.
    if (commands.empty() || commands.back().texture != texture || !SameClip(commands.back(), clip)) {
        UiDrawCommand c;
        c.texture = texture;
        c.clip = clip != nullptr;
        if (clip) c.clipRect = *clip;
        c.firstIndex = static_cast<std::uint32_t>(indices.size());
        commands.push_back(c);
    }
    // Indices count from the start of the whole vertex list, not of the command, so each polygon
    // adds its own base.
    auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), v, v + count);
    // Four vertices give the triangles 0, 1, 2 and 0, 2, 3.
    for (size_t i = 1; i + 1 < count; ++i) {
        indices.push_back(base);
        indices.push_back(base + static_cast<std::uint32_t>(i));
        indices.push_back(base + static_cast<std::uint32_t>(i + 1));
    }
    // The last command's indices run to the end of the list, so its count can be taken from the
    // difference.
    commands.back().indexCount = static_cast<std::uint32_t>(indices.size()) - commands.back().firstIndex;
}

// [SECTION] images

namespace {

struct Mapper {
    const RectTransform& rt;
    float scale;
    glm::vec4 color;
    // Local canvas point to a screen vertex.
    UiVertex operator()(glm::vec2 local, glm::vec2 uv) const { return {rt.CanvasPoint(local) * scale, uv, color}; }
};

glm::vec2 Lerp2(glm::vec2 a, glm::vec2 b, glm::vec2 t) { return a + (b - a) * t; }

// p0 is the lower-left and p1 the upper-right corner, but uv0 is the upper-left and uv1 the
// lower-right of the texture area, so p0 is paired with uv0.x and uv1.y.
void AddRectPiece(const Mapper& map, glm::vec2 p0, glm::vec2 p1, glm::vec2 uv0, glm::vec2 uv1, TextureHandle tex, const Rect* clip,
                  UiDrawList& out) {
    // Drops empty pieces, such as slices with a zero border or a fill of amount 0.
    if (p1.x <= p0.x || p1.y <= p0.y) return;
    UiVertex q[4] = {map(p0, {uv0.x, uv1.y}), map({p1.x, p0.y}, {uv1.x, uv1.y}), map(p1, {uv1.x, uv0.y}),
                     map({p0.x, p1.y}, {uv0.x, uv0.y})};
    out.AddQuad(q, tex, clip);
}

// uv (v down in the texture) for a point of the rect given as a 0..1 fraction (y up).
glm::vec2 UvAt(const Sprite* s, glm::vec2 f) {
    glm::vec2 uv0 = s ? s->uvMin : glm::vec2(0), uv1 = s ? s->uvMax : glm::vec2(1);
    return {uv0.x + (uv1.x - uv0.x) * f.x, uv1.y - (uv1.y - uv0.y) * f.y};
}

void AddRadial(const Mapper& map, const Rect& r, const Image& img, TextureHandle tex, const Rect* clip, UiDrawList& out) {
    float amount = std::clamp(img.fillAmount, 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    const float kPi = 3.14159265358979f;
    // Angles are measured from the origin side (0 bottom, 1 right, 2 top, 3 left), counter-clockwise positive.
    float start = (-kPi / 2) + (img.fillOrigin & 3) * (kPi / 2);
    // With origin 2 the start points straight up; an amount of 0.25 clockwise sweeps -90 degrees
    // and ends pointing right, filling the upper-right quarter.
    float sweep = amount * 2 * kPi * (img.fillClockwise ? -1.0f : 1.0f);
    glm::vec2 c = r.center();
    glm::vec2 half{r.width * 0.5f, r.height * 0.5f};
    // Dividing by the larger component pushes the direction out to the unit square: 45 degrees
    // gives (0.707, 0.707) and so (1, 1). That component cannot be zero for a unit vector.
    auto edge = [&](float a) {  // where the ray from the centre at angle a leaves the rect (unit square space)
        glm::vec2 d{std::cos(a), std::sin(a)};
        float t = 1.0f / std::max(std::abs(d.x), std::abs(d.y));
        return d * t;  // in [-1, 1]^2
    };
    // A full turn takes 32 steps; a quarter takes 8, each 11.25 degrees.
    const int steps = std::max(2, static_cast<int>(std::ceil(amount * 32)));
    std::vector<UiVertex> fan;
    fan.push_back(map(c, UvAt(img.sprite.get(), {0.5f, 0.5f})));
    for (int i = 0; i <= steps; ++i) {
        glm::vec2 e = edge(start + sweep * static_cast<float>(i) / steps);
        glm::vec2 f = (e + 1.0f) * 0.5f;
        fan.push_back(map(c + e * half, UvAt(img.sprite.get(), f)));
    }
    // The fan may be concave past half a turn; emit it as triangles around the centre.
    for (size_t i = 1; i + 1 < fan.size(); ++i) {
        // Clockwise fills wind these triangles the opposite way from counter-clockwise ones.
        UiVertex tri[3] = {fan[0], fan[i], fan[i + 1]};
        out.AddPolygon(tri, 3, tex, clip);
    }
}

}  // namespace

void AppendImage(const Image& img, float scale, float alpha, const Rect* clip, UiDrawList& out) {
    const RectTransform* rt = img.rectTransform();
    if (!rt) return;
    glm::vec4 color = img.color * img.stateTint;
    color.a *= alpha;
    if (color.a <= 0.0f) return;
    Mapper map{*rt, scale, color};
    // A copy, so fitting the aspect below leaves the layout rectangle untouched.
    Rect r = rt->rect();
    const Sprite* s = img.sprite.get();
    TextureHandle tex = s ? s->texture : TextureHandle{};

    if (img.preserveAspect && s && s->pixelSize.x > 0 && s->pixelSize.y > 0) {
        float aspect = s->pixelSize.x / s->pixelSize.y;
        // A square sprite in a 200 x 100 rect compares 2 with 1, so the width becomes 100 and x
        // moves by 50. The lower bound on the height avoids division by zero.
        if (r.width / std::max(r.height, 1e-6f) > aspect) {
            float w = r.height * aspect;
            r.x += (r.width - w) * 0.5f;
            r.width = w;
        } else {
            float h = r.width / aspect;
            r.y += (r.height - h) * 0.5f;
            r.height = h;
        }
    }

    switch (img.type) {
        case Image::Type::Simple:
            AddRectPiece(map, r.min(), r.max(), UvAt(s, {0, 1}), UvAt(s, {1, 0}), tex, clip, out);
            break;
        case Image::Type::Sliced: {
            // By use, x, y, z and w are the left, bottom, right and top borders. Limiting each to
            // half the rect keeps opposite borders from crossing: two of 20 in a width of 30
            // become 15 each, and the empty middle is dropped.
            glm::vec4 b = s ? s->border * img.slicedScale : glm::vec4(0);
            b.x = std::min(b.x, r.width * 0.5f);
            b.z = std::min(b.z, r.width * 0.5f);
            b.y = std::min(b.y, r.height * 0.5f);
            b.w = std::min(b.w, r.height * 0.5f);
            glm::vec2 px = s && s->pixelSize.x > 0 ? s->pixelSize : glm::vec2(1);
            float xs[4] = {r.x, r.x + b.x, r.x + r.width - b.z, r.x + r.width};
            float ys[4] = {r.y, r.y + b.y, r.y + r.height - b.w, r.y + r.height};
            // Texture fractions use the unscaled border, so slicedScale changes the drawn size of
            // the edges but not which texels they show.
            glm::vec4 bf = s ? s->border / glm::vec4(px.x, px.y, px.x, px.y) : glm::vec4(0);
            float fx[4] = {0, bf.x, 1 - bf.z, 1};
            float fy[4] = {0, bf.y, 1 - bf.w, 1};
            for (int j = 0; j < 3; ++j) {
                for (int i = 0; i < 3; ++i) {
                    AddRectPiece(map, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, UvAt(s, {fx[i], fy[j + 1]}),
                                 UvAt(s, {fx[i + 1], fy[j]}), tex, clip, out);
                }
            }
            break;
        }
        case Image::Type::Filled: {
            float a = std::clamp(img.fillAmount, 0.0f, 1.0f);
            if (img.fillMethod == Image::FillMethod::Radial360) {
                AddRadial(map, r, img, tex, clip, out);
                break;
            }
            glm::vec2 f0{0, 0}, f1{1, 1};
            bool horizontal = img.fillMethod == Image::FillMethod::Horizontal;
            int axis = horizontal ? 0 : 1;
            // Position and uv are cut by the same fractions, so the picture is uncovered rather
            // than squeezed. An amount of 0.25 with origin 1 gives f0 = 0.75, the last quarter.
            if (img.fillOrigin == 0) f1[axis] = a;
            else f0[axis] = 1 - a;
            glm::vec2 p0 = Lerp2(r.min(), r.max(), f0), p1 = Lerp2(r.min(), r.max(), f1);
            AddRectPiece(map, p0, p1, UvAt(s, {f0.x, f1.y}), UvAt(s, {f1.x, f0.y}), tex, clip, out);
            break;
        }
    }
}

// [SECTION] the tree walk

namespace {

// A turned element yields its enclosing upright box. All four corners are compared since rotation
// or negative scale can put any of them outermost.
Rect ScreenBounds(const RectTransform& rt, float scale) {
    glm::vec2 c[4];
    rt.CanvasCorners(c);
    glm::vec2 lo = glm::min(glm::min(c[0], c[1]), glm::min(c[2], c[3])) * scale;
    glm::vec2 hi = glm::max(glm::max(c[0], c[1]), glm::max(c[2], c[3])) * scale;
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Rectangles that don't overlap give zero size, which still clips, unlike a null clip.
Rect Intersect(const Rect& a, const Rect& b) {
    glm::vec2 lo = glm::max(a.min(), b.min()), hi = glm::min(a.max(), b.max());
    return {lo.x, lo.y, std::max(0.0f, hi.x - lo.x), std::max(0.0f, hi.y - lo.y)};
}

void Walk(GameObject* go, float scale, float alpha, const Rect* clip, UiDrawList& out) {
    if (!go->activeInHierarchy()) return;
    if (auto* group = go->GetComponent<CanvasGroup>()) alpha *= group->alpha;
    if (alpha <= 0.0f) return;
    if (auto* image = go->GetComponent<Image>(); image && image->isActiveAndEnabled()) {
        AppendImage(*image, scale, alpha, clip, out);
    }
    if (auto* text = go->GetComponent<Text>(); text && text->isActiveAndEnabled()) {
        AppendText(*text, scale, alpha, clip, out);
    }
    // Lives in this call's frame while the children are walked; AddPolygon copies the rectangle
    // into the command, so no pointer to it is kept. The masked object's own graphics were added
    // above under the outer clip.
    Rect childClip;
    const Rect* nextClip = clip;
    if (go->GetComponent<RectMask2D>()) {
        if (auto* rt = go->GetComponent<RectTransform>()) {
            childClip = clip ? Intersect(*clip, ScreenBounds(*rt, scale)) : ScreenBounds(*rt, scale);
            nextClip = &childClip;
        }
    }
    for (Transform* child : go->transform()->children()) Walk(child->gameObject(), scale, alpha, nextClip, out);
}

}  // namespace

void BuildUiDrawList(const std::vector<Canvas*>& canvases, UiDrawList& out) {
    out.Clear();
    for (Canvas* canvas : canvases) Walk(canvas->gameObject(), canvas->scaleFactor(), 1.0f, nullptr, out);
}

}  // namespace engine
