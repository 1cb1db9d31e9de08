// What a level holds and how it ends: the sniper group or the assault waves, the target counts,
// level complete, the wave changes, and the level-wide switches (alert, X-ray, slow motion).
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"

class CreateDino;
class DinoBehaviourHandler;

enum class e_PlayerType { None = 0, Sniper = 1, Assault = 2 };

struct SniperLevelInfo {
    bool mb_XRayMode = false;
    bool mb_WaveBased = false;
    bool mb_WeakpointDino = false;
    engine::GameObject* mg_DinoObj = nullptr;  // its children are the placeholders
    std::vector<CreateDino*> mlist_CreateObj;
    std::vector<DinoBehaviourHandler*> mlist_Dinos;
    int mi_LevelTarget = 0;
};

struct Waves {
    engine::GameObject* mg_WaveObj = nullptr;
    engine::GameObject* mg_DinoObj = nullptr;
    std::vector<CreateDino*> mlist_CreateObj;
    std::vector<DinoBehaviourHandler*> mlist_Dinos;
    engine::Transform* mt_PlayerPos = nullptr;  // where the player fights this wave from
    int mi_TargetsinWaves = 0;
};

struct AssaultLevelInfo {
    std::vector<Waves> m_Waves;
};

class LevelInfo : public engine::Component {
public:
    static inline LevelInfo* _instance = nullptr;
    e_PlayerType m_PlayerType = e_PlayerType::None;
    bool mb_DinosAlert = false;
    SniperLevelInfo SniperInfo;
    AssaultLevelInfo AssaultInfo;
    int _itemp = 0;
    int _iWavenum = 0;
    int _iKilledCount = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Set_Target();
    void Check_LevelTargets();
    void AssignPlayer();
    void Make_AllDinoAlert();
    void Call_XRayMode(bool _isActive);
    void Enable_SlowMotion();
    void Disable_SlowMotion();

    // The list that level-wide switches reach: the sniper list, or the current wave's.
    std::vector<DinoBehaviourHandler*>& ActiveDinos();

private:
    engine::Routine ReleaseOneByOne();
    void SetSlowMotion(bool on);
};
