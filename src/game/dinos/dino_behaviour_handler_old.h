// The earlier form of the dinosaur component, which a template can carry instead of
// DinoBehaviourHandler: it moves the dinosaur in straight lines by setting its position (no
// navigation agent), can go for civilians at its goal point, ends the level at its first bite,
// and flies scripted swooping attacks when it is a flier. Nothing else calls it: the level
// lists, the hit resolution and the state machine know DinoBehaviourHandler only, so it acts
// through its own per-frame behaviour.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/material.h"

namespace engine {
class Animator;
class Collider;
struct RaycastHit;
}  // namespace engine

class DinoBehaviourHandlerOld : public engine::Component {
public:
    // Its kills have two death states: by a head shot, or by any other.
    enum class e_DinoState : int { Idle = 0, Walk = 1, Run = 2, Eat = 3, Attack = 4, Hurt = 5, Died_N = 6, Died_H = 7 };
    enum class e_DinoBihaviour : int { RunAway = 0, AttacktoPlayer = 1, AttacktoCivilian = 2 };

    bool Is_FlyingDino = false;
    e_DinoState m_DinoState = e_DinoState::Idle;
    e_DinoBihaviour m_DinoBehaviour = e_DinoBihaviour::RunAway;
    bool mb_RespondinStart = false;
    engine::Ref<engine::GameObject> mg_Player;  // chased and faced at its own position
    engine::Animator* m_Animator = nullptr;
    float mf_HealthVal = 100.0f;
    std::vector<engine::Collider*> m_Colliders;
    engine::Transform* mt_TargetPos = nullptr;  // goal: where it flees to, or the civilians it attacks
    float mf_WalkSpeed = 3.0f;    // units per second
    float mf_RunSpeed = 9.0f;     // units per second
    float mf_DistoAttack = 4.0f;  // straight-line reach to the player
    bool mb_CanMove = false;
    float Yval = 0.0f;  // its own height, kept while it chases the player
    engine::Transform* mt_FlyPos = nullptr;  // a flier's home point
    int _iAttackCount = 0;                   // flying attacks so far
    std::string obj_HitBloodProjector;       // template of the blood decal projector
    engine::Ref<engine::GameObject> _bloodEffect;
    engine::Ref<engine::GameObject> _bloodProjector;
    std::string BloodPart;  // template of the blood burst
    engine::MaterialPtr mat_Transparancy;  // on the skinned mesh of the root's second child
    engine::MaterialPtr mat_Normal;
    engine::GameObject* mg_Brain = nullptr;
    engine::GameObject* mg_Heart = nullptr;
    engine::GameObject* mg_Lungs = nullptr;
    bool mb_Brain = false, mb_Heart = false, mb_Lungs = false;
    std::vector<engine::GameObject*> mg_Wkpts;
    engine::AudioClipPtr attackVoice, deathVoice;  // put on the sound manager's shared sources when they play
    engine::GameObject* mg_MiniMapMarker = nullptr;  // optional: switched off on death

    void Start() override;
    void Update() override;

    void Alert();
    void Apply_Damage(float _val, int _shotval);
    void Activate_BloodProjector(const engine::RaycastHit& hit);
    void Make_Idle();
    void Set_TransparancyShader();
    void Set_NormalShader();
    // On: the one chosen organ; off: all three.
    void Set_Organs(bool _isActive);
    void Set_Wkpt();
    void Disable_Colliders();
    // The flying attacks, a routine that restarts itself; the third attack fails the level.
    engine::Routine Check_FlyingBehavior(float _delay);

    // The attack clips' bite event: this form bites by arriving, so the event changes nothing.
    void DamagetoPlayer() {}

    const engine::MethodTable& methods() const override;

private:
    void AttackToCiviliansandRunAway();
    void AttackToPlayer();
    // Moves straight toward `to` by `speed` x frame time, never past it.
    void StepToward(glm::vec3 to, float speed);
};
