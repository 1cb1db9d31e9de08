#include "assets/dinos/dino_clips.h"

#include "engine/anim/clip.h"

namespace content {

namespace {

constexpr float kHeadShotDeath = 7.0f;  // "AnimCount" of the earlier behaviour variant's head-shot death

// Every bone gets a rotation track and the hips a position track, all reading the motion's pose
// at the clip's normalized time (computed once per sample, see DinoMotion::At).
engine::ClipPtr MotionClip(const std::shared_ptr<const DinoMotion>& motion, bool biteEvents) {
    const DinoRig& rig = motion->rig();
    engine::ClipBuilder b(rig.species->name + "_" + DinoAnimStateName(motion->state()), motion->length(), motion->loops());
    for (size_t i = 0; i < rig.bones.size(); ++i) {
        b.Add(rig.bones[i].name, engine::Channel::Rotation,
              engine::RotationFunction([motion, i](float u) { return motion->At(u).local[i]; }));
    }
    b.Add(rig.bones[rig.hips].name, engine::Channel::Position,
          engine::CurveFunction([motion](float u) { return motion->At(u).hipsOffset; }));
    if (biteEvents && motion->state() == DinoAnimState::Attack) b.Event(motion->biteTime(), kDinoBiteEvent);
    return b.Build();
}

}  // namespace

DinoAnimation BuildDinoAnimation(std::shared_ptr<const DinoRig> rig, bool biteEvents) {
    DinoAnimation anim;
    engine::AnimatorControllerDef def{rig->species->name};
    def.parameters = {{kDinoAnimParameter, engine::ParameterType::Int}};
    engine::LayerDef& base = def.layers.emplace_back();
    for (int i = 0; i < kDinoAnimStateCount; ++i) {
        auto state = static_cast<DinoAnimState>(i);
        anim.motions[i] = std::make_shared<const DinoMotion>(rig, state);
        base.states.push_back({DinoAnimStateName(state), MotionClip(anim.motions[i], biteEvents)});
    }
    engine::SelectStateByInt(base, kDinoAnimParameter, 0.25f);
    // The earlier behaviour variant tells a head-shot death (7) from the others (6): one fall serves both.
    base.transitions.push_back({.to = DinoAnimStateName(DinoAnimState::Death),
                                .conditions = {{kDinoAnimParameter, engine::ConditionOp::Equals, kHeadShotDeath}},
                                .fade = 0.25f});
    anim.controller = engine::AnimatorController::Create(std::move(def));
    return anim;
}

}  // namespace content
