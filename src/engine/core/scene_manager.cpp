/*
 * Keeps the registered scenes and templates and carries out scene switches. A load only records a
 * pointer to its SceneDef; ApplyPending later runs the preload steps, all at once for a plain load
 * or one per call for an asynchronous one, and then calls Switch. Switch clears the old scene,
 * builds the new one and tells the listeners. The SceneManager functions and the template
 * functions reach the one registry through Engine::instance, which must exist before they are
 * called.
 */
#include "engine/core/scene_manager.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

void SceneRegistry::Register(SceneDef def) {
    // A negative build index is not compared, so several scenes may go without one as long as
    // their names differ.
    auto same = [&](const SceneDef& s) { return s.name == def.name || (def.buildIndex >= 0 && s.buildIndex == def.buildIndex); };
    if (std::any_of(scenes_.begin(), scenes_.end(), same)) {
        Debug::LogError("scene '" + def.name + "' (build index " + std::to_string(def.buildIndex) +
                        ") clashes with a registered scene; not registered");
        return;
    }
    // Requests keep pointers into the list, so registering is refused while one is pending.
    if (pending_) {
        Debug::LogError("scene '" + def.name + "' registered while a load is pending; not registered");
        return;
    }
    scenes_.push_back(std::move(def));
}

const SceneDef* SceneRegistry::Find(std::string_view name) const {
    for (const SceneDef& s : scenes_) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

const SceneDef* SceneRegistry::Find(int buildIndex) const {
    for (const SceneDef& s : scenes_) {
        if (s.buildIndex == buildIndex) return &s;
    }
    return nullptr;
}

void SceneRegistry::Request(const SceneDef& def, std::shared_ptr<AsyncOperation> async) {
    // Marking the replaced operation done lets a caller polling isDone stop waiting, although that
    // scene was not switched to and its progress stays where it was.
    if (async_) async_->isDone = true;  // a later request replaces an unfinished one
    pending_ = &def;
    async_ = std::move(async);
    preloadDone_ = 0;
    requested_ = std::chrono::steady_clock::now();
    building_ = {};
}

// Needs a pending request, since `def` is used without a null check. An asynchronous load returns
// early from here on several frames and keeps its place in preloadDone_ and op.progress.
void SceneRegistry::ApplyPending() {
    using Clock = std::chrono::steady_clock;
    const SceneDef* def = pending_;
    const Clock::time_point start = Clock::now();
    if (async_) {
        AsyncOperation& op = *async_;
        if (preloadDone_ < def->preload.size()) {
            def->preload[preloadDone_++]();
            // The +1 keeps the steps below 0.9: two steps report 0.3 and 0.6, the third call sets
            // 0.9, and the fourth is the first that can switch.
            op.progress = 0.9f * static_cast<float>(preloadDone_) / static_cast<float>(def->preload.size() + 1);
            building_ += Clock::now() - start;
            return;
        }
        if (op.progress < 0.9f) {  // every asynchronous load reports 0.9 for at least one frame
            op.progress = 0.9f;
            return;
        }
        if (!op.allowSceneActivation) return;
    } else {
        for (auto& step : def->preload) step();
    }
    // The request is taken out of the members before Switch, so a load asked for by the build or a
    // listener is stored as a new request and not wiped out afterwards.
    std::shared_ptr<AsyncOperation> async = std::move(async_);
    pending_ = nullptr;
    Switch(*def);
    ++switches_;
    switchRequested_ = requested_;
    if (async) {
        async->progress = 1.0f;
        async->isDone = true;
    }
    const Clock::time_point end = Clock::now();
    auto ms = [](Clock::duration d) { return std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(d).count()); };
    // The first figure adds up the time spent working, without the frames between preload steps;
    // the second runs from the request and includes them.
    Debug::Log("scene '" + def->name + "' built in " + ms(building_ + (end - start)) + " ms, " + ms(end - requested_) + " ms after it was asked for");
}

void SceneRegistry::Switch(const SceneDef& def) {
    Engine& e = *Engine::instance;
    // Systems are told while the old objects still exist. Those objects are then freed here,
    // before the new build starts, and not left until the end of the frame.
    for (EngineSystem* s : e.systems_) s->SceneUnloading();
    e.DestroyAllExcept(GameObject::kDontDestroyOnLoadScene);
    e.FreeDestroyed();
    active_ = Scene{def.name, def.buildIndex};
    {
        // The inner scope ends the hold before the listeners run, so they find the new objects
        // awake.
        Engine::AwakeHold hold;
        if (def.build) def.build();
    }
    // Growing the vector during the loop would invalidate its iterators. With the copy, a listener
    // added now is first called at the next switch.
    auto listeners = sceneLoaded;  // a listener may add listeners
    for (auto& fn : listeners) fn(active_);
}

void SceneRegistry::RegisterTemplate(std::string name, TemplateBuilder builder) {
    // A known name gets its builder replaced, unlike a scene, whose second registration is
    // refused.
    for (auto& [n, b] : templates_) {
        if (n == name) {
            b = std::move(builder);
            return;
        }
    }
    templates_.emplace_back(std::move(name), std::move(builder));
}

const TemplateBuilder* SceneRegistry::FindTemplate(std::string_view name) const {
    for (const auto& [n, b] : templates_) {
        if (n == name) return &b;
    }
    return nullptr;
}

// [SECTION] SceneManager

namespace {
SceneRegistry& Registry() { return Engine::instance->scenes(); }

void RequestOrComplain(const SceneDef* def, const std::string& what, std::shared_ptr<AsyncOperation> async) {
    if (!def) {
        Debug::LogError("Scene " + what + " couldn't be loaded because it has not been registered");
        return;
    }
    Registry().Request(*def, std::move(async));
}
}  // namespace

void SceneManager::RegisterScene(SceneDef def) { Registry().Register(std::move(def)); }

void SceneManager::LoadScene(std::string_view name) {
    RequestOrComplain(Registry().Find(name), std::string("'").append(name) + "'", nullptr);
}

void SceneManager::LoadScene(int buildIndex) {
    RequestOrComplain(Registry().Find(buildIndex), "with build index " + std::to_string(buildIndex), nullptr);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    const SceneDef* def = Registry().Find(name);
    if (!def) {
        // `def` is null here, so this call only writes the error line.
        RequestOrComplain(def, std::string("'").append(name) + "'", nullptr);
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    Registry().Request(*def, op);
    return op;
}

Scene SceneManager::GetActiveScene() { return Registry().active(); }

void SceneManager::AddSceneLoadedListener(std::function<void(const Scene&)> fn) {
    Registry().sceneLoaded.push_back(std::move(fn));
}

// [SECTION] templates

void RegisterTemplate(std::string name, TemplateBuilder builder) { Registry().RegisterTemplate(std::move(name), std::move(builder)); }

bool HasTemplate(std::string_view name) { return Registry().FindTemplate(name) != nullptr; }

GameObject* Instantiate(std::string_view templateName, glm::vec3 position, glm::quat rotation, Transform* parent) {
    const TemplateBuilder* builder = Registry().FindTemplate(templateName);
    if (!builder) {
        Debug::LogError("Instantiate: no object template named '" + std::string(templateName) + "'");
        return nullptr;
    }
    // The hold lasts until the function returns, so the objects wake with their parent and pose
    // already set.
    Engine::AwakeHold hold;
    GameObject* go = (*builder)();
    if (!go) {
        Debug::LogError("Instantiate: template '" + std::string(templateName) + "' built nothing");
        return nullptr;
    }
    // The parent comes first because the next call turns the world pose into a local one using
    // that parent. The local pose from the builder need not be preserved, hence false.
    if (parent) go->transform()->SetParent(parent, false);
    go->transform()->SetPositionAndRotation(position, rotation);
    return go;
}

}  // namespace engine
