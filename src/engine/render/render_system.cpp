/*
 * Connects the engine's loop to the drawing backend. The constructor registers with the Engine,
 * which must exist by then; each frame the particles are stepped first, then Render builds the
 * frame, adds the overlay and passes it on.
 */
#include "engine/render/render_system.h"

#include <algorithm>
#include <cassert>
#include <vector>

#include "engine/core/time.h"
#include "engine/platform/system_info.h"
#include "engine/render/detail/frame_builder.h"
#include "engine/render/detail/registry.h"
#include "engine/render/detail/render_backend.h"
#include "engine/render/mesh.h"
#include "engine/render/detail/still_casters.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"

namespace engine {

RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> backend)
    : backend_(std::move(backend)), stillCasters_(std::make_unique<detail::StillCasters>()) {
    assert(!instance && "A RenderSystem exists already; make one per engine.");
    assert(backend_ && "RenderSystem needs a backend (CreateNullBackend when headless).");
    assert(Engine::instance && "Create the engine::Engine before its RenderSystem.");
    instance = this;
    SystemInfo::ReportDriverGraphicsMemory(backend_->graphicsMemoryMB());
    Engine::instance->AddSystem(this);
}

RenderSystem::~RenderSystem() {
    // The Engine may already be gone, in which case there is nothing to leave.
    if (Engine::instance) Engine::instance->RemoveSystem(this);
    instance = nullptr;
}

bool RenderSystem::ReadPixels(Bitmap& out) { return backend_->ReadPixels(out); }
const char* RenderSystem::backendName() const { return backend_->name(); }

void RenderSystem::Upload(const Mesh& mesh) {
    const Mesh* one = &mesh;
    Upload(std::span(&one, 1));
}

void RenderSystem::Upload(std::span<const Mesh* const> meshes) {
    // A call from a thread other than thread_ is dropped silently, not queued.
    if (std::this_thread::get_id() != thread_) return;
    std::vector<const Mesh*> wanted;
    wanted.reserve(meshes.size());
    for (const Mesh* mesh : meshes) {
        // Null, invalid and empty meshes are skipped, and a repeated mesh is passed on once.
        if (mesh && mesh->valid() && mesh->triangleCount() > 0 && std::find(wanted.begin(), wanted.end(), mesh) == wanted.end())
            wanted.push_back(mesh);
    }
    if (!wanted.empty()) backend_->Upload(wanted);
}

void RenderSystem::AfterLateUpdate() {
    // Loops over a copy, so a change to the registry's list during a step cannot invalidate the
    // iteration.
    std::vector<ParticleSystem*> live = detail::Registry().particles.items;
    for (ParticleSystem* ps : live) ps->Simulate(Time::deltaTime);
}

void RenderSystem::Render() {
    detail::BuildFrame(frame_, *stillCasters_);
    // The frame takes the triangles gathered so far, and overlay_ gets the frame's previous lists,
    // which must be cleared or they would be drawn again.
    std::swap(frame_.overlay, overlay_);
    overlay_.Clear();
    backend_->DrawFrame(frame_);
}

void RenderSystem::SceneUnloading() { RenderSettings::Reset(); }

}  // namespace engine
