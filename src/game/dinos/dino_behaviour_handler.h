// One dinosaur: drives it on the navigation mesh (roaming, fleeing, charging), feeds its
// animation controller, takes the hits and decides its death, and carries its extras (blood,
// X-ray material and organs, weak points, slow motion).
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/material.h"

namespace engine {
class Animator;
class Collider;
class NavMeshAgent;
struct RaycastHit;
}  // namespace engine

enum class e_DinoState : int { Idle = 0, Walk = 1, Run = 2, Eat = 3, Attack = 4, Hurt = 5, Died = 6 };
enum class e_DinoBihaviour : int { RunAway = 0, AttacktoPlayer = 1, AttackOthers = 2 };

class DinoBehaviourHandler : public engine::Component {
public:
    bool Is_FlyingDino = false;
    e_DinoState m_DinoState = e_DinoState::Idle;
    e_DinoBihaviour m_DinoBihaviour = e_DinoBihaviour::RunAway;
    bool mb_RespondinStart = false;
    engine::Ref<engine::GameObject> mg_Player;  // its first child is the point attackers chase and face
    engine::Animator* m_Animator = nullptr;
    engine::NavMeshAgent* m_Agent = nullptr;
    float mf_HealthVal = 100.0f;
    std::vector<engine::Collider*> m_Colliders;
    engine::Transform* mt_TargetPos = nullptr;  // goal of RunAway: a marker of the level object
    float mf_WalkSpeed = 3.0f;   // units per second
    float mf_RunSpeed = 9.0f;    // units per second
    float mf_AnimSpeed = 1.0f;   // the animation's rate outside slow motion
    float mf_DistoAttack = 4.0f;  // reach, scene units of remaining path
    engine::Ref<engine::GameObject> AttackOthersObj;
    bool mb_CanMove = false;
    bool isAttack = false;
    std::string obj_HitBloodProjector;  // template of the blood decal projector
    engine::Ref<engine::GameObject> _bloodEffect;
    engine::Ref<engine::GameObject> _bloodProjector;
    std::string BloodPart;  // template of the blood burst
    engine::MaterialPtr mat_Transparancy;
    engine::MaterialPtr mat_Normal;
    engine::GameObject* mg_Brain = nullptr;
    engine::GameObject* mg_Heart = nullptr;
    engine::GameObject* mg_Lungs = nullptr;
    bool mb_Brain = false, mb_Heart = false, mb_Lungs = false;
    std::vector<engine::GameObject*> mg_Wkpts;
    // This dinosaur's own voice, put on the sound manager's shared attack and death sources when
    // they play; none keeps what those sources carry.
    engine::AudioClipPtr attackVoice, deathVoice;
    engine::GameObject* mg_MiniMapMarker = nullptr;  // optional: switched off with its picture cleared on death

    void Start() override;
    void Update() override;

    void Alert() { mb_CanMove = true; }
    void Apply_Damage(float _val, int _shotval);
    void Activate_BloodProjector(const engine::RaycastHit& hit);
    void Make_Idle();
    void Set_TransparancyShader();
    void Set_NormalShader();
    void Set_Organs(bool _isActive);
    void Set_Wkpt();
    void Call_SlowMotion(bool _status);
    void StopDino();
    void StartDino();
    void DamagetoPlayer();
    void SetTime();

    // Delayed steps and calls by name.
    void RunAway();
    void AttackToPlayer();
    void AttackOthers();
    void Disable_Colliders();
    void PlayDinoDieEffect();

    const engine::MethodTable& methods() const override;

private:
    void Check_Behavior();
    void RoamBehaviour();
    void SetAgentEnabled(bool on);
    void SetAnimatorEnabled(bool on);
    void SetAgentSpeed(float speed);
    void LookTowardPlayer();

    float nextRoamPickTime_ = 0.0f;  // game time before which no new roaming goal is picked
};
