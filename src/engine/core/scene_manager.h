// Scenes built by code, registered by name and build index, and object templates built by code,
// registered by name.
//
// A scene's `build` creates its objects; they wake (Awake, OnEnable) once all of them exist.
// `preload` steps prepare content without creating objects (mesh generation, caches); an
// asynchronous load runs one step per frame and reports progress 0..0.9 meanwhile, then 1 when
// the scene has been switched.
#pragma once

#include <chrono>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;
class Transform;

struct SceneDef {
    std::string name;
    int buildIndex = -1;
    std::function<void()> build;
    std::vector<std::function<void()>> preload;
};

struct Scene {
    std::string name;
    int buildIndex = -1;
    bool IsValid() const { return buildIndex >= 0; }
};

struct AsyncOperation {
    float progress = 0.0f;              // 0..0.9 while loading, 1 when done
    bool isDone = false;
    bool allowSceneActivation = true;  // false holds the switch at 0.9
};

using TemplateBuilder = std::function<GameObject*()>;

class SceneRegistry {
public:
    void Register(SceneDef def);
    const SceneDef* Find(std::string_view name) const;
    const SceneDef* Find(int buildIndex) const;

    Scene active() const { return active_; }
    void Request(const SceneDef& def, std::shared_ptr<AsyncOperation> async);
    // Applies a requested load; called by the engine at the end of a frame. A finished load is a
    // trace line with the time its steps took ("scene 'NAME' built in N ms") and the time since
    // it was asked for.
    void ApplyPending();
    bool hasPending() const { return pending_ != nullptr; }
    // When the last load was asked for.
    std::chrono::steady_clock::time_point lastRequest() const { return requested_; }
    // Scene switches so far, and when the last switch's load was asked for.
    unsigned switches() const { return switches_; }
    std::chrono::steady_clock::time_point lastSwitchRequest() const { return switchRequested_; }

    void RegisterTemplate(std::string name, TemplateBuilder builder);
    const TemplateBuilder* FindTemplate(std::string_view name) const;

    std::vector<std::function<void(const Scene&)>> sceneLoaded;

private:
    void Switch(const SceneDef& def);

    std::vector<SceneDef> scenes_;
    std::vector<std::pair<std::string, TemplateBuilder>> templates_;
    Scene active_;
    const SceneDef* pending_ = nullptr;
    std::shared_ptr<AsyncOperation> async_;
    size_t preloadDone_ = 0;
    std::chrono::steady_clock::time_point requested_, switchRequested_;
    unsigned switches_ = 0;
    std::chrono::steady_clock::duration building_{};  // the preload steps' and the build's time
};

namespace SceneManager {
void RegisterScene(SceneDef def);
// Switches at the end of the current frame. Unknown scenes are an error line and change nothing.
void LoadScene(std::string_view name);
void LoadScene(int buildIndex);
// Null (and an error line) for an unknown scene.
std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
Scene GetActiveScene();
// Runs `fn(scene)` after every scene switch, once the scene's objects are awake.
void AddSceneLoadedListener(std::function<void(const Scene&)> fn);
}  // namespace SceneManager

// [SECTION] object templates
void RegisterTemplate(std::string name, TemplateBuilder builder);
bool HasTemplate(std::string_view name);
// Builds the template at a world pose, under an optional parent. Null (and an error line) for
// an unknown template name.
GameObject* Instantiate(std::string_view templateName, glm::vec3 position = glm::vec3(0.0f),
                        glm::quat rotation = glm::quat(1, 0, 0, 0), Transform* parent = nullptr);

}  // namespace engine
