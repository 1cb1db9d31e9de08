/*
 * Draws a FrameDesc with OpenGL and owns the GL objects this takes, so it needs a current context
 * from Init to destruction. DrawFrame goes through shadow map, cameras, copy to the window and
 * overlay, then housekeeping; stages set the state they rely on, because earlier ones leave theirs
 * behind. Render targets are made or resized when a frame asks for them. The shadow map is held
 * twice: one keeps the still casters between frames, the other is a copy of it with the movers
 * drawn on top, and sampledShadow_ names the one that is up to date.
 */
#include "engine/render/detail/gl_backend.h"

#include <SDL.h>
#include <malloc.h>

#include <cstring>
#include <string>

#include "engine/core/log.h"
#include "engine/render/backends.h"
#include "engine/render/detail/gl_shaders.h"
#include "engine/render/detail/hand_over.h"
#include "engine/render/detail/texture_levels.h"

namespace engine {
namespace detail {
namespace {
constexpr std::uint64_t kMeshIdleFrames = 600;
constexpr int kCompilerIdleFrames = 60;

// Core profiles dropped the single extension string, so the names are read one at a time.
// Comparing whole names also avoids matching one that merely begins the same way.
bool HasExtension(const char* name) {
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const char* ext = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        if (ext && std::strcmp(ext, name) == 0) return true;
    }
    return false;
}
}  // namespace

GlBackend::~GlBackend() {
    // The context must still be current here. The glDelete calls ignore the name 0, so objects
    // that were never made need no test.
    delete textures_;
    GLuint vaos[] = {emptyVao_, spriteVao_, overlayVao_};
    glDeleteVertexArrays(3, vaos);
    GLuint buffers[] = {spriteVbo_, overlayVbo_, overlayEbo_};
    glDeleteBuffers(3, buffers);
    FreeSceneTarget();
    for (DepthTarget* t : {&stillShadow_, &shadow_}) {
        glDeleteFramebuffers(1, &t->fbo);
        glDeleteTextures(1, &t->map);
    }
    glDeleteTextures(1, &bloodTexture_);
}

// Must succeed before the first DrawFrame. It makes what lasts for the backend's whole life; the
// scene target and the movers' shadow map wait until a frame needs them.
bool GlBackend::Init() {
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    // Compares versions as two digits, so 3.3 is 33 and 4.1 is 41.
    if (major * 10 + minor < 33) {
        Debug::LogError("OpenGL " + std::to_string(major) + "." + std::to_string(minor) + " found; 3.3 is needed");
        return false;
    }
    // Programs are built when first drawn with (tests build each); the overlay, which every page
    // draws, at once, and then the compiler is let go (see ReleaseIdleCompiler).
    canReleaseCompiler_ = major * 10 + minor >= 41 || HasExtension("GL_ARB_ES2_compatibility");
    overlay_.Ready();
    ReleaseIdleCompiler(true);
    textures_ = new GlTextureCache();
    glGenVertexArrays(1, &emptyVao_);

    glGenVertexArrays(1, &spriteVao_);
    glGenBuffers(1, &spriteVbo_);
    // The vertex array records, for each attribute, the buffer bound at the moment of
    // glVertexAttribPointer; the vertex array and then the buffer must therefore be bound before
    // the calls below.
    glBindVertexArray(spriteVao_);
    glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
    for (GLuint i = 0; i < 3; ++i) glEnableVertexAttribArray(i);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), reinterpret_cast<void*>(offsetof(SpriteVertex, position)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), reinterpret_cast<void*>(offsetof(SpriteVertex, uv)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), reinterpret_cast<void*>(offsetof(SpriteVertex, color)));

    glGenVertexArrays(1, &overlayVao_);
    glGenBuffers(1, &overlayVbo_);
    glGenBuffers(1, &overlayEbo_);
    glBindVertexArray(overlayVao_);
    glBindBuffer(GL_ARRAY_BUFFER, overlayVbo_);
    // The index buffer binding is itself part of the vertex array, so it is made while overlayVao_
    // is bound; DrawOverlay then gets it back by binding the array alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, overlayEbo_);
    for (GLuint i = 0; i < 3; ++i) glEnableVertexAttribArray(i);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(OverlayVertex), reinterpret_cast<void*>(offsetof(OverlayVertex, position)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(OverlayVertex), reinterpret_cast<void*>(offsetof(OverlayVertex, uv)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(OverlayVertex), reinterpret_cast<void*>(offsetof(OverlayVertex, color)));
    // Unbound so that a later index buffer binding does not end up in the overlay's array.
    glBindVertexArray(0);
    // Meshes without colours read this as their vertex colour.
    glVertexAttrib4f(2, 1.0f, 1.0f, 1.0f, 1.0f);

    const int rasterThreads = RasterThreads();
    handOverTriangles_ = HandOverTriangles(rasterThreads);
    // A one-texel map gives the scene's shadow sampler a depth texture of the right kind before
    // any shadow has been drawn; DrawShadowMap resizes it later.
    EnsureDepthTarget(stillShadow_, 1);
    sampledShadow_ = stillShadow_.map;
    QueryMemory();
    Debug::Log(std::string("OpenGL: ") + reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", " +
               reinterpret_cast<const char*>(glGetString(GL_VERSION)) + "; opaque draws handed over every " +
               std::to_string(handOverTriangles_) + " triangles (" + std::to_string(rasterThreads) + " raster threads)");
    return true;
}

// Mesa builds its GLSL built-in function library (about 7 MB) for a context's first compile or
// link and keeps it until glReleaseShaderCompiler. Released after a second of frames that built
// no program (a level's variants come in its first frames; rebuilding the library costs a few ms).
void GlBackend::ReleaseIdleCompiler(bool now) {
    // The build counter is compared with the last value seen, so a program built anywhere since
    // the previous call restarts the wait.
    const std::uint64_t built = GlProgram::Builds();
    if (built != buildsSeen_) {
        buildsSeen_ = built;
        framesSinceBuild_ = 0;
        compilerHeld_ = true;
    }
    // The counter moves only while a compiler is held and can be released: calls 1 to 59 after a
    // build return here and the 60th goes on. `now` skips the wait. Contexts with neither GL 4.1
    // nor the ES2 compatibility extension stop here every time, as they need not offer the release
    // call.
    if (!compilerHeld_ || !canReleaseCompiler_ || (!now && ++framesSinceBuild_ < kCompilerIdleFrames)) return;
    glReleaseShaderCompiler();
    malloc_trim(0);  // its thousands of small blocks leave holes in the heap
    compilerHeld_ = false;
}

GLuint GlBackend::BloodTexture() {
    // Made on first use and kept until the destructor, so only a scene that asks for it pays for
    // it.
    if (bloodTexture_) return bloodTexture_;
    std::vector<unsigned char> blood = MakeBloodSplatter(512, 7u);
    glGenTextures(1, &bloodTexture_);
    glBindTexture(GL_TEXTURE_2D, bloodTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 512, 512, 0, GL_RGBA, GL_UNSIGNED_BYTE, blood.data());
    // The texture has a single level and GL's default minifying filter expects mipmaps; without
    // this line the texture would be incomplete and could not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return bloodTexture_;
}

void GlBackend::QueryMemory() {
    // A software rasterizer (Mesa's llvmpipe, softpipe, swrast) reports the system's RAM as its
    // video memory; it has no graphics memory of its own, so it reports none.
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString may return null, and building a string from null is undefined.
    const std::string name = renderer ? renderer : "";
    for (const char* software : {"llvmpipe", "softpipe", "swrast"}) {
        if (name.find(software) != std::string::npos) return;
    }
    if (HasExtension("GL_NVX_gpu_memory_info")) {
        GLint kb = 0;
        glGetIntegerv(0x9048 /* GPU_MEMORY_INFO_TOTAL_AVAILABLE_MEMORY_NVX */, &kb);
        // Kilobytes to megabytes: 8388608 becomes 8192. When the extension is there the Mesa query
        // below is not tried, even if this one gave nothing.
        if (kb > 0) memoryMB_ = kb / 1024;
        return;
    }
    using QueryFn = int (*)(int attribute, unsigned int* value);
    // Looked up at run time because only Mesa's GLX offers it; elsewhere the pointer may be null,
    // and memoryMB_ then keeps its value.
    auto query = reinterpret_cast<QueryFn>(SDL_GL_GetProcAddress("glXQueryCurrentRendererIntegerMESA"));
    unsigned int mb = 0;
    if (query && query(0x8187 /* GLX_RENDERER_VIDEO_MEMORY_MESA */, &mb) && mb > 0) memoryMB_ = static_cast<int>(mb);
}

// [SECTION] targets

void GlBackend::EnsureSceneTarget(int width, int height) {
    // Cheap to call each frame: it does nothing while the size holds. On a change the same names
    // get new storage, whose contents are undefined until cleared.
    if (sceneFbo_ && width == sceneWidth_ && height == sceneHeight_) return;
    if (!sceneFbo_) {
        glGenFramebuffers(1, &sceneFbo_);
        glGenTextures(1, &sceneColor_);
        glGenRenderbuffers(1, &sceneDepth_);
    }
    sceneWidth_ = width;
    sceneHeight_ = height;
    glBindTexture(GL_TEXTURE_2D, sceneColor_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Linear because Present may stretch the image and the smoothing pass samples it; like the
    // other single-level textures here, it also must not ask for mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColor_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) Debug::LogError("GL: the scene target is incomplete");
}

void GlBackend::FreeSceneTarget() {
    if (!sceneFbo_) return;
    glDeleteFramebuffers(1, &sceneFbo_);
    glDeleteTextures(1, &sceneColor_);
    glDeleteRenderbuffers(1, &sceneDepth_);
    // Zeroed names make EnsureSceneTarget generate new ones; the early return above makes a second
    // call harmless.
    sceneFbo_ = sceneColor_ = sceneDepth_ = 0;
    sceneWidth_ = sceneHeight_ = 0;
}

void GlBackend::EnsureDepthTarget(DepthTarget& target, int size) {
    if (target.fbo && size == target.size) return;
    if (!target.fbo) {
        glGenFramebuffers(1, &target.fbo);
        glGenTextures(1, &target.map);
    }
    target.size = size;
    glBindTexture(GL_TEXTURE_2D, target.map);
    // 16 bits: the lookup's bias is over twenty steps of it, and the map takes half the memory.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Lookups return the result of a comparison instead of a depth: with LEQUAL a point passes
    // when it is no farther from the light than the stored caster. Linear filtering then blends
    // neighbouring results and softens the edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, target.map, 0);
    GLenum none = GL_NONE;
    // There is no colour attachment; unless drawing and reading colour are both turned off, GL 3.3
    // treats the framebuffer as incomplete.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    // New storage holds nothing useful, so the matching flag is dropped: the still map will be
    // drawn again, or the movers' map copied in full. This function also leaves its framebuffer
    // bound, so callers bind their own afterwards.
    if (&target == &stillShadow_) stillShadowDrawn_ = false;
    else shadowCopied_ = false;
}

// [SECTION] frame

void GlBackend::DrawFrame(const FrameDesc& frame) {
    ++frameNumber_;
    width_ = frame.width;
    height_ = frame.height;
    // At the window's own size without FXAA the scene is drawn straight into the window: no
    // target to fill and copy out, and none kept (7 MB at 1280x720) from a start at another
    // quality; it is made again should the quality or the size ask for it. A frame without a
    // camera (pages only) has no scene to smooth.
    const bool direct =
        frame.cameras.empty() || (!frame.antiAliasing && frame.sceneWidth == frame.width && frame.sceneHeight == frame.height);
    if (direct) FreeSceneTarget();
    else EnsureSceneTarget(frame.sceneWidth, frame.sceneHeight);
    glFrontFace(GL_CW);  // left-handed axes: front faces wind clockwise on screen
    glCullFace(GL_BACK);
    glDepthFunc(GL_LEQUAL);

    // Comes before the scene is bound, because it changes framebuffer and viewport and the cameras
    // read its result.
    if (frame.shadow.enabled) DrawShadowMap(frame);

    glBindFramebuffer(GL_FRAMEBUFFER, direct ? 0 : sceneFbo_);
    // glClear obeys the scissor box and the depth mask, so both are reset first; a leftover
    // scissor would clear only part of the target.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, frame.sceneWidth, frame.sceneHeight);
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (const CameraPass& pass : frame.cameras) DrawCamera(frame, pass);

    // The overlay follows Present so that it is drawn at full window resolution and is neither
    // scaled nor smoothed with the scene.
    if (!direct) Present(frame);
    DrawOverlay(frame);

    meshes_.ReleaseStaging();
    ReleaseIdleCompiler(false);
    // Trimming runs every 300th frame, so its cost is not paid on each one and something idle can
    // outlast its limit by up to that many frames.
    if (frameNumber_ % 300 == 0) {
        meshes_.Trim(frameNumber_, kMeshIdleFrames);
        textures_->Trim();
    }
}

void GlBackend::DrawShadowMap(const FrameDesc& frame) {
    const ShadowPass& s = frame.shadow;
    shadowSize_ = s.mapSize;
    glViewport(0, 0, s.mapSize, s.mapSize);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Has to precede the test below, since a change of size clears stillShadowDrawn_.
    EnsureDepthTarget(stillShadow_, s.mapSize);
    if (s.redrawStill || !stillShadowDrawn_) {
        glBindFramebuffer(GL_FRAMEBUFFER, stillShadow_.fbo);
        glClear(GL_DEPTH_BUFFER_BIT);
        DrawCasters(frame, s.stillCasters);
        stillShadowDrawn_ = true;
        // The copy in shadow_ was taken from the old map, so the next one must cover everything.
        shadowCopied_ = false;
    }
    sampledShadow_ = stillShadow_.map;
    // With no movers the scene reads the kept map directly. shadow_ is left as it was, and
    // shadowMoved_ still tells where its last movers are, so they are wiped once something moves
    // again.
    if (s.casters.empty()) return;
    // The movers over a copy of the kept map (a plain memory copy on a software renderer): the
    // whole map after the kept one was drawn, else only where movers were or are now.
    EnsureDepthTarget(shadow_, s.mapSize);
    if (!shadowCopied_) shadowMoved_ = {0, 0, s.mapSize, s.mapSize};
    const glm::ivec4& now = s.castersTexels;
    // The area to restore joins where movers were drawn last with where they are now: texels
    // 100..140 before and 130..170 now give 100..170. The old part removes their former shadows,
    // the new part gives them fresh still depths to draw over.
    glm::ivec4 copy = shadowMoved_;
    // An empty old area is replaced instead of joined, since its corner at 0, 0 would stretch the
    // copy across the map.
    if (copy.z <= copy.x || copy.w <= copy.y) copy = now;
    else copy = {std::min(copy.x, now.x), std::min(copy.y, now.y), std::max(copy.z, now.z), std::max(copy.w, now.w)};
    // A depth blit needs the same depth format on both sides and nearest filtering;
    // EnsureDepthTarget gives both maps the same format and size.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, stillShadow_.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, shadow_.fbo);
    if (copy.z > copy.x && copy.w > copy.y)
        glBlitFramebuffer(copy.x, copy.y, copy.z, copy.w, copy.x, copy.y, copy.z, copy.w, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    shadowCopied_ = true;
    // Remembered as the area to restore next time, since these movers are about to be drawn there.
    shadowMoved_ = now;
    glBindFramebuffer(GL_FRAMEBUFFER, shadow_.fbo);
    DrawCasters(frame, s.casters);
    sampledShadow_ = shadow_.map;
}

void GlBackend::DrawCasters(const FrameDesc& frame, const std::vector<DrawItem>& casters) {
    if (casters.empty()) return;
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes stored depths away from the light, by a part that grows with the slope and a constant
    // part, so that lit surfaces do not shadow themselves through rounding.
    glPolygonOffset(1.5f, 2.0f);
    glDisable(GL_CULL_FACE);  // thin and open meshes must still cast
    BeginMeshPass(frame.shadow.lightViewProjection);
    // No camera pass is given: casters are seen from the light, through the matrix set just above.
    for (const DrawItem& item : casters) DrawMesh(frame, nullptr, item);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlBackend::Present(const FrameDesc& frame) {
    // Blits obey the scissor box too, so a leftover one would cut the picture.
    glDisable(GL_SCISSOR_TEST);
    if (!frame.antiAliasing) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // Stretches the scene over the whole window; linear filtering smooths the change of size.
        glBlitFramebuffer(0, 0, sceneWidth_, sceneHeight_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                          sceneWidth_ == width_ && sceneHeight_ == height_ ? GL_NEAREST : GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width_, height_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    if (!antiAlias_.Use()) return;
    antiAlias_.Set("uScene", 0);
    // The size of one scene texel in texture coordinates: 1/1280 and 1/720 for a 1280x720 scene.
    antiAlias_.Set("uTexel", glm::vec2(1.0f / static_cast<float>(sceneWidth_), 1.0f / static_cast<float>(sceneHeight_)));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sceneColor_);
    // The core profile refuses to draw without a vertex array, even when no attribute is read, so
    // one with nothing enabled is bound.
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void GlBackend::DrawOverlay(const FrameDesc& frame) {
    const OverlayDrawList& list = frame.overlay;
    if (list.empty() || !overlay_.Use()) return;
    glViewport(0, 0, width_, height_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 gives 0.75, where the
    // colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    overlay_.Set("uScreen", glm::vec2(static_cast<float>(width_), static_cast<float>(height_)));
    overlay_.Set("uTexture", 0);
    glBindVertexArray(overlayVao_);
    glBindBuffer(GL_ARRAY_BUFFER, overlayVbo_);
    // All vertices and indices go up once and each command draws its own range of them. Passing
    // the data to glBufferData afresh lets the driver hand out new storage instead of waiting for
    // the last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices().size() * sizeof(OverlayVertex)), list.vertices().data(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices().size() * sizeof(std::uint32_t)), list.indices().data(),
                 GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    for (const OverlayCommand& cmd : list.commands()) {
        if (cmd.scissor) {
            glEnable(GL_SCISSOR_TEST);
            // GL rejects a negative width or height and would keep the previous box; clamping to 0
            // draws nothing, as an empty clip should.
            glScissor(cmd.scissor->x, cmd.scissor->y, std::max(cmd.scissor->width, 0), std::max(cmd.scissor->height, 0));
        } else {
            // The scissor stays on from one command to the next, so an unclipped command has to
            // turn it off.
            glDisable(GL_SCISSOR_TEST);
        }
        const glm::ivec2 size = Textures::Size(cmd.texture);
        // Looks only at the triangles of this command to find the finest texture level they
        // sample, which the cache is then asked for. A texture without a size gets level 0.
        const int finest = size.x > 0 ? FinestSampledLevel(list.vertices(), std::span(list.indices()).subspan(cmd.firstIndex, cmd.indexCount), size) : 0;
        glBindTexture(GL_TEXTURE_2D, textures_->Get(cmd.texture, finest));
        // With a buffer bound the last argument is an offset in bytes: a first index of 6 starts
        // at byte 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<size_t>(cmd.firstIndex) * sizeof(std::uint32_t)));
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

bool GlBackend::ReadPixels(Bitmap& out) {
    // Fails without touching `out` while there is no drawn size to read.
    if (width_ <= 0 || height_ <= 0) return false;
    out.width = width_;
    out.height = height_;
    out.rgba.resize(static_cast<size_t>(width_) * height_ * 4);
    std::vector<std::uint8_t> rows(out.rgba.size());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // Reads the back buffer, whose contents are undefined after a swap, so the call belongs
    // between DrawFrame and the swap.
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    size_t stride = static_cast<size_t>(width_) * 4;
    for (int y = 0; y < height_; ++y) {  // GL's rows start at the bottom
        // Turns the rows over: in a picture 720 high, row 0 comes from GL's row 719.
        std::memcpy(&out.rgba[static_cast<size_t>(y) * stride], &rows[static_cast<size_t>(height_ - 1 - y) * stride], stride);
    }
    for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;  // the window has no meaningful alpha
    return true;
}

}  // namespace detail

std::unique_ptr<RenderBackend> CreateGLBackend() {
    auto backend = std::make_unique<detail::GlBackend>();
    // A context older than 3.3 yields null, after Init has logged why; the half-made backend is
    // destroyed on return, so the context has to outlive this call.
    if (!backend->Init()) return nullptr;
    return backend;
}

}  // namespace engine
