/*
 * Spawns the rifle rigs from their registered templates and checks what the rest of the game
 * relies on: hierarchy, cameras, layers, colliders, effects and animation. The fixture registers a
 * hook that records the parts of each rig as it is instantiated, and the tests work from that
 * record. Most then run a few frames and look at the outcome in the scene, the physics world or
 * the last rendered frame. The closing test needs no scene and compares the designs behind the
 * rigs directly.
 */
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "assets/guns/rifle_anims.h"
#include "assets/guns/rifle_design.h"
#include "assets/guns/rifle_rig.h"
#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/backends.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "assets/vocabulary.h"
#include "support/fixtures.h"

using namespace engine;
using content::GunType;
using content::RifleParts;

namespace {

// Registers the templates before each test with a hook that appends to seen_. Spawn depends on
// that hook running inside Instantiate, because it takes the newest record as the rig it has just
// made.
class RifleRigTest : public testing_support::EngineTest {
protected:
    // Instantiates a registered rig and returns the parts its hook saw.
    RifleParts Spawn(GunType type, int id, glm::vec3 at = glm::vec3(0.0f)) {
        GameObject* root = Instantiate(content::RigTemplateName(type, id), at);
        EXPECT_NE(root, nullptr);
        // A fatal assertion cannot be used in a function that returns a value, so the failure is
        // recorded here and the next line leaves before back() would touch an empty vector.
        if (seen_.empty()) ADD_FAILURE() << "the rig hook was not called";
        if (seen_.empty()) return {};
        EXPECT_EQ(seen_.back().root, root);
        return seen_.back();
    }

    void SetUp() override {
        // Copies the parts, because the reference is only certain to be good during the call. The
        // lambda holds the fixture's address, so the fixture has to outlive any spawning.
        content::RegisterRifleTemplates([this](GameObject*, const RifleParts& p) { seen_.push_back(p); });
    }

    // In order of instantiation and not cleared between spawns, so the last entry belongs to the
    // latest rig.
    std::vector<RifleParts> seen_;
};

// A null transform counts as not under the ancestor, so a missing part fails its check instead of
// crashing the test.
bool Under(const Transform* t, const GameObject* ancestor) { return t && t->IsChildOf(ancestor->transform()); }

TEST_F(RifleRigTest, EveryRigHasTheLayoutTheLevelFindsItsWeaponBy) {
    for (GunType type : {GunType::Sniper, GunType::Assault}) {
        for (int id = 1; id <= content::GunCatalog::kPerType; ++id) {
            SCOPED_TRACE(content::RigTemplateName(type, id));
            RifleParts p = Spawn(type, id);
            Transform* t = p.root->transform();
            // Step 1 reaches the player, step 2 the main camera and step 5 the weapon. Putting
            // another object in front as first child anywhere on this path would lead the walk
            // astray.
            for (int i = 0; i < 5; ++i) t = t->GetChild(0);
            EXPECT_EQ(t->gameObject(), p.weapon) << "child 0 five times is the weapon";
            EXPECT_EQ(p.root->transform()->GetChild(0)->gameObject(), p.player);
            EXPECT_NE(p.player->GetComponent<CharacterController>(), nullptr);
            EXPECT_EQ(p.player->transform()->GetChild(0)->gameObject(), p.mainCamera->gameObject());
            EXPECT_EQ(p.mainCamera->gameObject()->tag, "MainCamera");
            EXPECT_EQ(p.weapon->transform()->GetChild(0)->gameObject(), p.model);
            EXPECT_EQ(p.weaponRoot->GetComponent<Animator>(), p.armsAnimator);

            EXPECT_FALSE(p.gunMesh.empty());
            for (GameObject* part : p.gunMesh) EXPECT_NE(part->GetComponent<MeshRenderer>(), nullptr) << part->name;
            EXPECT_NE(p.hands->GetComponent<SkinnedMeshRenderer>(), nullptr);
            EXPECT_FALSE(p.muzzle->gameObject()->GetComponentsInChildren<ParticleSystem>(true).empty());
            EXPECT_EQ(p.clipShell->gameObject()->name, "Magazine");
            // These parts have to move with the weapon, so each must sit somewhere below it; the
            // depth does not matter.
            for (Transform* named : {p.muzzle, p.shellPos, p.clipShell, p.hands->transform()}) EXPECT_TRUE(Under(named, p.weapon));
            EXPECT_TRUE(Under(p.rayfirer, p.mainCamera->gameObject()));
            EXPECT_TRUE(HasTemplate(p.shellTemplate)) << p.shellTemplate;
            EXPECT_EQ(p.gun->id, id);

            // The two types are animated differently: a sniper rifle plays named clips through an
            // Animation, an assault rifle has an Animator steered by an integer parameter. The
            // checks follow that split.
            if (type == GunType::Sniper) {
                ASSERT_NE(p.clipPlayer, nullptr);
                EXPECT_EQ(p.weapon->GetComponent<Animation>(), p.clipPlayer);
                for (const std::string& clip : {p.fireAnim, p.reloadAnim, p.readyAnim}) EXPECT_NE(p.clipPlayer->State(clip), nullptr) << clip;
                // The clip is as long as the gun's own reload time, so at normal speed the
                // movement ends when the reload does.
                EXPECT_FLOAT_EQ(p.clipPlayer->State(p.reloadAnim)->length(), p.gun->reloadTime);
                EXPECT_TRUE(HasTemplate(p.bulletTemplate));
                EXPECT_TRUE(Under(p.bulletPosition, p.root));
                EXPECT_GE(p.cameraPositions.size(), 2u);
            } else {
                ASSERT_NE(p.weaponAnimator, nullptr);
                EXPECT_EQ(p.weapon->GetComponent<Animator>(), p.weaponAnimator);
                EXPECT_GE(p.weaponAnimator->controller()->FindParameter("AnimCount"), 0);
                EXPECT_EQ(p.bulletPosition, nullptr);
            }
            // Each rig is destroyed and a frame run before the next is spawned, so that thirty
            // rigs do not pile up in one scene.
            Destroy(p.root);
            Frames(1);
        }
    }
}

TEST_F(RifleRigTest, WeaponCameraAloneDrawsTheWeaponLayerAfterTheMainView) {
    // The null backend lets the frame description be built and inspected without a graphics
    // device.
    RenderSystem render(CreateNullBackend());
    RifleParts p = Spawn(GunType::Sniper, 3);
    for (Renderer* r : p.weapon->GetComponentsInChildren<Renderer>(true)) EXPECT_EQ(r->gameObject()->layer, layers::kWeapon) << r->gameObject()->name;
    // The weapon camera's mask is exactly the one weapon bit, and the main camera's mask lacks
    // that bit. Together they keep a weapon renderer from being drawn by both.
    EXPECT_EQ(p.weaponCamera->cullingMask, layers::Bit(layers::kWeapon));
    EXPECT_EQ(p.mainCamera->cullingMask & layers::Bit(layers::kWeapon), 0u);
    Frames(2);
    const FrameDesc& frame = render.lastFrame();
    ASSERT_EQ(frame.cameras.size(), 2u);
    EXPECT_EQ(frame.cameras[0].camera, p.mainCamera);
    EXPECT_EQ(frame.cameras[1].camera, p.weaponCamera) << "drawn after the main camera";
    // Clearing depth alone keeps the picture of the main view and lets the gun appear in front of
    // a wall that is nearer to the eye.
    EXPECT_EQ(frame.cameras[1].clearFlags, CameraClearFlags::Depth);
    // Collects the renderers the second camera really drew, since matching layers and masks alone
    // would not prove that the hands and the magazine reach the frame.
    std::set<const Renderer*> weaponDraws;
    for (const DrawItem& item : frame.cameras[1].opaque) weaponDraws.insert(item.renderer);
    EXPECT_TRUE(weaponDraws.count(p.hands->GetComponent<SkinnedMeshRenderer>()));
    EXPECT_TRUE(weaponDraws.count(p.clipShell->gameObject()->GetComponent<MeshRenderer>()));
    for (const DrawItem& item : frame.cameras[0].opaque) EXPECT_NE(item.renderer->gameObject()->layer, layers::kWeapon);
}

TEST_F(RifleRigTest, DefaultMaskRaysFromTheCameraPassThePlayersOwnColliders) {
    PhysicsWorld physics;
    GameObject* ground = GameObject::Create("Ground");
    // One unit high and centred at y = -0.5, so the top of the ground lies at y = 0, where the
    // player stands.
    ground->AddComponent<BoxCollider>()->SetSize({50, 1, 50});
    ground->transform()->SetPosition({0, -0.5f, 0});
    GameObject* wall = GameObject::Create("Wall");
    // One unit deep and centred at z = 8, so its near face is at z = 7.5, in front of the player
    // at the origin.
    wall->AddComponent<BoxCollider>()->SetSize({10, 10, 1});
    wall->transform()->SetPosition({0, 2, 8});
    RifleParts p = Spawn(GunType::Assault, 5, {0, 0, 0});
    Frames(2);
    // The rays below must meet the colliders where their transforms now stand, so this comes after
    // the last move and before the first ray.
    Physics::SyncTransforms();

    const glm::vec3 eye = p.mainCamera->transform()->position();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(eye, {0, -1, 0}, hit, 100.0f));
    EXPECT_EQ(hit.gameObject(), ground) << "the ray down from the eye goes through the player's capsule";
    ASSERT_TRUE(Physics::Raycast(p.rayfirer->position(), p.rayfirer->forward(), hit, 100.0f));
    EXPECT_EQ(hit.gameObject(), wall);
    // Starts 6 units behind the player at a height of 1 and runs through the origin, so the
    // player's capsule is in its way. The wall's face is 13.5 units off, well within the 100
    // allowed.
    ASSERT_TRUE(Physics::Raycast({0, 1, -6}, {0, 0, 1}, hit, 100.0f));
    EXPECT_EQ(hit.gameObject(), wall) << "a ray from behind passes the player as well";
    // The same ray with all layers finds the capsule. This shows that the earlier rays passed
    // because of the default mask and not because the collider was absent.
    ASSERT_TRUE(Physics::Raycast({0, 1, -6}, {0, 0, 1}, hit, 100.0f, Physics::kAllLayers));
    EXPECT_EQ(hit.gameObject()->layer, layers::kIgnoreRaycast) << "the capsule is there for an all-layer ray";
}

TEST_F(RifleRigTest, MuzzleFlashStartsAtTheMuzzleOneParticlePerSystem) {
    // One rifle of each type, placed away from the origin, so that a flash left at the world's
    // origin would not pass as being at the muzzle.
    for (auto [type, id] : {std::pair{GunType::Sniper, 4}, std::pair{GunType::Assault, 11}}) {
        RifleParts p = Spawn(type, id, {3, 0, -7});
        Frames(1);
        auto systems = p.muzzle->gameObject()->GetComponentsInChildren<ParticleSystem>();
        ASSERT_GE(systems.size(), 2u);
        for (ParticleSystem* ps : systems) {
            EXPECT_EQ(ps->particleCount(), 0) << "nothing before the first shot";
            // The count goes from 0 to exactly 1, so the particle examined next is the one emitted
            // here.
            ps->Emit(1);
            ASSERT_EQ(ps->particleCount(), 1);
            glm::vec3 at = ps->particles()[0].position;
            // A system that simulates in local space stores positions relative to itself. They are
            // turned into world positions first, because the muzzle's position is in world space;
            // other systems are compared as they are.
            if (ps->simulationSpace == ParticleSpace::Local) at = ps->transform()->TransformPoint(at);
            EXPECT_LT(glm::distance(at, p.muzzle->position()), 0.02f) << ps->gameObject()->name;
        }
    }
}

TEST_F(RifleRigTest, CasingFliesOutAndFallsAndBulletHasItsParts) {
    PhysicsWorld physics;
    std::vector<GameObject*> shells;
    std::vector<content::BulletParts> bullets;
    // Registers again to add the casing and bullet hooks. The rig hook is passed once more because
    // Spawn reads seen_.
    content::RegisterRifleTemplates([this](GameObject*, const RifleParts& rig) { seen_.push_back(rig); },
                                    [&](GameObject* s) { shells.push_back(s); },
                                    [&](GameObject*, const content::BulletParts& b) { bullets.push_back(b); });
    RifleParts p = Spawn(GunType::Sniper, 2, {0, 0, 0});
    Frames(1);
    // The casing takes the rotation of the ejection point as well as its position, and that
    // rotation decides which way the relative force below pushes it.
    GameObject* shell = Instantiate(p.shellTemplate, p.shellPos->position(), p.shellPos->rotation());
    ASSERT_EQ(shells.size(), 1u);
    // The body is ignored by default rays, while its mesh is on the weapon layer, the layer the
    // weapon camera draws.
    EXPECT_EQ(shell->layer, layers::kIgnoreRaycast);
    EXPECT_EQ(shell->GetComponentInChildren<MeshRenderer>()->gameObject()->layer, layers::kWeapon);
    Frames(1);
    const glm::vec3 start = shell->transform()->position();
    shell->GetComponent<Rigidbody>()->AddRelativeForce({20, 80, 0});
    // The casing rises and then falls, so its final height alone could not prove the throw. The
    // peak is tracked frame by frame and both halves of the path are measured against it.
    float highest = start.y;
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        highest = std::max(highest, shell->transform()->position().y);
    }
    EXPECT_GT(highest, start.y + 0.02f) << "thrown up";
    EXPECT_GT(shell->transform()->position().x, start.x + 0.05f) << "and out to the right";
    EXPECT_LT(shell->transform()->position().y, highest - 0.05f) << "then falls";

    Instantiate(p.bulletTemplate, p.bulletPosition->position());
    ASSERT_EQ(bullets.size(), 1u);
    const content::BulletParts& b = bullets[0];
    EXPECT_NE(b.root->GetComponent<MeshRenderer>(), nullptr);
    EXPECT_EQ(b.bulletMesh->transform()->parent(), b.root->transform());
    // The model spins about its up axis: that must be the flight's axis, or the bullet tumbles.
    const glm::vec3 spinAxis = b.bulletMesh->transform()->localRotation() * glm::vec3(0, 1, 0);
    // The dot product of two unit vectors is 1 only when they point the same way, so the local
    // rotation must carry up onto forward. A quarter turn about x does this: (0, 1, 0) becomes (0,
    // 0, 1).
    EXPECT_NEAR(glm::dot(spinAxis, glm::vec3(0, 0, 1)), 1.0f, 1e-5f);
    auto* slug = b.bulletMesh->GetComponentInChildren<MeshRenderer>();
    ASSERT_NE(slug, nullptr);
    // The slug's forward is expressed in the bullet root's space, so the check holds whichever way
    // the bullet was spawned.
    EXPECT_NEAR(glm::dot(b.root->transform()->InverseTransformDirection(slug->transform()->forward()), glm::vec3(0, 0, 1)), 1.0f, 1e-5f)
        << "the slug's tip leads";
    EXPECT_NE(b.trail->GetComponent<ParticleSystem>(), nullptr);
    EXPECT_FALSE(b.blood->activeSelf());
    EXPECT_TRUE(b.root->GetComponent<SphereCollider>()->isTrigger());
    EXPECT_EQ(b.root->layer, layers::kIgnoreRaycast);
}

TEST_F(RifleRigTest, SniperClipsCycleTheBoltAndComeBackToRest) {
    RifleParts p = Spawn(GunType::Sniper, 1);  // a bolt action
    Frames(1);
    Transform* bolt = p.model->transform()->Find("Bolt");
    ASSERT_NE(bolt, nullptr);
    // Both rest poses are taken before the clip plays, as the reference for the movement and for
    // the return at the end.
    const glm::vec3 rest = bolt->localPosition();
    const glm::vec3 modelRest = p.model->transform()->localPosition();
    AnimationState* fire = p.clipPlayer->State(p.fireAnim);
    fire->SetSpeed(p.fireAnimSpeed);
    p.clipPlayer->Play(p.fireAnim);
    bool boltBack = false, boltLifted = false;
    // The loop has to outlast the fire clip at its set speed, because the clip is expected to have
    // stopped afterwards. A longer clip or a lower speed needs more frames here.
    for (int i = 0; i < 70; ++i) {
        Frames(1);
        // The flags gather over all frames, since the bolt is back and lifted only during part of
        // the clip.
        boltBack |= bolt->localPosition().z < rest.z - 0.05f;
        boltLifted |= bolt->localEulerAngles().z > 45.0f;
    }
    EXPECT_TRUE(boltBack) << "the fire clip draws the bolt back";
    EXPECT_TRUE(boltLifted) << "after lifting its handle";
    EXPECT_FALSE(p.clipPlayer->isPlaying());
    // The clip must end on the rest pose, or each shot would leave the bolt or the gun a little
    // out of place.
    EXPECT_NEAR(glm::distance(bolt->localPosition(), rest), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(p.model->transform()->localPosition(), modelRest), 0.0f, 1e-4f);
}

TEST_F(RifleRigTest, AssaultStatesFollowAnimCount) {
    RifleParts p = Spawn(GunType::Assault, 2);
    // The index is the value of AnimCount, so 2 stands for "Reload". The order must match the
    // controller's.
    const char* states[] = {"Idle", "Fire", "Reload", "ReloadClip"};
    // Idle is entered twice, once from Fire and once from ReloadClip, so the way back is covered
    // for both.
    for (int count : {1, 0, 2, 3, 0}) {
        p.weaponAnimator->SetInteger("AnimCount", count);
        Frames(3);
        EXPECT_EQ(p.weaponAnimator->currentStateName(), states[count]) << "AnimCount " << count;
    }
}

TEST(RifleDesignTest, ThirtyDesignsAreDistinctAndComplete) {
    std::set<std::string> signatures;
    for (GunType type : {GunType::Sniper, GunType::Assault}) {
        for (int id = 1; id <= content::GunCatalog::kPerType; ++id) {
            const content::RifleDesign& d = content::RifleDesignFor(type, id);
            SCOPED_TRACE(content::RigTemplateName(type, id));
            // A signature joins the part names in order, the finish and the triangle total. Two
            // rifles with equal parts and finish still count as different when their triangle
            // totals differ; a full match collapses in the set and lowers its size below 30.
            std::string sig;
            size_t triangles = 0;
            for (const auto& part : d.parts) {
                EXPECT_TRUE(part.mesh->valid()) << part.name;
                sig += part.name + ",";
                triangles += part.mesh->triangleCount();
            }
            const auto& m = content::Guns().Get(type, id).model;
            sig += std::to_string(static_cast<int>(m.finish)) + "/" + std::to_string(triangles);
            signatures.insert(sig);
            for (const char* needed : {"Receiver", "Barrel", "Magazine", "Bolt", "Trigger", "MuzzleDevice"}) EXPECT_NE(d.Find(needed), nullptr) << needed;
            // Forward is +z, so the muzzle may not lie behind the barrel's front end by more than
            // the 0.001 allowed for rounding.
            EXPECT_GT(d.muzzle.z, d.Find("Barrel")->mesh->bounds().max().z - 0.001f) << "the muzzle is the front of the gun";
            EXPECT_LT(triangles, 12000u) << "low-poly";
            // Fatal, because the next line reads through the pointer.
            ASSERT_TRUE(d.hands && d.hands->valid());
            EXPECT_EQ(d.hands->bindPoses.size(), 4u);
        }
    }
    EXPECT_EQ(signatures.size(), 30u) << "every rifle differs in parts, finish or shape";
}

}  // namespace
