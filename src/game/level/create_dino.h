// A dinosaur placeholder in a level object: when the level is first switched on it creates its
// dinosaur from a template, as its child 0, and sets the dinosaur's start state and behaviour.
#pragma once

#include <string>

#include "engine/core/component.h"

class DinoBehaviourHandler;

class CreateDino : public engine::Component {
public:
    enum class e_InitialState { Idle = 0, Walk = 1, Run = 2 };
    enum class e_MainBehavior { RunAway = 0, AttackPlayer = 1, AttackOthers = 2 };

    std::string _sDinoName;
    e_InitialState m_InitialState = e_InitialState::Idle;
    e_MainBehavior m_MainBehavior = e_MainBehavior::RunAway;
    bool _isRespondinStart = false;
    bool _isFlyingDino = false;
    bool _isHeart = false, _isLungs = false, _isBrain = false;
    float _fPace = 1.0f;  // the dinosaur's tempo: its walk and run speeds and its clips' rate, times this
    engine::Transform* _tRunawayPos = nullptr;
    engine::Transform* _tAttackPos = nullptr;
    engine::GameObject* _gFlyingPath = nullptr;  // its children are the flight's waypoints
    engine::GameObject* _gDino = nullptr;
    DinoBehaviourHandler* scr_Dino = nullptr;

    void Awake() override { Set_ForGamePlay(); }
    void Set_ForGamePlay();
    // An authoring aid: fills this placeholder from an authored dinosaur above it.
    void Set_Properties();
};
