// The live drawing components, kept by their OnEnable / OnDisable, in enabling order.
#pragma once

#include <algorithm>
#include <vector>

namespace engine {
class Camera;
class Renderer;
class Light;
class ParticleSystem;
class Decal;
}  // namespace engine

namespace engine::detail {

template <class T>
struct LiveList {
    std::vector<T*> items;
    void Add(T* t) { items.push_back(t); }
    void Remove(T* t) { std::erase(items, t); }
};

struct RenderRegistry {
    LiveList<Camera> cameras;
    LiveList<Renderer> renderers;
    LiveList<Light> lights;
    LiveList<ParticleSystem> particles;
    LiveList<Decal> decals;
};

RenderRegistry& Registry();

}  // namespace engine::detail
