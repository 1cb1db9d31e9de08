/*
 * Checks the particle emitter and the decal spawner by stepping an engine with a fixed time step
 * and reading particle counts, positions and colours. Tests take a switched-off system from the
 * fixture, set its fields, then switch its object on, which starts it if it plays on awake; the
 * others are fed by Emit. Frames then advance it by sixtieths of a second, so the expected numbers
 * follow from rate, lifetime and elapsed frames. The decal test uses a wall and a camera instead.
 */
#include "engine/render/particle_system.h"

#include <gtest/gtest.h>

#include "engine/render/decal.h"
#include "render_fixture.h"

namespace {
using engine::ParticleSystem;

class ParticleTest : public RenderFixture {
protected:
    // Returns the system with its object still inactive, so a test can set its fields before
    // SetActive(true) makes it awake. The fixed seed makes random choices repeat from run to run.
    ParticleSystem* MakeSystem(bool playOnAwake = true) {
        engine::GameObject* go = engine::GameObject::Create("Fx");
        go->SetActive(false);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->playOnAwake = playOnAwake;
        ps->randomSeed = 42;
        return ps;
    }
    // Sixty frames are one second of game time.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine.Frame(1.0f / 60.0f);
    }
};

TEST_F(ParticleTest, LoopingEmitterMakesItsRateScaledByQuality) {
    ParticleSystem* rain = MakeSystem();
    rain->rateOverTime = 60.0f;
    // Ten seconds outlasts the whole test, so no particle dies and the count equals the number
    // emitted: 60 per second for one second.
    rain->startLifetime = {10.0f, 10.0f};
    rain->gameObject()->SetActive(true);
    Run(60);
    EXPECT_NEAR(rain->particleCount(), 60, 1);
    EXPECT_TRUE(rain->isPlaying());

    engine::QualitySettings::SetQualityLevel(0);  // a quarter of the particles
    // Stop and Clear empty the system so that the second count starts from zero: 60 per second
    // times a quarter gives 15.
    rain->Stop();
    rain->Clear();
    rain->Play();
    Run(60);
    EXPECT_NEAR(rain->particleCount(), 15, 1);
}

TEST_F(ParticleTest, BurstsPlayWhenTheObjectIsSwitchedOnAndParticlesDie) {
    ParticleSystem* blood = MakeSystem();
    blood->loop = false;
    blood->duration = 1.0f;
    blood->rateOverTime = 0.0f;
    blood->bursts = {{0.0f, 30}, {0.5f, 10}};
    blood->startLifetime = {0.8f, 0.8f};
    blood->gameObject()->SetActive(true);
    EXPECT_EQ(blood->particleCount(), 30);  // in the frame it was switched on
    // 31 frames are about 0.52 s: past the second burst at 0.5 s but short of the 0.8 s lifetime,
    // so 30 + 10 are alive.
    Run(31);
    EXPECT_EQ(blood->particleCount(), 40);
    Run(30);
    // After 61 frames, about 1.02 s, the one-second duration of this non-looping system is over.
    EXPECT_FALSE(blood->isEmitting());
    Run(30);
    // The last burst dies at 0.5 + 0.8 = 1.3 s, and 91 frames reach about 1.52 s.
    EXPECT_EQ(blood->particleCount(), 0);
    // Switched on again, it plays again.
    blood->gameObject()->SetActive(false);
    blood->gameObject()->SetActive(true);
    EXPECT_EQ(blood->particleCount(), 30);
}

TEST_F(ParticleTest, EmitMakesExactlyNWhateverTheQuality) {
    engine::QualitySettings::SetQualityLevel(0);
    ParticleSystem* muzzle = MakeSystem(false);
    muzzle->gameObject()->SetActive(true);
    EXPECT_FALSE(muzzle->isPlaying());
    muzzle->Emit(7);
    EXPECT_EQ(muzzle->particleCount(), 7);
    muzzle->maxParticles = 9;
    muzzle->Emit(7);
    // 7 + 7 would be 14, so the second call adds two particles and stops at the cap.
    EXPECT_EQ(muzzle->particleCount(), 9);
}

TEST_F(ParticleTest, LocalParticlesRideWithTheObjectWorldOnesStay) {
    ParticleSystem* local = MakeSystem(false);
    ParticleSystem* world = MakeSystem(false);
    world->simulationSpace = engine::ParticleSpace::World;
    for (ParticleSystem* ps : {local, world}) {
        ps->shape = engine::EmitterShape::Point;
        // With no speed and a point shape, any offset in x comes from the object's move alone.
        ps->startSpeed = {0.0f, 0.0f};
        ps->startLifetime = {5.0f, 5.0f};
        ps->gameObject()->SetActive(true);
        ps->Emit(1);
        ps->transform()->SetPosition({10, 0, 0});
    }
    MakeCamera("Main", {0, 0, -20});
    const auto& f = Frame();
    ASSERT_EQ(f.particles.size(), 2u);
    // Sorted so that the check does not depend on which system the frame lists first.
    std::vector<float> xs;
    for (const auto& p : f.particles) xs.push_back(p.position.x);
    std::sort(xs.begin(), xs.end());
    EXPECT_NEAR(xs[0], 0.0f, 1e-5f);   // the world particle stayed where it was made
    EXPECT_NEAR(xs[1], 10.0f, 1e-5f);  // the local one moved with its object
}

TEST_F(ParticleTest, GravityAndColourOverLifetime) {
    ParticleSystem* ps = MakeSystem(false);
    ps->shape = engine::EmitterShape::Point;
    ps->startSpeed = {0.0f, 0.0f};
    ps->startLifetime = {2.0f, 2.0f};
    ps->gravityModifier = 1.0f;
    ps->startColor = {1, 1, 1, 1};
    ps->endColor = {1, 0, 0, 0};
    ps->gameObject()->SetActive(true);
    ps->Emit(1);
    // One second is half of the two-second lifetime. Gravity has brought the speed to -9.81, and
    // alpha and green are halfway from 1 to 0.
    Run(60);
    const engine::Particle& p = ps->particles()[0];
    EXPECT_NEAR(p.velocity.y, -9.81f, 0.01f);
    EXPECT_NEAR(ps->ColorAt(p).a, 0.5f, 0.01f);
    EXPECT_NEAR(ps->ColorAt(p).g, 0.5f, 0.01f);
}

TEST_F(ParticleTest, SameSeedSameParticles) {
    auto positions = [&] {
        ParticleSystem* ps = MakeSystem(false);
        ps->shape = engine::EmitterShape::Sphere;
        ps->gameObject()->SetActive(true);
        ps->Emit(5);
        std::vector<glm::vec3> out;
        for (const auto& p : ps->particles()) out.push_back(p.position);
        // The positions are copied out before the object goes, and the next call builds a fresh
        // system that starts from the same seed.
        engine::Destroy(ps->gameObject());
        return out;
    };
    EXPECT_EQ(positions(), positions());
}

TEST_F(ParticleTest, DecalLiesOnTheSurfaceAndMovesWithWhatItIsOn) {
    MakeCamera("Main", {0, 0, -10});
    auto* wall = MakeCube("Wall", {0, 0, 5});
    auto hole = engine::Material::Create("Hole", engine::ShaderKind::AlphaBlended, {0, 0, 0, 1});
    // The unit cube centred at z = 5 has its near face at 4.5, and the normal points back towards
    // the camera.
    engine::Decal* d = engine::SpawnDecal(hole, {0, 0, 4.5f}, {0, 0, -1}, wall->transform(), 0.2f, "BulletShot");
    EXPECT_EQ(d->gameObject()->name, "BulletShot");
    EXPECT_EQ(d->transform()->parent(), wall->transform());
    EXPECT_NEAR(glm::length(d->transform()->up() - glm::vec3(0, 0, -1)), 0.0f, 1e-5f);
    wall->transform()->SetPosition({3, 0, 5});
    EXPECT_NEAR(glm::length(d->transform()->position() - glm::vec3(3, 0, 4.5f)), 0.0f, 1e-5f);
    const auto& f = Frame();
    ASSERT_EQ(f.cameras[0].decals.size(), 1u);
    EXPECT_EQ(f.cameras[0].decals[0].material, hole.get());
    // A normal straight down still gives a proper pose.
    engine::Decal* floor = engine::SpawnDecal(hole, {0, 0, 0}, {0, -1, 0}, nullptr, 0.2f);
    EXPECT_NEAR(floor->transform()->up().y, -1.0f, 1e-5f);
}

}  // namespace
