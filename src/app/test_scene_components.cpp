/*
 * Runs the test scene's moving parts each frame. The probe turns input into movement, counts and
 * switched effects, and its counters end up in one line of text stored when it is destroyed.
 * BoneSway and the crosshair work on their own: one poses bones from the clock, the other queues
 * quads on the overlay after the updates.
 */
#include "app/test_scene_components.h"

#include <cmath>
#include <cstdio>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/render_system.h"

using namespace engine;

void TestSceneProbe::Update() {
    if (marker) {
        glm::vec3 move(Input::GetAxis("Horizontal"), 0.0f, Input::GetAxis("Vertical"));
        marker->Translate(move * 4.0f * Time::deltaTime, Space::World);
    }
    if (Input::GetButtonDown("Fire1")) {
        ++shots_;
        rolls_ += Random::Range(0, 1000);
        if (muzzle)
            for (ParticleSystem* ps : muzzle->gameObject()->GetComponentsInChildren<ParticleSystem>()) ps->Emit(1);
    }
    for (const Touch& t : Input::touches()) {
        if (t.phase == TouchPhase::Began) ++touches_;
        // Degrees per unit of drag: 100 units turn the view by 8 degrees.
        if (t.phase == TouchPhase::Moved) yaw_ += t.deltaPosition.x * 0.08f;
    }
    if (view) view->SetLocalEulerAngles({7.0f, yaw_, 0.0f});
    for (int i = 0; i < 3; ++i) {
        // Relies on the key codes for 1, 2 and 3 following one another.
        if (effects[i] && Input::GetKeyDown(static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + i)))
            effects[i]->SetEnabled(!effects[i]->enabled());
    }
    if (!xrayParts.empty() && Input::GetKeyDown(KeyCode::Alpha4)) {
        // The material itself is the on/off state, so no separate flag can drift from it.
        bool on = xrayParts[0]->material != xraySkin;
        for (Renderer* r : xrayParts) r->material = on ? xraySkin : normalSkin;
        if (organ) organ->SetActive(on);
    }
    if (scope && Input::GetKeyDown(KeyCode::Alpha5)) scope->SetEnabled(!scope->enabled());
    if (Input::GetKeyDown(kBackKey)) Application::Quit();
}

void BoneSway::Start() {
    for (Transform* b : bones) rest_.push_back(b->localRotation());
}

void BoneSway::Update() {
    // Bones without a recorded rest rotation are left alone, as all are before Start.
    for (size_t i = 0; i < bones.size() && i < rest_.size(); ++i) {
        // Each bone lags the one before it by 0.6 radians, so the sway travels along the chain.
        float phase = Time::time * 0.8f - static_cast<float>(i) * 0.6f;
        glm::vec3 sway(std::sin(phase) * 4.0f, std::sin(phase * 0.7f) * 7.0f, 0.0f);
        // Built from the rest rotation each time, so the sway does not accumulate.
        bones[i]->SetLocalRotation(rest_[i] * EulerToQuat(sway));
    }
}

void TestSceneProbe::OnApplicationPause(bool paused) {
    if (paused) ++pauses_;
}

std::string TestSceneProbe::State() const {
    glm::vec3 p = marker ? marker->position() : glm::vec3(0.0f);
    char text[200];
    std::snprintf(text, sizeof text, "marker=%.4f,%.4f,%.4f shots=%d rolls=%d touches=%d pauses=%d yaw=%.3f frames=%d", p.x, p.y,
                  p.z, shots_, rolls_, touches_, pauses_, yaw_, Time::frameCount);
    return text;
}

void TestSceneProbe::OnDestroy() { PlayerPrefs::SetString("SceneTest.State", State()); }

void OverlayCrosshair::LateUpdate() {
    if (!RenderSystem::instance) return;
    OverlayDrawList& list = RenderSystem::instance->overlay();
    glm::vec2 c(Screen::width() * 0.5f, Screen::height() * 0.5f);
    const glm::vec4 shade(0.0f, 0.0f, 0.0f, 0.45f), line(1.0f, 1.0f, 1.0f, 0.9f);
    for (int pass = 0; pass < 2; ++pass) {  // a dark outline under white strokes reads on any ground
        // The dark pass widens each stroke by one pixel per side: -14..-5 becomes -15..-4.
        float grow = pass == 0 ? 1.0f : 0.0f;
        glm::vec4 color = pass == 0 ? shade : line;
        list.AddQuad({}, c + glm::vec2(-14 - grow, -1 - grow), c + glm::vec2(-5 + grow, 1 + grow), {0, 0}, {1, 1}, color);
        list.AddQuad({}, c + glm::vec2(5 - grow, -1 - grow), c + glm::vec2(14 + grow, 1 + grow), {0, 0}, {1, 1}, color);
        list.AddQuad({}, c + glm::vec2(-1 - grow, -14 - grow), c + glm::vec2(1 + grow, -5 + grow), {0, 0}, {1, 1}, color);
        list.AddQuad({}, c + glm::vec2(-1 - grow, 5 - grow), c + glm::vec2(1 + grow, 14 + grow), {0, 0}, {1, 1}, color);
    }
}
