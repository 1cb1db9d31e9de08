// One camera's drawing into the scene target (see gl_backend.h for the order).
#include <cmath>

#include "engine/render/detail/gl_backend.h"
#include "engine/render/renderer.h"

namespace engine::detail {
namespace {
// These numbers are both MeshVariant::fog, compiled into the mesh programs, and the uFogMode
// uniform set by SetFog, so the two must stay in step.
int FogModeCode(const FrameDesc& f) {
    if (!f.fog) return 0;
    switch (f.fogMode) {
    case FogMode::Linear: return 1;
    case FogMode::Exponential: return 2;
    case FogMode::ExponentialSquared: return 3;
    }
    return 0;
}

// Kinds without a case, AlphaBlended among them, share 1; their transparency comes from SetBlend,
// not from the program. DrawMesh turns on shadows, normal maps and highlights for code 0 alone.
int ShadingCode(ShaderKind kind) {
    switch (kind) {
    case ShaderKind::Lit: return 0;
    case ShaderKind::XRay: return 2;
    case ShaderKind::Additive: return 3;
    default: return 1;
    }
}

void SetBlend(ShaderKind kind) {
    if (kind == ShaderKind::Additive) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE);
    } else if (kind == ShaderKind::XRay || kind == ShaderKind::AlphaBlended) {
        glEnable(GL_BLEND);
        // Alpha has its own factors so that blending does not lower the target's coverage: 0.5
        // over 1 stays 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.5 * 0.5 + 1 * 0.5
        // = 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
}

template <class Program>
void SetFog(Program& p, const FrameDesc& f, const CameraPass& pass) {
    p.Set("uCameraPos", pass.position);
    p.Set("uFogMode", FogModeCode(f));
    p.Set("uFogColor", f.fogColor);
    p.Set("uFogParams", glm::vec3(f.fogStart, f.fogEnd, f.fogDensity));
}
}  // namespace

void GlBackend::DrawCamera(const FrameDesc& frame, const CameraPass& pass) {
    const glm::ivec4& vp = pass.viewport;
    glViewport(vp.x, vp.y, vp.z, vp.w);
    glScissor(vp.x, vp.y, vp.z, vp.w);
    // glClear ignores the viewport but obeys the scissor; without it a camera that covers part of
    // the target would wipe the rest.
    glEnable(GL_SCISSOR_TEST);
    // glClear leaves depth alone while the depth mask is off, so the mask must be on first.
    glDepthMask(GL_TRUE);
    switch (pass.clearFlags) {
    case CameraClearFlags::Skybox:
    case CameraClearFlags::SolidColor:
        // A skybox camera clears to its colour as well, which is what shows when drawSky is off or
        // the sky program does not build.
        glClearColor(pass.backgroundColor.r, pass.backgroundColor.g, pass.backgroundColor.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
    case CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
    case CameraClearFlags::Nothing: break;
    }
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    // The shadow map stays on unit 1 for the whole pass, where uShadowMap points; materials use
    // units 0 and 3.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, sampledShadow_);
    BeginMeshPass(pass.projection * pass.view);
    std::size_t sent = 0;  // since the last hand-over (see hand_over.h)
    for (const DrawItem& item : pass.opaque) {
        sent += DrawMesh(frame, &pass, item);
        // Zero turns the flushes off. With a limit of 1000 and meshes of 600 triangles, the flush
        // comes after the second (1200), and the count restarts at 0 without carrying the extra
        // 200.
        if (handOverTriangles_ > 0 && sent >= handOverTriangles_) {
            glFlush();
            sent = 0;
        }
    }
    // The sky after the opaque scene, at the far plane's depth: only the pixels it shows are shaded.
    if (pass.drawSky) DrawSky(frame, pass);

    DrawSprites(frame, pass);  // blobs and decals (on the opaque surfaces), then later particles

    // See-through meshes and particles test depth but do not write it, so a near one does not cut
    // out a farther one drawn after it.
    glDepthMask(GL_FALSE);
    // passNumber_ stays the same, so programs filled during the opaque draws are bound again
    // without their pass uniforms being resent.
    meshProgram_ = nullptr;  // the sky and sprites took the program
    for (const DrawItem& item : pass.transparent) {
        SetBlend(item.material->shader);
        DrawMesh(frame, &pass, item);
    }

    if (!pass.particles.empty() && UseSpriteProgram(frame, pass)) {
        sprites_.clear();
        // The first two columns of the inverse view matrix are the camera's right and up axes in
        // world space.
        glm::mat4 camToWorld = glm::inverse(pass.view);
        glm::vec3 right(camToWorld[0]), up(camToWorld[1]);
        // One (first vertex, count) pair per particle draw: a single upload serves them all, yet
        // each keeps its own blending and texture. Draws of 12 and 18 vertices give (0, 12) and
        // (12, 18); one that adds nothing keeps a pair with count 0, so the indices still match
        // pass.particles.
        std::vector<std::pair<size_t, size_t>> ranges;
        for (const ParticleDraw& draw : pass.particles) {
            size_t first = sprites_.size();
            AppendParticles(frame, draw, passPlanes_, pass.position, right, up, sprites_);
            ranges.emplace_back(first, sprites_.size() - first);
        }
        StreamSprites(sprites_);
        for (size_t i = 0; i < pass.particles.size(); ++i) {
            const Material* m = pass.particles[i].material;
            bool additive = m && m->shader == ShaderKind::Additive;
            SetBlend(additive ? ShaderKind::Additive : ShaderKind::AlphaBlended);
            sprite_.Set("uAdditive", additive ? 1 : 0);
            sprite_.Set("uSoftSpot", m && m->mainTexture ? 0 : 1);
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, textures_->Get(m ? m->mainTexture : TextureHandle{}));
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(ranges[i].first), static_cast<GLsizei>(ranges[i].second));
        }
    }
    glDepthMask(GL_TRUE);
    DrawEffects(pass);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
}

// The new pass number makes the uniforms held by each mesh program stale, so UseMeshProgram sends
// them again on first use. The planes also serve the clusters and the particles, so this must run
// before either is drawn.
void GlBackend::BeginMeshPass(const glm::mat4& viewProjection) {
    ++passNumber_;
    meshProgram_ = nullptr;
    passPlanes_ = FrustumPlanes(viewProjection);
}

// Holds what is equal for all draws of a pass; DrawMesh sets the rest per item. The depth-only
// variant needs just the light's matrix.
void GlBackend::SetPassUniforms(const FrameDesc& f, const CameraPass* pass, GlProgram& p) {
    if (!pass) {
        p.Set("uViewProj", f.shadow.lightViewProjection);
        return;
    }
    p.Set("uViewProj", pass->projection * pass->view);
    // Clip space to the map's texture space and depth (0..1), folded in once here.
    const glm::mat4 toTexture(glm::vec4(0.5f, 0, 0, 0), glm::vec4(0, 0.5f, 0, 0), glm::vec4(0, 0, 0.5f, 0), glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
    // Each axis goes from -1..1 to 0..1 by halving and adding 0.5: a clip x of -1 lands at 0, 0.5
    // at 0.75 and 1 at 1.
    p.Set("uShadowMatrix", toTexture * f.shadow.lightViewProjection);
    p.Set("uToSun", -f.sunDirection);
    // A black sun stands for no sun, which spares a separate program variant.
    p.Set("uSunColor", f.hasSun ? f.sunColor : glm::vec3(0.0f));
    p.Set("uAmbient", f.ambient);
    p.Set("uShadowStrength", f.shadow.strength);
    // The size of one map texel in texture coordinates, 1/2048 for a 2048 map; the max avoids
    // dividing by zero while there is no map.
    p.Set("uShadowTexel", 1.0f / static_cast<float>(std::max(shadowSize_, 1)));
    p.Set("uTexture", 0);
    p.Set("uShadowMap", 1);
    p.Set("uNormalMap", 3);
    SetFog(p, f, *pass);
}

// On null the previously used program is still bound and meshProgram_ still names it, so the
// caller has to skip its draw.
GlProgram* GlBackend::UseMeshProgram(const FrameDesc& frame, const CameraPass* pass, const MeshVariant& variant) {
    GlProgram* program = meshPrograms_.Get(variant);
    if (!program) return nullptr;
    if (program != meshProgram_) {
        program->Use();
        meshProgram_ = program;
    }
    // Uniform values live in the program object and survive a switch to another. For draws using
    // programs A, B, A, glUseProgram runs three times, but A gets its pass uniforms once.
    if (program->sharedUniformsPass != passNumber_) {
        SetPassUniforms(frame, pass, *program);
        program->sharedUniformsPass = passNumber_;
    }
    return program;
}

std::size_t GlBackend::DrawMesh(const FrameDesc& frame, const CameraPass* pass, const DrawItem& item) {
    const Material& m = *item.material;
    const GlMesh& gl = meshes_.Get(*item.mesh, frameNumber_);
    MeshVariant variant;
    // Without a pass only this and the skinned switch can be set, so the shadow map needs at most
    // two programs, whatever the materials.
    variant.depthOnly = pass == nullptr;
    variant.skinned = item.paletteOffset >= 0;
    GLuint texture = 0;
    if (pass) {
        texture = textures_->Get(m.mainTexture);
        variant.shading = ShadingCode(m.shader);
        // The cache's white texture would not change the colour, so the variant without a fetch is
        // used.
        variant.textured = texture != textures_->white();
        variant.fog = FogModeCode(frame);
        variant.vertexFog = frame.vertexFog;
        variant.vertexColor = gl.colored;
        if (variant.shading == 0 && frame.shadow.enabled && item.receiveShadows) variant.shadow = frame.shadow.soft ? 2 : 1;
        variant.normalMapped = variant.shading == 0 && m.normalMap && m.normalStrength > 0.0f;
        variant.glossy = variant.shading == 0 && m.specular > 0.0f;
    }
    GlProgram* program = UseMeshProgram(frame, pass, variant);
    if (!program) return 0;
    if (variant.skinned) {
        // bonePalettes is shared by the frame's skinned items; this one owns boneCount matrices
        // from paletteOffset on, and they stand in place of uModel.
        glUniformMatrix4fv(program->Location("uBones"), item.boneCount, GL_FALSE,
                           &frame.bonePalettes[static_cast<size_t>(item.paletteOffset)][0][0]);
    } else {
        program->Set("uModel", item.model);
        // The inverse transpose keeps normals perpendicular under uneven scale: with scale (2, 1,
        // 1) the normal (1, 1, 0) becomes (0.5, 1, 0), where the model matrix would give (2, 1,
        // 0).
        if (pass) program->Set("uNormalMatrix", glm::transpose(glm::inverse(glm::mat3(item.model))));
    }
    if (pass) {
        program->Set("uColor", m.color);
        program->Set("uTexScale", m.textureScale);
        program->Set("uEmission", m.emission);
        program->Set("uRimColor", m.rimColor);
        program->Set("uRimPower", m.rimPower);
        if (variant.glossy) program->Set("uSpecular", glm::vec2(m.specular, m.shininess));
        if (variant.normalMapped) {
            program->Set("uNormalStrength", m.normalStrength);
            glActiveTexture(GL_TEXTURE3);
            glBindTexture(GL_TEXTURE_2D, textures_->Get(m.normalMap));
        }
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
        // Set on each camera draw, since the sky, the sprites and earlier double-sided materials
        // leave culling off.
        if (m.doubleSided) glDisable(GL_CULL_FACE);
        else glEnable(GL_CULL_FACE);
    }
    glBindVertexArray(gl.vao);
    if (!gl.clusters.empty()) return DrawVisibleClusters(gl, item.model) / 3;
    glDrawElements(GL_TRIANGLES, gl.indexCount, gl.indexType, nullptr);
    return static_cast<std::size_t>(gl.indexCount) / 3;
}

// Tests each cluster's box, moved to world space, against the planes from BeginMeshPass and joins
// ranges that follow each other in the index buffer, so fewer ranges are sent.
std::size_t GlBackend::DrawVisibleClusters(const GlMesh& gl, const glm::mat4& model) {
    clusterCounts_.clear();
    clusterOffsets_.clear();
    const std::size_t indexSize = gl.indexType == GL_UNSIGNED_SHORT ? 2 : 4;
    std::uint32_t end = 0;  // where the last range sent ends: a neighbour extends it
    std::size_t indices = 0;
    for (const MeshCluster& c : gl.clusters) {
        if (!BoxInFrustum(passPlanes_, c.bounds.Transformed(model))) continue;
        indices += c.indexCount;
        // Clusters (first 0, count 300), (300, 300) and (900, 150), all in view, become ranges of
        // 600 and 150. The empty check matters for a first cluster at index 0, which equals the
        // initial end with no range to extend.
        if (!clusterCounts_.empty() && c.firstIndex == end) {
            clusterCounts_.back() += static_cast<GLsizei>(c.indexCount);
        } else {
            clusterCounts_.push_back(static_cast<GLsizei>(c.indexCount));
            // GL takes this offset in bytes: index 300 is 600 with 16-bit indices and 1200 with
            // 32-bit ones.
            clusterOffsets_.push_back(reinterpret_cast<const void*>(std::size_t{c.firstIndex} * indexSize));
        }
        end = c.firstIndex + c.indexCount;
    }
    if (clusterCounts_.empty()) return 0;
    glMultiDrawElements(GL_TRIANGLES, clusterCounts_.data(), gl.indexType, clusterOffsets_.data(), static_cast<GLsizei>(clusterCounts_.size()));
    return indices;
}

// Expects frame.sky to be set whenever the pass asks for a sky.
void GlBackend::DrawSky(const FrameDesc& f, const CameraPass& pass) {
    const SkyParams& s = f.sky->sky;
    if (!sky_.Use()) return;
    glEnable(GL_DEPTH_TEST);  // LEQUAL against the cleared depth of 1
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    sky_.Set("uInvViewProj", glm::inverse(pass.projection * pass.view));
    sky_.Set("uCameraPos", pass.position);
    sky_.Set("uZenith", s.zenithColor);
    sky_.Set("uHorizon", s.horizonColor);
    sky_.Set("uGround", s.groundColor);
    sky_.Set("uSunColor", s.sunColor);
    sky_.Set("uToSun", -f.sunDirection);
    // sunSize is in degrees and goes over as a cosine: 60 would be sent as 0.5.
    sky_.Set("uSunCos", std::cos(glm::radians(s.sunSize)));
    sky_.Set("uSunGlow", s.sunGlow);
    sky_.Set("uHorizonBlend", std::max(s.horizonBlend, 0.01f));
    sky_.Set("uHasSun", f.hasSun ? 1.0f : 0.0f);
    sky_.Set("uFogColor", f.fogColor);
    sky_.Set("uFogHaze", f.fog ? 0.65f : 0.0f);
    // The draw reads no vertex attributes, but the core profile still demands a bound vertex
    // array.
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
}

bool GlBackend::UseSpriteProgram(const FrameDesc& frame, const CameraPass& pass) {
    if (!sprite_.Use()) return false;
    sprite_.Set("uViewProj", pass.projection * pass.view);
    sprite_.Set("uTexture", 0);
    SetFog(sprite_, frame, pass);
    glDisable(GL_CULL_FACE);
    return true;
}

// glBufferData replaces the whole store, so the driver can hand out fresh memory instead of
// waiting for draws that still read the old one. The sprite vertex array stays bound for the
// caller's draws.
void GlBackend::StreamSprites(const std::vector<SpriteVertex>& vertices) {
    glBindVertexArray(spriteVao_);
    glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(SpriteVertex)), vertices.data(), GL_STREAM_DRAW);
}

// Blobs and decals share one upload, blobs first, so a single draw covers all blobs and each decal
// is found by its index.
void GlBackend::DrawSprites(const FrameDesc& frame, const CameraPass& pass) {
    if ((pass.blobs.empty() && pass.decals.empty()) || !UseSpriteProgram(frame, pass)) return;
    sprites_.clear();
    for (const BlobShadow& blob : pass.blobs) AppendBlob(blob, sprites_);
    size_t blobVertices = sprites_.size();
    for (const DecalDraw& d : pass.decals) AppendFlatQuad(d.model, d.material->color, sprites_);
    StreamSprites(sprites_);
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Negative offsets pull the quads towards the camera in depth, so they win the depth test
    // against the surface they lie on instead of flickering.
    glPolygonOffset(-1.0f, -2.0f);
    sprite_.Set("uAdditive", 0);
    if (blobVertices) {
        SetBlend(ShaderKind::AlphaBlended);
        sprite_.Set("uSoftSpot", 1);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, textures_->Get({}));
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(blobVertices));
    }
    for (size_t i = 0; i < pass.decals.size(); ++i) {
        const Material& m = *pass.decals[i].material;
        SetBlend(m.shader == ShaderKind::Additive ? ShaderKind::Additive : ShaderKind::AlphaBlended);
        sprite_.Set("uAdditive", m.shader == ShaderKind::Additive ? 1 : 0);
        sprite_.Set("uSoftSpot", m.mainTexture ? 0 : 1);
        glBindTexture(GL_TEXTURE_2D, textures_->Get(m.mainTexture));
        // Counts on AppendFlatQuad adding six vertices per decal: after 12 blob vertices, decal 2
        // starts at 12 + 2 * 6 = 24.
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(blobVertices + i * 6), 6);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Draws one triangle per effect over the viewport, in list order, each blended onto the result of
// those before it.
void GlBackend::DrawEffects(const CameraPass& pass) {
    if (pass.effects.empty() || !effect_.Use()) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    effect_.Set("uBlood", 2);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, BloodTexture());
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(emptyVao_);
    for (const EffectDraw& e : pass.effects) {
        // These factors multiply what is in the target by the effect's output: 0.8 under a tint of
        // 0.5 becomes 0.4.
        if (e.kind == ImageEffectKind::ColorTint) glBlendFunc(GL_DST_COLOR, GL_ZERO);
        else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        effect_.Set("uKind", static_cast<int>(e.kind));
        effect_.Set("uColor", e.color);
        effect_.Set("uStrength", e.strength);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    glEnable(GL_DEPTH_TEST);
}

}  // namespace engine::detail
