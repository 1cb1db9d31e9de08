// The dinosaur templates as the game sees them: names, tags and layers of the hit convention,
// organs and weak points hidden when built, colliders that rays meet on the animated body,
// "AnimCount" choosing the state, the bite reaching the attack distance, and the blood templates.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "assets/dinos/dino_assets.h"
#include "assets/dinos/dino_templates.h"
#include "assets/levels/level_defs.h"
#include "engine/anim/animator.h"
#include "engine/anim/path_mover.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/render/decal.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "assets/vocabulary.h"
#include "support/fixtures.h"

using namespace engine;
using content::DinoParts;

namespace {

// The aim labels' tags by species.
const std::map<std::string, std::pair<std::string, std::string>> kTags = {
    {"Ankylosaurus", {"Anky_Body", "Anky_Head"}},     {"Brachiosaurus", {"Brach_Body", "Brach_Head"}},
    {"Compsognathus", {"Comp_Body", "Comp_Head"}},    {"Dilophosaurus", {"Dilo_Body", "Dilo_Head"}},
    {"TRex", {"Rex_Body", "Rex_Head"}},               {"Raptor", {"Rap_Body", "Rap_Head"}},
    {"Parasaurolophus", {"Para_Body", "Para_Head"}},  {"Triceratops", {"Tric_Body", "Tric_Head"}},
    {"Dimetrodon", {"Dime_Body", "Dime_Head"}},       {"Oviraptor", {"Ovi_Body", "Ovi_Head"}},
    {"Spinosaurus", {"Spino_Body", "Spino_Head"}},    {"Stegosaurus", {"Steg_Body", "Steg_Head"}},
    {"Pteranodon", {"PTera", "PTera_Head"}},          {"Allosaurus", {"Allosaurus_Body", "Allosaurus_Head"}},
};

bool Has(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// Visits t's own object before its children, depth first, so the checks made through it cover the
// root as well.
void Walk(Transform* t, const std::function<void(GameObject*)>& fn) {
    fn(t->gameObject());
    for (Transform* c : t->children()) Walk(c, fn);
}

class DinoTemplatesTest : public testing_support::EngineTest {
protected:
    DinoTemplatesTest() {
        // The callback records the parts of each dinosaur as it is built, which is how Parts finds
        // them later. Entries stay after a dinosaur is destroyed, so ask only for living ones.
        content::RegisterDinoTemplates([this](GameObject* root, const DinoParts& parts) { built_[root] = parts; }, false);
    }

    // ASSERT_NE cannot be used in a function that returns a value, so a failed build is reported
    // here and the null pointer still goes back to the caller.
    GameObject* Make(const std::string& name, glm::vec3 at = glm::vec3(0.0f)) {
        GameObject* go = Instantiate(name, at);
        EXPECT_NE(go, nullptr) << name;
        return go;
    }
    // at() throws for an object the callback never recorded, which fails the test instead of
    // handing out empty parts.
    const DinoParts& Parts(GameObject* root) { return built_.at(root); }

    // As a member it is constructed before the constructor's body runs, so the world already
    // exists when the templates are registered.
    PhysicsWorld physics_;
    std::map<GameObject*, DinoParts> built_;
};

}  // namespace

TEST_F(DinoTemplatesTest, EverySpeciesBuildsAsTheGameExpects) {
    // Created before the first dinosaur so that messages logged while building are counted too.
    LogCapture log;
    for (const std::string& name : content::DinoSpeciesNames()) {
        GameObject* root = Make(name);
        ASSERT_NE(root, nullptr);
        const DinoParts& p = Parts(root);
        EXPECT_EQ(root->name, name);
        ASSERT_NE(p.species, nullptr);
        EXPECT_EQ(p.species->name, name);
        // The parts must point at the very components found on the root, not at others of the same
        // type deeper in the hierarchy.
        EXPECT_EQ(root->GetComponent<Animator>(), p.animator);
        ASSERT_NE(p.animator->controller(), nullptr);
        EXPECT_GE(p.animator->controller()->FindParameter("AnimCount"), 0);

        auto* skin = root->transform()->GetChild(0)->gameObject()->GetComponent<SkinnedMeshRenderer>();
        ASSERT_EQ(skin, p.skin) << name << ": the skinned mesh is the root's first child";
        ASSERT_TRUE(skin->sharedMesh && skin->sharedMesh->valid()) << name;
        EXPECT_EQ(skin->bones.size(), skin->sharedMesh->bindPoses.size());
        EXPECT_LE(skin->bones.size(), static_cast<size_t>(Mesh::kMaxBones));
        EXPECT_EQ(skin->material, p.normalMaterial);
        ASSERT_TRUE(p.xrayMaterial);
        EXPECT_EQ(p.xrayMaterial->shader, ShaderKind::XRay);

        // The two ways of moving exclude each other: a flier has a PathMover and no NavMeshAgent,
        // a walker the reverse.
        if (p.flying) {
            EXPECT_EQ(root->GetComponent<NavMeshAgent>(), nullptr);
            EXPECT_EQ(root->GetComponent<PathMover>(), p.pathMover);
            EXPECT_NE(p.pathMover, nullptr);
        } else {
            EXPECT_EQ(root->GetComponent<PathMover>(), nullptr);
            ASSERT_EQ(root->GetComponent<NavMeshAgent>(), p.agent);
            ASSERT_NE(p.agent, nullptr);
            EXPECT_FALSE(p.agent->enabled()) << name << ": the game enables the agent";
            EXPECT_FLOAT_EQ(p.agent->speed(), p.walkSpeed);
        }
        EXPECT_EQ(p.bloodBurstTemplate, content::kBloodBurstTemplate);
        EXPECT_TRUE(HasTemplate(p.bloodBurstTemplate) && HasTemplate(p.bloodProjectorTemplate));
    }
    // A few frames run before the log is read, so warnings from the first updates count as well as
    // those from building.
    Frames(3);
    EXPECT_EQ(log.CountAt(LogLevel::Error) + log.CountAt(LogLevel::Warning), 0);
}

// Names and tags are how shots are sorted: body and head tags by species, organs by name and
// tag, weak points by name, the bite on layer 10, and nothing "Untagged" (which would take a
// bullet hole) anywhere a ray can meet the dinosaur.
TEST_F(DinoTemplatesTest, HitPartsFollowTheNamingConvention) {
    // Driven by kTags and not by the species table, so a new species needs its row there to be
    // covered by this test.
    for (const auto& [name, tags] : kTags) {
        GameObject* root = Make(name);
        const DinoParts& p = Parts(root);
        // An empty list would let the loop below pass without checking anything.
        ASSERT_FALSE(p.bodyColliders.empty()) << name;
        for (Collider* c : p.bodyColliders) {
            EXPECT_EQ(c->gameObject()->tag, tags.first) << name;
            EXPECT_EQ(c->gameObject()->layer, layers::kDefault);
            EXPECT_TRUE(c->gameObject()->activeInHierarchy());
        }
        ASSERT_NE(p.headCollider, nullptr);
        EXPECT_EQ(p.headCollider->gameObject()->tag, tags.second) << name;

        // The name and tag fragments differ: the heart's object needs only "Heart" in its name but
        // "_Heart" in its tag, and the lungs follow the same pattern.
        struct Organ {
            GameObject* go;
            const char* nameHas;
            const char* tagHas;
        };
        for (const Organ& o : {Organ{p.brain, "_Brain", "_Brain"}, Organ{p.heart, "Heart", "_Heart"}, Organ{p.lungs, "Lungs", "_Lungs"}}) {
            ASSERT_NE(o.go, nullptr) << name;
            EXPECT_TRUE(Has(o.go->name, o.nameHas)) << o.go->name;
            EXPECT_TRUE(Has(o.go->tag, o.tagHas)) << o.go->tag;
            EXPECT_FALSE(o.go->activeSelf()) << o.go->name << " is hidden until the X-ray view";
            EXPECT_NE(o.go->GetComponent<Collider>(), nullptr);
            EXPECT_TRUE(o.go->transform()->IsChildOf(root->transform()));
        }
        ASSERT_GE(p.weakPoints.size(), 2u) << name;
        for (GameObject* wk : p.weakPoints) {
            // Searching backwards from position 0 can only match at the start, so this tests for a
            // prefix.
            EXPECT_EQ(wk->name.rfind("WK_", 0), 0u) << wk->name;
            EXPECT_FALSE(wk->activeSelf()) << wk->name;
            EXPECT_NE(wk->GetComponent<Collider>(), nullptr);
        }
        ASSERT_NE(p.biteTrigger, nullptr);
        EXPECT_TRUE(p.biteTrigger->isTrigger());
        EXPECT_EQ(p.biteTrigger->gameObject()->layer, layers::kDinoBite);

        // Every collider of the hierarchy is one of those, and names never mislead the tests by name.
        std::set<Collider*> known(p.bodyColliders.begin(), p.bodyColliders.end());
        // Gathers each collider the parts account for. The walk below fails on any other, so a
        // collider added to a template must also be listed in its DinoParts.
        known.insert({p.headCollider, p.biteTrigger});
        for (GameObject* go : {p.brain, p.heart, p.lungs}) known.insert(go->GetComponent<Collider>());
        for (GameObject* wk : p.weakPoints) known.insert(wk->GetComponent<Collider>());
        Walk(root->transform(), [&](GameObject* go) {
            for (Collider* c : go->GetComponents<Collider>()) EXPECT_TRUE(known.count(c)) << name << ": stray collider on " << go->name;
            // Only objects with a collider need a tag; plain bones may stay "Untagged", since no
            // ray can meet them.
            if (go->GetComponent<Collider>()) {
                EXPECT_NE(go->tag, "Untagged") << go->name;
            }
            bool organ = go == p.brain || go == p.heart || go == p.lungs;
            // The name check looks for "Heart" and "Lungs" without an underscore, so a bone called
            // "HeartBone" would fail.
            if (!organ) {
                EXPECT_FALSE(Has(go->name, "_Brain") || Has(go->name, "Heart") || Has(go->name, "Lungs")) << go->name;
                EXPECT_FALSE(Has(go->tag, "_Head") && go != p.headCollider->gameObject()) << go->name;
            }
            bool weak = std::find(p.weakPoints.begin(), p.weakPoints.end(), go) != p.weakPoints.end();
            if (!weak) {
                // Looks for the fragment anywhere in the name, which is stricter than the prefix
                // the weak points themselves must have.
                EXPECT_FALSE(Has(go->name, "WK_")) << go->name;
            }
        });
    }
}

// After some animated frames, rays from the side at the head and at the middle of the body
// meet the colliders tagged for them.
TEST_F(DinoTemplatesTest, RaysHitHeadAndBodyOfTheAnimatedDinosaur) {
    for (const auto& [name, tags] : kTags) {
        for (int state : {0, 1, 2}) {
            GameObject* root = Make(name, {0, 0, 0});
            const DinoParts& p = Parts(root);
            p.animator->SetInteger("AnimCount", state);
            Frames(20);
            // The frames have moved the bones, so the colliders are brought to the current pose
            // before the rays are cast.
            Physics::SyncTransforms();
            for (const auto& [target, tag] : {std::pair{p.headCollider, tags.second}, std::pair{p.bodyColliders.front(), tags.first}}) {
                glm::vec3 at = target->transform()->position();
                RaycastHit hit;
                // The ray starts 60 units out along +x and runs 200 units back, through the
                // target. The first thing met must carry the tag, so a body part covering the head
                // from this side fails the test.
                ASSERT_TRUE(Physics::Raycast(at + glm::vec3(60, 0, 0), {-1, 0, 0}, hit, 200.0f)) << name;
                EXPECT_EQ(hit.gameObject()->tag, tag) << name << " state " << state << " hit " << hit.gameObject()->name;
            }
            Destroy(root);
            // The next dinosaur is built at the same origin, so this one has to be gone before
            // another ray is cast.
            Frames(1);
        }
    }
}

TEST_F(DinoTemplatesTest, AnimCountSelectsEachState) {
    // The position in this array is the AnimCount value, so the order is part of what is tested: 0
    // is Idle, 4 Attack, 6 Death.
    const char* states[] = {"Idle", "Walk", "Run", "Eat", "Attack", "Hurt", "Death"};
    for (const std::string& name : content::DinoSpeciesNames()) {
        GameObject* root = Make(name);
        Animator* animator = Parts(root).animator;
        // One animator goes through the values in turn without a reset, so each state must be
        // reachable from the one before it. Death comes last, so nothing here asks for a way out
        // of it.
        for (int i = 0; i < 7; ++i) {
            animator->SetInteger("AnimCount", i);
            Frames(30);
            EXPECT_TRUE(animator->IsInState(states[i])) << name << " AnimCount " << i << " plays " << animator->currentStateName();
        }
    }
}

// A charge that begins to brake at attackReach stops where the strike lands in front of the
// player's eye: short of it by the clearance, farther only as much as a small one's low head needs.
TEST_F(DinoTemplatesTest, TheStrikeLandsJustShortOfThePlayer) {
    for (const auto& [name, tags] : kTags) {
        GameObject* root = Make(name);
        const DinoParts& p = Parts(root);
        if (p.flying) continue;
        // The cast is unchecked, so the bite trigger has to be a SphereCollider.
        auto* bite = static_cast<SphereCollider*>(p.biteTrigger);
        // The front edge of the bite sphere along z, the way the dinosaur faces from the origin: a
        // centre at 3 with a radius of 0.5 reaches 3.5.
        auto reachNow = [&] { return bite->transform()->position().z + bite->radius(); };
        Frames(2);
        // Taken before the attack begins, so the last check can show that the strike really moves
        // the jaws forward.
        float rest = reachNow();
        p.animator->SetInteger("AnimCount", 4);
        float best = 0.0f;
        for (int i = 0; i < 150; ++i) {
            Frames(1);
            best = std::max(best, reachNow());
        }
        // Takes the braking distance, speed squared over twice the acceleration, off the reach.
        // With a reach of 10, a speed of 6 and an acceleration of 9, it brakes over 2 units and
        // stands 8 from the player.
        const float standing = p.attackReach - p.runSpeed * p.runSpeed / (2.0f * p.agent->acceleration());
        EXPECT_LE(best, standing - content::kStrikeClearance + 0.01f) << name << ": the jaws would reach into the camera";
        EXPECT_LT(standing, best + 5.0f) << name << ": the bite falls far short";
        EXPECT_LT(rest, best) << name;
    }
}

TEST_F(DinoTemplatesTest, BiteEventsReachTheRootsReceiver) {
    struct Receiver : Component {
        int bites = 0;
        void DamagetoPlayer() { ++bites; }
        // The event calls its receiver by name, so the method has to be listed in this table;
        // without the entry the count would stay at zero.
        const MethodTable& methods() const override {
            static const MethodTable t = MethodTable::Of<Receiver>("Receiver").Add("DamagetoPlayer", &Receiver::DamagetoPlayer);
            return t;
        }
    };
    // This callback does not fill built_, so the test takes its components from the root and not
    // through Parts. It must be registered before the T. rex is made.
    content::RegisterDinoTemplates([](GameObject* root, const DinoParts&) { root->AddComponent<Receiver>(); }, true);
    GameObject* rex = Make("TRex");
    rex->GetComponent<Animator>()->SetInteger("AnimCount", 4);
    Frames(6 * 60);
    int bites = rex->GetComponent<Receiver>()->bites;
    // Two bites in 360 frames show that the attack repeats, and the upper limit catches an event
    // that fires on many frames of one strike.
    EXPECT_GE(bites, 2);
    EXPECT_LE(bites, 6);
}

TEST_F(DinoTemplatesTest, BloodBurstSpraysAlongItsUpAxisAndTheProjectorMarksWhereItLooks) {
    GameObject* burst = Make(content::kBloodBurstTemplate, {1, 2, 3});
    auto* spray = burst->GetComponentInChildren<ParticleSystem>();
    ASSERT_NE(spray, nullptr);
    EXPECT_NEAR(glm::dot(spray->transform()->forward(), burst->transform()->up()), 1.0f, 1e-4f);

    GameObject* projector = Make(content::kBloodProjectorTemplate, {7, 0, 0});
    projector->transform()->LookAt({0, 0, 0});
    auto* mark = projector->GetComponentInChildren<Decal>();
    ASSERT_NE(mark, nullptr);
    // The projector stands 7 units from the origin and looks at it, so a mark left at the
    // projector itself would be 7 out. Its up axis must point back along +x, towards the
    // projector.
    EXPECT_NEAR(glm::length(mark->transform()->position()), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(mark->transform()->up(), glm::vec3(1, 0, 0)), 1.0f, 1e-4f);
    Frames(5);
    EXPECT_GT(spray->particleCount(), 0);
    // Long enough for the spray to finish. The burst is gone after this, so burst and spray must
    // not be used again.
    Frames(4 * 60);
    EXPECT_EQ(GameObject::Find(content::kBloodBurstTemplate), nullptr) << "the burst removes itself";
}

// A dinosaur's version follows how big it looks: at the same apparent size (its size over its
// distance) a compsognathus, a raptor and a T. rex draw the same one; within about 80 pixels
// of a 720-pixel-high screen, the full body; under 15, the far body.
struct ApparentSizeCase {
    const char* name;
    float pixels;  // the dinosaur's length on screen at a 60-degree view
    int version;   // 0 the full body, 1 the light body, 2 the far body
};

// DinoTemplatesTest is already a gtest Test, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class DinoBodyVersionTest : public DinoTemplatesTest, public testing::WithParamInterface<ApparentSizeCase> {};

TEST_P(DinoBodyVersionTest, FollowsTheApparentSize) {
    for (const char* species : {"Compsognathus", "Raptor", "TRex"}) {
        const SkinnedMeshRenderer& skin = *Parts(Make(species)).skin;
        const content::DinoSpecies& s = *Parts(skin.transform()->root()->gameObject()).species;
        // The larger of the two measures counts, so a tall, short-bodied dinosaur is not taken for
        // small: length 4 with a hip height of 3 gives 6.
        const float size = std::max(s.length, 2.0f * s.hipHeight);
        // Half of the 720 pixels spans half of the 60-degree view. A size of 10 that should cover
        // 300 pixels therefore stands 10 / 300 * 360 / tan 30, about 20.8 units away.
        const float distance = size / GetParam().pixels * 360.0f / std::tan(glm::radians(30.0f));
        const Mesh* versions[] = {skin.sharedMesh.get(), skin.levels.at(0).mesh.get(), skin.levels.at(1).mesh.get()};
        // Only the light body's cases are skipped. A size of 12 at 28 pixels would stand about 267
        // units off, where the far body is drawn whatever the apparent size.
        if (distance > 150.0f && GetParam().version == 1) continue;  // beyond 150 units every dinosaur draws its far body
        EXPECT_EQ(skin.MeshAtDistance(distance), versions[GetParam().version]) << species << " at " << distance << " units";
    }
}

// 85 and 60 pixels lie on either side of the change to the light body, 28 and 12 on either side of
// the change to the far body.
INSTANTIATE_TEST_SUITE_P(Sizes, DinoBodyVersionTest,
                         testing::Values(ApparentSizeCase{"Big", 300.0f, 0}, ApparentSizeCase{"JustFull", 85.0f, 0},
                                         ApparentSizeCase{"Small", 60.0f, 1}, ApparentSizeCase{"Tiny", 28.0f, 1},
                                         ApparentSizeCase{"Speck", 12.0f, 2}),
                         [](const auto& info) { return std::string(info.param.name); });
