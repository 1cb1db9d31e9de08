#include "assets/guns/rifle_anims.h"

#include <cmath>

namespace content {

namespace {

using engine::ClipBuilder;
using engine::Ease;
using engine::Keyframes;

// The right hand's offset from the grip to the bolt knob, before and after the bolt is lifted
// by `lift` degrees about the bore.
glm::vec3 ToKnob(const RifleDesign& d, float lift) {
    const glm::vec3 knob(0.052f, -0.026f, -0.012f);
    const float a = glm::radians(lift);
    const glm::vec3 turned(knob.x * std::cos(a) - knob.y * std::sin(a), knob.x * std::sin(a) + knob.y * std::cos(a), knob.z);
    // Where the curled fingers of the hand on the grip are, relative to its wrist bone.
    const glm::vec3 fingers = d.rightHand + glm::vec3(0.016f, -0.025f, 0.022f);
    return d.boltPivot + turned - fingers;
}

// The left hand's offset from the forend to below the magazine well.
glm::vec3 ToMagazine(const RifleDesign& d) {
    return glm::vec3(-0.004f, d.magazineWell.y - 0.085f - (d.forendBottom - 0.011f), d.magazineWell.z - d.leftHand.z + 0.01f);
}

// Lift, draw back, push and turn down the bolt between normalized times t0 and t1, with the
// right hand on its knob.
void BoltCycle(ClipBuilder& c, const RifleDesign& d, float t0, float t1) {
    const float s = t1 - t0;
    auto at = [&](float f) { return t0 + s * f; };
    const glm::vec3 knob = ToKnob(d, 0.0f), lifted = ToKnob(d, 62.0f), back(0.0f, 0.0f, -0.075f);
    c.Rotate("Bolt", {{at(0.12f), {0, 0, 0}}, {at(0.26f), {0, 0, 62}, Ease::OutQuad}, {at(0.74f), {0, 0, 62}}, {at(0.88f), {0, 0, 0}, Ease::InQuad}});
    c.Move("Bolt", {{at(0.26f), {0, 0, 0}}, {at(0.44f), back, Ease::OutQuad}, {at(0.6f), {0, 0, 0}, Ease::InQuad}});
    c.Move("Arm_R", {{at(0.0f), {0, 0, 0}},
                     {at(0.12f), knob, Ease::OutQuad},
                     {at(0.26f), lifted},
                     {at(0.44f), lifted + back, Ease::OutQuad},
                     {at(0.6f), lifted, Ease::InQuad},
                     {at(0.74f), lifted},
                     {at(0.88f), knob},
                     {at(1.0f), {0, 0, 0}}});
    c.Rotate("Hand_R", {{at(0.0f), {0, 0, 0}}, {at(0.12f), {-10, 10, -15}}, {at(0.88f), {-10, 10, -15}}, {at(1.0f), {0, 0, 0}}});
}

// A quick pull and release of a charging handle or the side lever.
void HandlePull(ClipBuilder& c, float t0, float t1) {
    c.Move("Bolt", {{t0, {0, 0, 0}}, {t0 + (t1 - t0) * 0.4f, {0, 0, -0.06f}, Ease::OutQuad}, {t1, {0, 0, 0}, Ease::InQuad}});
}

void Recoil(ClipBuilder& c, float peak, float settle, float kick, float lift) {
    c.Move("Model", {{0, {0, 0, 0}}, {peak, {0, kick * 0.18f, -kick}, Ease::OutQuad}, {settle, {0, 0, 0}}});
    c.Rotate("Model", {{0, {0, 0, 0}}, {peak, {-lift, 0, lift * 0.2f}, Ease::OutQuad}, {settle, {0, 0, 0}}});
}

// The rifle rolled toward the view for a magazine change.
const glm::vec3 kTilt(-4.0f, -10.0f, 28.0f);
const glm::vec3 kTiltMove(-0.075f, 0.085f, -0.02f);
// A new magazine held below the well before it goes in: low enough to clear it, high enough to
// stay in view with the hand under it.
const glm::vec3 kMagazineShown(0.0f, -0.055f, 0.0f);

}  // namespace

std::vector<engine::ClipPtr> SniperClips(const RifleDesign& d, const GunDef& gun) {
    std::vector<engine::ClipPtr> clips;

    ClipBuilder fire(kFireClip, 0.9f, false);
    Recoil(fire, 0.05f, 0.32f, 0.05f, 7.0f);
    if (d.boltAction) BoltCycle(fire, d, 0.36f, 0.95f);
    else HandlePull(fire, 0.02f, 0.12f);
    clips.push_back(fire.Build());

    ClipBuilder reload(kReloadClip, gun.reloadTime, false);
    reload.Rotate("Model", {{0, {0, 0, 0}}, {0.12f, kTilt}, {0.82f, kTilt}, {0.95f, {0, 0, 0}}});
    reload.Move("Model", {{0, {0, 0, 0}}, {0.12f, kTiltMove}, {0.82f, kTiltMove}, {0.95f, {0, 0, 0}}});
    // The old magazine drops out of view with the hand; the new one comes up in it, is held in
    // sight below the well and pushed home, so the left hand is on the rifle or in view throughout.
    const glm::vec3 mag = ToMagazine(d), away(-0.03f, -0.16f, -0.04f);
    reload.Move("Magazine", {{0.2f, {0, 0, 0}}, {0.3f, {0, -0.25f, 0.02f}, Ease::InQuad}, {0.31f, away}, {0.42f, kMagazineShown, Ease::OutQuad},
                             {0.54f, kMagazineShown}, {0.62f, {0, 0, 0}, Ease::InQuad}});
    reload.Move("Arm_L", {{0.08f, {0, 0, 0}},
                          {0.2f, mag, Ease::OutQuad},
                          {0.3f, mag + away},
                          {0.42f, mag + kMagazineShown, Ease::OutQuad},
                          {0.54f, mag + kMagazineShown},
                          {0.62f, mag, Ease::InQuad},
                          {0.66f, mag + glm::vec3(0, 0.006f, 0)},
                          {0.8f, {0, 0, 0}}});
    reload.Rotate("Hand_L", {{0.08f, {0, 0, 0}}, {0.2f, {0, 0, -25}}, {0.66f, {0, 0, -25}}, {0.8f, {0, 0, 0}}});
    if (d.boltAction) BoltCycle(reload, d, 0.7f, 0.98f);
    else HandlePull(reload, 0.72f, 0.82f);
    clips.push_back(reload.Build());

    ClipBuilder ready(kReadyClip, 0.6f, false);
    ready.Move("Model", {{0, {0, -0.12f, -0.05f}}, {1, {0, 0, 0}, Ease::OutCubic}});
    ready.Rotate("Model", {{0, {28, -10, 12}}, {1, {0, 0, 0}, Ease::OutBack}});
    clips.push_back(ready.Build());
    return clips;
}

engine::ControllerPtr AssaultWeaponController(const RifleDesign& d, const GunDef& gun) {
    using namespace engine;
    const glm::vec3 mag = ToMagazine(d), below(0.0f, -0.12f, 0.0f);

    auto idle = ClipBuilder("Idle", 3.0f, true).Bob("Model", {0, 0.0015f, 0}).Swing("Model", {0.4f, 0.3f, 0}, 0.25f).Build();
    ClipBuilder fireB("Fire", 0.1f, true);
    Recoil(fireB, 0.25f, 1.0f, 0.026f, 2.6f);
    auto fire = fireB.Build();

    ClipBuilder out("Reload", 0.75f, false);
    out.Rotate("Model", {{0, {0, 0, 0}}, {0.3f, kTilt}});
    out.Move("Model", {{0, {0, 0, 0}}, {0.3f, kTiltMove}});
    out.Move("Magazine", {{0.3f, {0, 0, 0}}, {0.6f, {0, -0.25f, 0.02f}, Ease::InQuad}, {0.62f, below}});
    out.Move("Arm_L", {{0, {0, 0, 0}}, {0.35f, mag, Ease::OutQuad}, {0.6f, mag + glm::vec3(-0.03f, -0.16f, -0.04f)}, {1.0f, mag + below}});
    out.Rotate("Hand_L", {{0, {0, 0, 0}}, {0.35f, {0, 0, -25}}});
    auto reloadOut = out.Build();

    ClipBuilder in("ReloadClip", 1.0f, false);
    in.Rotate("Model", {{0, kTilt}, {0.85f, kTilt}, {1.0f, {0, 0, 0}}});
    in.Move("Model", {{0, kTiltMove}, {0.85f, kTiltMove}, {1.0f, {0, 0, 0}}});
    in.Move("Magazine", {{0, below}, {0.3f, kMagazineShown, Ease::OutQuad}, {0.72f, kMagazineShown}, {0.82f, {0, 0, 0}, Ease::InQuad}});
    in.Move("Arm_L", {{0, mag + below}, {0.3f, mag + kMagazineShown, Ease::OutQuad}, {0.72f, mag + kMagazineShown}, {0.82f, mag, Ease::InQuad},
                      {0.86f, mag + glm::vec3(0, 0.006f, 0)}, {1.0f, {0, 0, 0}}});
    in.Rotate("Hand_L", {{0, {0, 0, -25}}, {0.86f, {0, 0, -25}}, {1.0f, {0, 0, 0}}});
    HandlePull(in, 0.86f, 0.98f);
    auto reloadIn = in.Build();

    AnimatorControllerDef def{gun.name + "_Weapon"};
    def.parameters = {{"AnimCount", ParameterType::Int}};
    LayerDef& base = def.layers.emplace_back();
    base.states = {{"Idle", idle}, {"Fire", fire}, {"Reload", reloadOut}, {"ReloadClip", reloadIn}};
    const float fades[] = {0.12f, 0.02f, 0.1f, 0.04f};
    for (int i = 0; i < 4; ++i)
        base.transitions.push_back({"", base.states[i].name, {{"AnimCount", ConditionOp::Equals, static_cast<float>(i)}}, fades[i]});
    return AnimatorController::Create(std::move(def));
}

engine::ControllerPtr ArmsController() {
    using namespace engine;
    static const ControllerPtr controller = [] {
        auto breathe = ClipBuilder("Arms_Breathe", 3.2f, true).Bob("WeaponRoot", {0, 0.0012f, 0}).Swing("WeaponRoot", {0.3f, 0.2f, 0}, 0.3f).Build();
        auto walk = ClipBuilder("Arms_Walk", 0.9f, true)
                        .Bob("WeaponRoot", {0, 0.006f, 0}, 0.0f, 2.0f)
                        .Bob("WeaponRoot", {0.008f, 0, 0}, 0.25f)
                        .Swing("WeaponRoot", {0.8f, 0, 1.2f}, 0.25f)
                        .Build();
        auto run = ClipBuilder("Arms_Run", 0.9f, true)
                       .Bob("WeaponRoot", {0, 0.014f, 0}, 0.0f, 2.0f, {0, -0.015f, 0})
                       .Bob("WeaponRoot", {0.018f, 0, 0}, 0.25f)
                       .Swing("WeaponRoot", {2.0f, 1.5f, 3.5f}, 0.25f, 1.0f, {8.0f, -10.0f, -6.0f})
                       .Build();
        auto air = ClipBuilder("Arms_Air", 1.0f, true).Hold("WeaponRoot", Channel::Position, {0, -0.02f, 0}).Hold("WeaponRoot", Channel::Rotation, {6, 0, 0}).Build();

        AnimatorControllerDef def{"Arms"};
        def.parameters = {{"twohanded", ParameterType::Bool, 1.0f},
                          {"speed", ParameterType::Float},
                          {"grounded", ParameterType::Bool, 1.0f},
                          {"jump", ParameterType::Bool}};
        LayerDef& base = def.layers.emplace_back();
        StateDef move{"Move"};
        move.blendParameter = "speed";
        move.blend = {{0.0f, breathe}, {6.0f, walk}, {18.0f, run}};
        base.states = {move, {"Air", air}};
        base.transitions = {{"Move", "Air", {{"grounded", ConditionOp::IsFalse}}, 0.15f},
                            {"Air", "Move", {{"grounded", ConditionOp::IsTrue}}, 0.2f}};
        return AnimatorController::Create(std::move(def));
    }();
    return controller;
}

}  // namespace content
