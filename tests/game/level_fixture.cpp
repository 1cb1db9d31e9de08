#include "game/level_fixture.h"

#include "assets/levels/level_defs.h"
#include "scenes/levels/level_scene.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/state/static_variables.h"

namespace testing_support {
namespace {

// The collider sits on a tagged child, not on the root, so a ray hits "<species>_Body" and the
// behaviour is found on its parent. The Pteranodon flies and gets no nav mesh agent; code using
// the agent must allow for that.
engine::GameObject* StandInDino(const std::string& species) {
    engine::GameObject* root = engine::GameObject::Create(species);
    engine::GameObject* body = engine::GameObject::Create("Body", root->transform());
    body->transform()->SetLocalPosition({0, 1, 0});
    body->tag = species + "_Body";
    body->AddComponent<engine::BoxCollider>()->SetSize({1, 1, 2});
    auto* dino = root->AddComponent<DinoBehaviourHandler>();
    dino->Is_FlyingDino = species == "Pteranodon";
    if (!dino->Is_FlyingDino) root->AddComponent<engine::NavMeshAgent>();
    return root;
}

engine::GameObject* StandInRig(const std::string& name) {
    engine::GameObject* root = engine::GameObject::Create(name);
    engine::Transform* t = root->transform();
    // Each part becomes the parent of the next, which makes one chain of five rather than five
    // siblings.
    for (const char* part : {"Controller", "Camera", "Sway", "Holder", "Weapon"}) t = engine::GameObject::Create(part, t)->transform();
    return root;
}

// Builds the nav mesh once the ground made before it is awake (scene objects wake in order).
class TestNavMeshBuild : public engine::Component {
public:
    void Awake() override {
        engine::NavMeshBuildSettings settings;
        settings.cellSize = 0.5f;
        settings.tileSize = 128;
        engine::NavMeshBuildReport report = engine::NavMesh::Build(engine::CollectNavMeshSources(), settings);
        // A failed build is recorded against the running test with the builder's own message, and
        // the scene still finishes loading.
        EXPECT_TRUE(report.ok) << report.error;
    }
};

void BuildTestLevelScene() {
    engine::GameObject* ground = engine::GameObject::Create("Ground");
    // The box is 1 unit high and centred at -0.5, so its top face lies exactly at y = 0.
    ground->transform()->SetPosition({0, -0.5f, 30});
    ground->AddComponent<engine::BoxCollider>()->SetSize({500, 1, 560});
    engine::GameObject::Create("NavMesh")->AddComponent<TestNavMeshBuild>();
    LevelEnvironment env;
    env.environment = engine::GameObject::Create("mg_Environment");
    env.forest = engine::GameObject::Create("mg_Forest", env.environment->transform());
    engine::GameObject::Create("Clear", env.forest->transform())->SetActive(false);
    engine::GameObject::Create("Rain", env.forest->transform())->SetActive(false);
    env.desert = engine::GameObject::Create("mg_Desrt", env.environment->transform());
    env.skyForest = engine::Material::Create("Sky", engine::ShaderKind::Sky);
    env.skyDesert = engine::Material::Create("Sky", engine::ShaderKind::Sky);
    env.skyRain = engine::Material::Create("Sky", engine::ShaderKind::Sky);
    BuildLevelObjects(env);
}

}  // namespace

LevelTest::LevelTest() {
    navigation_.cacheDirectory = dir_ / "navmesh-cache";
    for (const std::string& species : content::DinoSpeciesNames()) {
        // The lambda holds its own copy of the name, because the template is created long after
        // this loop has ended.
        engine::RegisterTemplate(species, [species] { return StandInDino(species); });
    }
    for (int gun = 1; gun <= 15; ++gun) {
        for (const char* kind : {"SniperPlayer_", "AssaultPlayer_"}) {
            std::string name = kind + std::to_string(gun);
            engine::RegisterTemplate(name, [name] { return StandInRig(name); });
        }
    }
    // Both scene names share one builder, so a test level has the same flat ground whichever scene
    // it belongs to.
    engine::SceneManager::RegisterScene({"Forest_19", 3, BuildTestLevelScene, {}});
    engine::SceneManager::RegisterScene({"Snow_19", 4, BuildTestLevelScene, {}});
}

// The time scale is global; a test that paused the game or ended early would otherwise leave the
// next one frozen.
LevelTest::~LevelTest() { engine::Time::timeScale = 1.0f; }

void LevelTest::Enter(int level) {
    StaticVariables::mi_CurrentLevel = level;
    // Gun type 1 goes with the levels in the sniper list and 2 with the rest. Level and gun type
    // are set before the load so that the scene's objects start with them.
    StaticVariables::mi_Guntype = StaticVariables::Contains(StaticVariables::_iSniperLevels, level) ? 1 : 2;
    engine::SceneManager::LoadScene(StaticVariables::SceneOfLevel(level));
    Frames(3);
}

void LevelTest::Begin() {
    ui()->OnBtnClick("Btn_Begin");
    Frames(1);
}

void LevelTest::Tap(engine::GameObject* element) {
    engine::UiSystem& ui = engine::UiSystem::Get();
    // The layout is brought up to date first, since the tap point is computed from the element's
    // current rectangle.
    ui.Layout();
    auto* rt = element->GetComponent<engine::RectTransform>();
    auto* canvas = element->GetComponentInParent<engine::Canvas>();
    const glm::vec2 at = canvas->CanvasToScreen(rt->CanvasPoint(rt->rect().center()));
    ui.FeedPointer(3, engine::PointerPhase::Began, at);
    Frames(1);
    ui.FeedPointer(3, engine::PointerPhase::Ended, at);
    Frames(1);
}

void LevelTest::KillActive() {
    std::vector<DinoBehaviourHandler*> dinos = level()->ActiveDinos();
    // Damage of 101 exceeds a full health of 100, so one call kills. The loop walks a local list,
    // which stays intact if a death changes the level's own.
    for (DinoBehaviourHandler* d : dinos) d->Apply_Damage(101.0f, 0);
}

}  // namespace testing_support
