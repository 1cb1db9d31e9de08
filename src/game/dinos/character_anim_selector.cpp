/*
 * Copies a set of flags to bool parameters of the Animator on the same object, once per request,
 * so several flags can be changed together before the request.
 */
#include "game/dinos/character_anim_selector.h"

#include "engine/anim/animator.h"

void CharacterAnimSelector::Start() { _animator = GetComponent<engine::Animator>(); }

void CharacterAnimSelector::Update() {
    if (!_changeState) return;
    ChangeState();
    // Cleared even when ChangeState found no Animator, so a request lasts for one Update.
    _changeState = false;
}

void CharacterAnimSelector::ChangeState() {
    if (!_animator) return;
    // The strings must match the controller's parameters exactly; note that sitOnRoad feeds
    // "SittingOnRoad".
    const std::pair<const char*, bool> flags[] = {
        {"WithGun", withGun},       {"ClimbingRope", climbingRope}, {"Dancing", dancing},
        {"Sitting", sitting},       {"PsycoRun", psycoRun},         {"TalkingOnPhone", talkingOnPhone},
        {"GirlTalking", girlTalking}, {"TellingSecret", tellingSecret}, {"SittingOnRoad", sitOnRoad},
        {"Yelling", yelling},       {"Hanging", hanging},           {"Run", run},
        {"Walk", walk},             {"Dead", dead},                 {"Idle", idle},
        {"Crouch", crouch},         {"Shoot", shoot},               {"SlowRun", slowRun},
    };
    for (const auto& [parameter, on] : flags) _animator->SetBool(parameter, on);
}
