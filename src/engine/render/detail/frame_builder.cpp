/*
 * Turns the live scene into the lists a backend draws: for each camera the visible meshes, decals,
 * particles and effects, and for the sun a plan of its shadow map. BuildFrame empties the lists it
 * refills, copies screen, quality, light and fog settings, then culls camera by camera and plans
 * shadows last, because that step edits the camera passes already made. One Builder serves both
 * steps, so bone matrices and particle instances are stored once per frame and shared by offset.
 * Still and moving shadow casters go into separate lists so that a backend can keep the still
 * ones' map between frames.
 */
#include "engine/render/detail/frame_builder.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/platform/screen.h"
#include "engine/render/decal.h"
#include "engine/render/frustum.h"
#include "engine/render/detail/registry.h"
#include "engine/render/detail/still_casters.h"
#include "engine/render/light.h"
#include "engine/render/particle_system.h"
#include "engine/render/quality_settings.h"
#include "engine/render/renderer.h"

namespace engine::detail {
namespace {
constexpr float kBlobMaxExtent = 8.0f;  // bigger objects (terrain, buildings) get no blob

// The range test comes first because shifting a 32-bit mask by 32 or more, or by a negative count,
// is undefined. A mask of binary 101 shows layers 0 and 2.
bool LayerVisible(std::uint32_t mask, int layer) { return layer >= 0 && layer < 32 && (mask >> layer) & 1u; }

// Sky materials are refused here because the skybox reaches the backend separately, as the frame's
// `sky`.
bool Drawable(const Renderer* r) {
    const Mesh* mesh = r->drawnMesh();
    return mesh && mesh->valid() && mesh->triangleCount() > 0 && r->material && r->material->shader != ShaderKind::Sky;
}

// Lives for one BuildFrame only: the offsets it remembers index arrays that the next frame clears.
class Builder {
public:
    explicit Builder(FrameDesc& f) : f_(f) {}

    // `detailScale` turns a distance into the distance at a 60-degree view and the quality's
    // level-of-detail bias (DetailScale). A null mesh: nothing to draw at this distance.
    DrawItem Item(const Renderer* r, glm::vec3 eye, float detailScale) {
        DrawItem item;
        item.renderer = r;
        item.material = r->material.get();
        item.receiveShadows = r->receiveShadows;
        // Measured to the centre of the bounds; the same number picks the level of detail and
        // later sorts the draw lists.
        item.distance = glm::length(r->worldBounds().center - eye);
        item.mesh = r->MeshAtDistance(item.distance * detailScale);
        if (!item.mesh->valid() || item.mesh->triangleCount() == 0) {
            item.mesh = nullptr;
            return item;
        }
        if (auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(r); skinned && item.mesh->skinned()) {
            // The palette's start is the array's size before anything is appended: with 40
            // matrices stored, a new renderer gets offset 40. A second camera or the shadow pass
            // finds the entry and reuses that offset instead of computing the pose again.
            auto [it, fresh] = palettes_.try_emplace(r, static_cast<int>(f_.bonePalettes.size()));
            if (fresh) {
                skinned->ComputePalette(scratch_);
                f_.bonePalettes.insert(f_.bonePalettes.end(), scratch_.begin(), scratch_.end());
            }
            item.paletteOffset = it->second;
            item.boneCount = static_cast<int>(item.mesh->bindPoses.size());
        } else {
            item.model = r->transform()->localToWorldMatrix();
        }
        return item;
    }

    ParticleDraw Particles(const ParticleSystem* ps, glm::vec3 eye) {
        // An empty range goes in first and is filled only on the first request, so two cameras
        // seeing the same system share one run of instances.
        auto [it, fresh] = particleRanges_.try_emplace(ps, std::pair<std::uint32_t, std::uint32_t>{0, 0});
        if (fresh) {
            it->second.first = static_cast<std::uint32_t>(f_.particles.size());
            bool local = ps->simulationSpace == ParticleSpace::Local;
            const glm::mat4& m = ps->transform()->localToWorldMatrix();
            glm::quat rot = ps->transform()->rotation();
            for (const Particle& p : ps->particles()) {
                ParticleInstance inst;
                inst.position = local ? glm::vec3(m * glm::vec4(p.position, 1.0f)) : p.position;
                // A velocity is a direction with speed, so it takes the object's rotation but not
                // its translation or scale.
                inst.velocity = local ? rot * p.velocity : p.velocity;
                inst.color = ps->ColorAt(p);
                inst.size = ps->SizeAt(p);
                f_.particles.push_back(inst);
            }
            it->second.second = static_cast<std::uint32_t>(ps->particles().size());
        }
        ParticleDraw draw;
        draw.system = ps;
        draw.material = ps->material.get();
        draw.first = it->second.first;
        draw.count = it->second.second;
        draw.stretch = ps->stretch;
        // One distance for the whole system, from its object's position: systems are sorted
        // against each other, not particle by particle.
        draw.distance = glm::length(ps->transform()->position() - eye);
        return draw;
    }

private:
    FrameDesc& f_;
    std::unordered_map<const Renderer*, int> palettes_;
    std::unordered_map<const ParticleSystem*, std::pair<std::uint32_t, std::uint32_t>> particleRanges_;
    std::vector<glm::mat4> scratch_;
};

// Distance from `p` to the nearest point of the box.
float DistanceToBox(glm::vec3 p, const Bounds& b) { return glm::length(glm::max(glm::abs(p - b.center) - b.extents, glm::vec3(0.0f))); }

// Fills one camera's lists. The tests run from cheap to costly (layer and drawable, distance,
// frustum), and only what passes them reaches Builder::Item, so a renderer that no pass accepts
// adds no bone matrices to the frame.
void CullInto(CameraPass& pass, const Camera& cam, const QualityLevel& q, Builder& builder, bool blobShadows) {
    Planes planes = FrustumPlanes(pass.projection * pass.view);
    const float detailScale = DetailScale(cam, q);
    glm::vec3 eye = pass.position, forward = cam.transform()->forward();
    for (const Renderer* r : Registry().renderers.items) {
        int layer = r->gameObject()->layer;
        if (!LayerVisible(cam.cullingMask, layer) || !Drawable(r)) continue;
        Bounds b = r->worldBounds();
        float distance = cam.layerCullSpherical ? glm::length(b.center - eye) : glm::dot(b.center - eye, forward);
        // Layers culled nearer than the far plane (small detail) thin out at lower quality.
        if (cam.layerCullDistances[static_cast<size_t>(layer)] > 0.0f) distance *= q.detailBias;
        // With a layer distance of 50 and a detailBias of 2, an object 30 away counts as 60 and is
        // dropped. Objects behind the camera have a negative view distance, pass the first test
        // and are left to the frustum.
        if (distance > cam.CullDistance(layer) || !BoxInFrustum(planes, b)) continue;
        DrawItem item = builder.Item(r, eye, detailScale);
        if (!item.mesh) continue;
        (r->material->transparent() ? pass.transparent : pass.opaque).push_back(item);
        if (blobShadows && r->castShadows && !r->material->transparent() && b.extents.x < kBlobMaxExtent &&
            b.extents.z < kBlobMaxExtent) {
            // Sits 0.03 above the bottom of the bounds so that it does not coincide with a floor
            // there. Its size follows the wider side: half extents of 0.5 by 1.0 give 1.3.
            pass.blobs.push_back({{b.center.x, b.min().y + 0.03f, b.center.z}, std::max(b.extents.x, b.extents.z) * 1.3f});
        }
    }
    // Nearest first lets the depth test reject hidden pixels before they are shaded; transparent
    // items go farthest first, because blending needs what lies behind to be there already.
    std::sort(pass.opaque.begin(), pass.opaque.end(), [](const DrawItem& a, const DrawItem& b) { return a.distance < b.distance; });
    std::sort(pass.transparent.begin(), pass.transparent.end(), [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });

    for (const Decal* d : Registry().decals.items) {
        if (!d->material || !LayerVisible(cam.cullingMask, d->gameObject()->layer)) continue;
        glm::vec3 p = d->transform()->position();
        // Decals are tested by straight-line distance alone, not against the frustum or the layer
        // distances.
        if (glm::length(p - eye) > cam.farClipPlane) continue;
        // Applied right to left: the square is scaled in its own XZ plane, turned about its
        // normal, then placed by the object. Y keeps scale 1 so that the normal axis is not
        // stretched by `size`.
        glm::mat4 model = d->transform()->localToWorldMatrix() *
                          glm::rotate(glm::mat4(1.0f), glm::radians(d->rotation), glm::vec3(0, 1, 0)) *
                          glm::scale(glm::mat4(1.0f), glm::vec3(d->size, 1.0f, d->size));
        pass.decals.push_back({d, d->material.get(), model});
    }
    for (const ParticleSystem* ps : Registry().particles.items) {
        if (ps->particleCount() == 0 || !LayerVisible(cam.cullingMask, ps->gameObject()->layer)) continue;
        pass.particles.push_back(builder.Particles(ps, eye));
    }
    std::sort(pass.particles.begin(), pass.particles.end(), [](const ParticleDraw& a, const ParticleDraw& b) { return a.distance > b.distance; });

    // Effects belong to the camera's own object and keep the order of its components; one with no
    // strength is dropped here so that it costs no pass.
    for (ImageEffect* e : cam.gameObject()->GetComponents<ImageEffect>()) {
        if (e->isActiveAndEnabled() && e->effectStrength() > 0.0f) pass.effects.push_back({e, e->kind(), e->effectColor(), e->effectStrength()});
    }
}

// The shadow-map texels the items' boxes cover, as x0, y0, x1, y1 (exclusive), a texel wider on
// each side for the filter; empty for none.
glm::ivec4 TexelsCovered(const glm::mat4& lightViewProjection, const std::vector<DrawItem>& items, int mapSize) {
    // Starts inside out, with the low corner at the top of clip space and the high one at the
    // bottom, so that the first box corner replaces both.
    glm::vec2 lo(1.0f), hi(-1.0f);
    for (const DrawItem& item : items) {
        const Bounds b = item.renderer->worldBounds();
        for (int corner = 0; corner < 8; ++corner) {
            // The three bits of `corner` choose the sides: 5 is binary 101, giving +X, -Y, +Z.
            const glm::vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f, (corner & 4) ? 1.0f : -1.0f);
            const glm::vec4 p = lightViewProjection * glm::vec4(b.center + sign * b.extents, 1.0f);
            const glm::vec2 ndc = glm::vec2(p) / p.w;
            lo = glm::min(lo, ndc);
            hi = glm::max(hi, ndc);
        }
    }
    if (items.empty()) return glm::ivec4(0);
    const float size = static_cast<float>(mapSize);
    // Maps -1..1 to 0..mapSize and clamps to the map. On a 1024 map an edge at 0 lands on texel
    // 512: the low side gives 511 and the high side 514, which as an exclusive end covers up to
    // 513, one neighbour each way.
    auto texel = [&](float ndc, float pad) { return std::clamp(static_cast<int>(std::floor((ndc * 0.5f + 0.5f) * size + pad)), 0, mapSize); };
    return {texel(lo.x, -1.0f), texel(lo.y, -1.0f), texel(hi.x, 2.0f), texel(hi.y, 2.0f)};
}

// A light-space box around every direction the camera may turn to within the reach of
// shadows, centred on the kept map's anchor and snapped to whole shadow-map texels, so shadows
// neither shimmer nor need drawing again as the view turns.
void PlanShadows(FrameDesc& f, const Camera& cam, const Light& sun, const QualityLevel& q, Builder& builder, StillCasters& still) {
    ShadowPass& s = f.shadow;
    const glm::vec3 eye = cam.transform()->position();
    // BeginFrame must come before anchor() is read, and EndFrame after the last AddStill; the box
    // below is built round the anchor, not the eye.
    still.BeginFrame(eye);
    const glm::vec3 anchor = still.anchor();
    // The square holds the view's ground out to `reach` whichever way the camera faces (a
    // 16:9 view's far corners at that depth lie just inside it) from anywhere near the anchor.
    const float reach = std::min(q.shadowDistance, cam.farClipPlane);
    const float radius = reach * 1.05f + StillCasters::kAnchorStep;

    glm::vec3 dir = f.sunDirection;
    // lookAt breaks down when its up vector is parallel to the view, so a sun nearly overhead uses
    // Z instead.
    glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // Looking from the world origin makes this a pure rotation, so the texel grid below stays
    // fixed to the world while the camera moves.
    glm::mat4 lightView = glm::lookAt(glm::vec3(0.0f), dir, up);
    glm::vec3 c = glm::vec3(lightView * glm::vec4(anchor, 1.0f));
    // With a radius of 51.2 and a 1024 map a texel is 0.1 units, so a centre at 3.47 snaps to 3.4.
    // Without the snap, shadow edges would crawl whenever the box moved by part of a texel.
    float texel = 2.0f * radius / static_cast<float>(q.shadowMapSize);
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;
    constexpr float kBehind = 150.0f;  // casters this far toward the sun still shade the view
    // The light looks down its negative Z, so depth is -c.z: for c.z -100 and a radius of 50 the
    // range runs from -100 (50 for the radius and 150 toward the sun) to 150.
    glm::mat4 proj = glm::ortho(c.x - radius, c.x + radius, c.y - radius, c.y + radius, -c.z - radius - kBehind, -c.z + radius);

    s.enabled = true;
    s.mapSize = q.shadowMapSize;
    s.soft = q.softShadows && sun.shadows == LightShadows::Soft;
    s.strength = std::clamp(sun.shadowStrength, 0.0f, 1.0f);
    s.lightViewProjection = proj * lightView;
    Planes planes = FrustumPlanes(s.lightViewProjection);
    // Casters come from near the camera only, as far as a tall thing's shadow reaches into the
    // shaded range, and draw simpler versions than the view does: the map's texels are coarser
    // than the screen's pixels. Still ones choose theirs from the anchor, so they keep it while
    // the kept map does.
    constexpr float kShadowLength = 25.0f, kCasterDetail = 2.0f;
    // Doubles the distance that level of detail is chosen by: a caster 10 away picks the mesh it
    // would show at 20.
    const float detailScale = DetailScale(cam, q) * kCasterDetail;
    for (const Renderer* r : Registry().renderers.items) {
        if (!r->castShadows || !Drawable(r) || r->material->transparent()) continue;
        const Bounds b = r->worldBounds();
        // Measured to the nearest point of the box, so a long wall counts when its near end is
        // close although its centre is far off. Starting from the anchor keeps the set of still
        // casters the same while the camera moves around it.
        if (!LayerVisible(cam.cullingMask, r->gameObject()->layer) || DistanceToBox(anchor, b) > reach + StillCasters::kAnchorStep + kShadowLength ||
            !BoxInFrustum(planes, b))
            continue;
        const bool isStill = still.IsStill(*r);
        DrawItem item = builder.Item(r, isStill ? anchor : eye, detailScale);
        if (!item.mesh) continue;
        // Only casters that will really be drawn are reported; one with no mesh at this distance
        // has been skipped above.
        if (isStill) still.AddStill(item);
        (isStill ? s.stillCasters : s.casters).push_back(item);
    }
    // Movers only: the backend uses this area to restore and redraw just that part of the map.
    s.castersTexels = TexelsCovered(s.lightViewProjection, s.casters, s.mapSize);
    // Packs what shapes the map into one number: map size in the upper 32 bits, radius in steps of
    // 1/64 (52.5 becomes 3360) below. Rounding keeps tiny float noise from changing the key.
    std::uint64_t mapKey = static_cast<std::uint64_t>(s.mapSize) << 32 ^ static_cast<std::uint64_t>(std::lround(radius * 64.0f));
    // Multiplying before each mix makes the order of the components count, and the mask keeps a
    // negative component from spilling into the upper bits.
    for (float v : {dir.x, dir.y, dir.z}) mapKey = mapKey * 1000003u ^ static_cast<std::uint64_t>(std::lround(v * 65536.0f) & 0xffffffff);
    s.redrawStill = still.EndFrame(mapKey);
    // What lies wholly outside the map is lit everywhere: it skips the shadow lookups.
    for (CameraPass& pass : f.cameras) {
        // This may only switch lookups off; a renderer that opted out of receiving shadows stays
        // out.
        for (DrawItem& item : pass.opaque) item.receiveShadows = item.receiveShadows && BoxInFrustum(planes, item.renderer->worldBounds());
    }
}
// Depth and Nothing keep earlier colour, and a rect such as x 0.5, width 0.5 leaves part of the
// screen, so neither hides the cameras before it.
bool ClearsWholeScreen(const Camera& cam) {
    const ViewportRect& r = cam.rect;
    const bool clears = cam.clearFlags == CameraClearFlags::Skybox || cam.clearFlags == CameraClearFlags::SolidColor;
    return clears && r.x <= 0.0f && r.y <= 0.0f && r.x + r.width >= 1.0f && r.y + r.height >= 1.0f;
}
}  // namespace

void BuildFrame(FrameDesc& f, StillCasters& still) {
    // Emptied rather than replaced, so the vectors keep their storage from frame to frame. The
    // shadow pass goes back to its defaults and is filled in only if PlanShadows runs.
    f.cameras.clear();
    f.bonePalettes.clear();
    f.particles.clear();
    f.shadow = ShadowPass{};

    const QualityLevel& q = QualitySettings::current();
    f.qualityLevel = QualitySettings::GetQualityLevel();
    f.antiAliasing = q.antiAliasing;
    f.width = Screen::width();
    f.height = Screen::height();
    // At least one pixel, since a render target cannot be empty; 1280 at a scale of 0.75 gives
    // 960.
    f.sceneWidth = std::max(1, static_cast<int>(std::lround(f.width * q.resolutionScale)));
    f.sceneHeight = std::max(1, static_cast<int>(std::lround(f.height * q.resolutionScale)));

    const Light* sun = Light::sun();
    f.hasSun = sun != nullptr;
    // Without a sun the direction still has unit length and the colour is black, so it adds no
    // light.
    f.sunDirection = sun ? sun->transform()->forward() : glm::vec3(0, -1, 0);
    f.sunColor = sun ? sun->color * sun->intensity : glm::vec3(0.0f);
    f.ambient = RenderSettings::ambientLight;
    f.fog = RenderSettings::fog;
    f.vertexFog = q.vertexFog;
    f.fogMode = RenderSettings::fogMode;
    f.fogColor = RenderSettings::fogColor;
    f.fogStart = RenderSettings::fogStartDistance;
    f.fogEnd = RenderSettings::fogEndDistance;
    f.fogDensity = RenderSettings::fogDensity;
    const Material* sky = RenderSettings::skybox.get();
    f.sky = sky && sky->shader == ShaderKind::Sky ? sky : nullptr;

    Builder builder(f);
    // Blobs stand in for real shadows when the quality level has no shadow map; PlanShadows needs
    // a size above 0, so a frame never has both.
    bool blobs = sun && sun->shadows != LightShadows::None && q.shadowMapSize == 0;
    // Taken from the rounded scene size rather than resolutionScale, so viewports fit the target
    // exactly.
    glm::vec2 scale(static_cast<float>(f.sceneWidth) / static_cast<float>(f.width),
                    static_cast<float>(f.sceneHeight) / static_cast<float>(f.height));
    // A camera drawn before one that clears the whole screen leaves nothing on it (a bullet
    // camera over the main view): it is left out.
    const std::vector<Camera*> all = Camera::allCameras();
    size_t first = 0;
    for (size_t i = 0; i < all.size(); ++i) {
        // The last match wins: with a Skybox, a Depth and then a SolidColor camera, all full
        // screen, only the third is drawn. With no match, `first` stays 0 and all are drawn.
        if (ClearsWholeScreen(*all[i])) first = i;
    }
    const Camera* shadowCamera = nullptr;
    bool mainDrawn = false;
    for (size_t i = first; i < all.size(); ++i) {
        const Camera* cam = all[i];
        mainDrawn = mainDrawn || cam == Camera::main();
        CameraPass pass;
        pass.camera = cam;
        pass.view = cam->worldToCameraMatrix();
        pass.projection = cam->projectionMatrix();
        pass.position = cam->transform()->position();
        glm::vec4 r = cam->pixelRect();
        // From screen pixels to scene pixels: at a scale of 0.75 an x of 640 becomes 480. Width
        // and height stay at least 1, so a tiny rect never gives an empty viewport.
        pass.viewport = glm::ivec4(std::lround(r.x * scale.x), std::lround(r.y * scale.y), std::max(1l, std::lround(r.z * scale.x)),
                                   std::max(1l, std::lround(r.w * scale.y)));
        pass.clearFlags = cam->clearFlags;
        pass.backgroundColor = cam->backgroundColor;
        pass.drawSky = cam->clearFlags == CameraClearFlags::Skybox && f.sky;
        CullInto(pass, *cam, q, builder, blobs);
        f.cameras.push_back(std::move(pass));
        // The fallback for shadows is the first drawn camera that clears colour, so an overlaid
        // Depth camera is not chosen.
        if (!shadowCamera && (cam->clearFlags == CameraClearFlags::Skybox || cam->clearFlags == CameraClearFlags::SolidColor)) shadowCamera = cam;
    }
    // The main camera takes over only if it is among those drawn; otherwise shadows would be
    // planned round a view nobody sees.
    if (mainDrawn) shadowCamera = Camera::main();
    if (sun && shadowCamera && sun->shadows != LightShadows::None && q.shadowMapSize > 0) PlanShadows(f, *shadowCamera, *sun, q, builder, still);
}

}  // namespace engine::detail
