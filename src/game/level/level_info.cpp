/*
 * Counts a level down to its end. Start gathers the dinosaurs made by the placeholders and sets
 * the target count, and Check_LevelTargets takes one off per call. A sniper level has one group
 * and completes when its count reaches zero; an assault level goes on to the next wave and
 * completes after the last. ActiveDinos picks the list in force, so at a wave change _iWavenum,
 * Set_Target and AssignPlayer have to follow each other in that order.
 */
#include "game/level/level_info.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "game/assault/assault_movement.h"
#include "game/dinos/dino_behaviour_handler.h"
#include "game/level/create_dino.h"
#include "game/level/game_manager.h"
#include "game/state/sound_play.h"
#include "game/state/static_variables.h"
#include "ui/front/page_anim_handler.h"
#include "ui/level/fade_in_out.h"
#include "ui/level/in_game_ui_handler.h"

namespace {

// Collects the placeholders under `holder` and the dinosaurs they made (child 0 of each).
void CollectDinos(engine::GameObject* holder, std::vector<CreateDino*>& creates, std::vector<DinoBehaviourHandler*>& dinos) {
    // Both lists start empty, so collecting again never enters a dinosaur twice, and a null holder
    // leaves them empty.
    creates.clear();
    dinos.clear();
    if (!holder) return;
    for (engine::Transform* child : holder->transform()->children()) {
        if (auto* c = child->gameObject()->GetComponent<CreateDino>()) creates.push_back(c);
    }
    engine::GameObject* player = GameManager::_instance ? GameManager::_instance->mg_PlayerIns : nullptr;
    for (CreateDino* c : creates) {
        // A placeholder must have made its dinosaur before this runs. One with no child, or whose
        // child 0 has no handler, stays in creates but adds no target.
        if (c->transform()->childCount() == 0) continue;
        auto* dino = c->transform()->GetChild(0)->gameObject()->GetComponent<DinoBehaviourHandler>();
        if (!dino) continue;
        // The player may still be null here if the rig has not been created; AssignPlayer fills it
        // in later.
        dino->mg_Player = player;
        dinos.push_back(dino);
    }
}

void SetText(engine::Text* text, int value) {
    if (text) text->text = std::to_string(value);
}

}  // namespace

void LevelInfo::Awake() { _instance = this; }

void LevelInfo::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

// Returns the stored list itself, not a copy, and AssignPlayer relies on that by comparing
// addresses. GameManager's flag decides the mode, with m_PlayerType used only when there is no
// manager. The wave number is clamped: 3 with three waves gives the last, index 2. Without waves
// the sniper list is returned.
std::vector<DinoBehaviourHandler*>& LevelInfo::ActiveDinos() {
    bool sniper = GameManager::_instance ? GameManager::_instance->_isSniperLevel : m_PlayerType == e_PlayerType::Sniper;
    if (sniper || AssaultInfo.m_Waves.empty()) return SniperInfo.mlist_Dinos;
    int wave = std::clamp(_iWavenum, 0, static_cast<int>(AssaultInfo.m_Waves.size()) - 1);
    return AssaultInfo.m_Waves[wave].mlist_Dinos;
}

void LevelInfo::Start() {
    InGameUIHandler* ui = InGameUIHandler::_instance;
    if (StaticVariables::mi_Guntype == 1) {
        m_PlayerType = e_PlayerType::Sniper;
        CollectDinos(SniperInfo.mg_DinoObj, SniperInfo.mlist_CreateObj, SniperInfo.mlist_Dinos);
        // Counts dinosaurs actually found, not placeholders, so an empty placeholder cannot keep
        // the level from completing.
        SniperInfo.mi_LevelTarget = static_cast<int>(SniperInfo.mlist_Dinos.size());
        if (ui) SetText(ui->Text_TtlTargets, SniperInfo.mi_LevelTarget);
    } else if (StaticVariables::mi_Guntype == 2) {
        m_PlayerType = e_PlayerType::Assault;
        Set_Target();
        // Later waves have not been collected yet and their dinosaur lists are empty, so the total
        // shown counts the holders' children instead: waves with 3 and 4 children give 7.
        for (const Waves& w : AssaultInfo.m_Waves) _itemp += w.mg_DinoObj ? w.mg_DinoObj->transform()->childCount() : 0;
        if (ui) SetText(ui->Text_TtlTargets, _itemp);
    }
    StaticVariables::_iSlowMotionCount = 1;
    if (SniperInfo.mb_WaveBased) {
        // All are held still before the coroutine starts letting them go.
        for (DinoBehaviourHandler* d : SniperInfo.mlist_Dinos) d->mb_CanMove = false;
        StartCoroutine(ReleaseOneByOne());
    }
}

engine::Routine LevelInfo::ReleaseOneByOne() {
    // The list shrinks as dinosaurs die, so walk a copy of who was there at the start.
    std::vector<engine::Ref<DinoBehaviourHandler>> order(SniperInfo.mlist_Dinos.begin(), SniperInfo.mlist_Dinos.end());
    // The first dinosaur goes at once. The wait follows every entry, so one that is already gone
    // is skipped but still takes up its turn.
    for (auto& dino : order) {
        if (dino) {
            dino->mb_CanMove = true;
            dino->m_DinoState = e_DinoState::Run;
        }
        co_await engine::WaitForSeconds(static_cast<float>(engine::Random::Range(4, 6)));
    }
}

void LevelInfo::Set_Target() {
    engine::Debug::Log("------------- SetTarget");
    if (_iWavenum < 0 || _iWavenum >= static_cast<int>(AssaultInfo.m_Waves.size())) return;
    Waves& wave = AssaultInfo.m_Waves[_iWavenum];
    // Placeholders make their dinosaurs on being switched on, so the wave object must be active
    // before CollectDinos looks for them; the other way round would find none.
    if (wave.mg_WaveObj) wave.mg_WaveObj->SetActive(true);
    CollectDinos(wave.mg_DinoObj, wave.mlist_CreateObj, wave.mlist_Dinos);
    engine::Debug::Log("dinoobj child count=" + std::to_string(wave.mg_DinoObj ? wave.mg_DinoObj->transform()->childCount() : 0));
    wave.mi_TargetsinWaves = static_cast<int>(wave.mlist_Dinos.size());
}

// Each call stands for one kill. With a target of 3, the third call brings the count to 0 and
// completes the level or moves to the next wave.
void LevelInfo::Check_LevelTargets() {
    GameManager* gm = GameManager::_instance;
    InGameUIHandler* ui = InGameUIHandler::_instance;
    bool sniper = m_PlayerType == e_PlayerType::Sniper;
    Waves* wave = nullptr;
    if (sniper) {
        SniperInfo.mi_LevelTarget -= 1;
    } else {
        if (_iWavenum < 0 || _iWavenum >= static_cast<int>(AssaultInfo.m_Waves.size())) return;
        wave = &AssaultInfo.m_Waves[_iWavenum];
        // An extra call for a wave already at zero is dropped, so it neither raises the kill count
        // nor triggers a second wave change.
        if (wave->mi_TargetsinWaves <= 0) return;
        wave->mi_TargetsinWaves -= 1;
    }
    _iKilledCount += 1;
    if (ui) {
        SetText(ui->Text_CurrentTargets, _iKilledCount);
        if (ui->mg_TargetPanel) engine::Tween::PunchScale(ui->mg_TargetPanel, {0.5f, 0.5f, 0.0f}, 0.5f);
    }
    // Read before the state is touched below: a last kill after a failure still counts on the
    // panel but cannot turn the failure into a completed level, and completion is announced once.
    bool ended = gm && (gm->m_GameState == e_GameState::LC || gm->m_GameState == e_GameState::LF);

    if (sniper) {
        if (SniperInfo.mi_LevelTarget > 0 || ended) return;
        engine::Debug::Log("----  Sniper Level Tareget Done :::: LC");
        if (gm) gm->m_GameState = e_GameState::LC;
        if (ui) ui->Show_UIObj(e_GameState::LC, 3.0f);
        PlayAlone(&Sound_Manager::Sound_Levelcomplete);
        return;
    }
    if (wave->mi_TargetsinWaves != 0) return;
    // With three waves the last has index 2, and 2 + 1 equals the size, so the level is done.
    if (_iWavenum + 1 == static_cast<int>(AssaultInfo.m_Waves.size())) {
        if (ended) return;
        engine::Debug::Log("----  Assault Level Tareget Done :::: LC");
        if (gm) gm->m_GameState = e_GameState::LC;
        if (ui) ui->Show_UIObj(e_GameState::LC, 3.0f);
        return;
    }
    if (ui && ui->im_FadeObj) {
        if (auto* fade = ui->im_FadeObj->gameObject()->GetComponentInParent<FadeInOut>()) fade->StartCoroutine(fade->Call_Fade(0.1f));
    }
    // The number goes up first because Set_Target and AssignPlayer both use it to find the wave.
    _iWavenum += 1;
    Set_Target();
    AssignPlayer();
    engine::Debug::Log("---- Activate Next Wave :::: " + std::to_string(_iWavenum));
    // Up to level 5 the player is moved to the wave's position. Clearing mb_Reached keeps
    // Make_AllDinoAlert from rousing the wave until it is set again. Later levels show an alert
    // and do not move the player from here.
    if (StaticVariables::mi_CurrentLevel <= 5) {
        if (AssaultMovement* mover = AssaultMovement::_instance) {
            mover->mb_Reached = false;
            if (auto* page = ui && ui->mg_PlayArea ? ui->mg_PlayArea->GetComponent<PageAnimHandler>() : nullptr) page->Invoke("Call_TweenOut", 0.2f);
            mover->mt_MovetoPos = AssaultInfo.m_Waves[_iWavenum].mt_PlayerPos;
            mover->Invoke("MovetoNextWavePos", 2.0f);
        }
    } else if (ui) {
        ui->Invoke("Show_Alert", 1.0f);
    }
}

void LevelInfo::AssignPlayer() {
    engine::GameObject* player = GameManager::_instance ? GameManager::_instance->mg_PlayerIns : nullptr;
    // Comparing addresses tells which list ActiveDinos chose, including its fallback to the sniper
    // list when there are no waves. Only the assault path clears the alert flag, so that a new
    // wave can be alerted.
    if (&ActiveDinos() == &SniperInfo.mlist_Dinos) {
        for (DinoBehaviourHandler* d : SniperInfo.mlist_Dinos) d->mg_Player = player;
        return;
    }
    mb_DinosAlert = false;
    for (DinoBehaviourHandler* d : ActiveDinos()) d->mg_Player = player;
}

// Works once per flag: further calls return at once until AssignPlayer clears it for the next
// wave. Assault dinosaurs are roused only while the player stands at the reached position.
void LevelInfo::Make_AllDinoAlert() {
    if (mb_DinosAlert) return;
    mb_DinosAlert = true;
    if (m_PlayerType == e_PlayerType::Sniper) {
        for (DinoBehaviourHandler* d : SniperInfo.mlist_Dinos) {
            d->Alert();
            if (SniperInfo.mb_WeakpointDino) d->Set_Wkpt();
        }
        return;
    }
    if (AssaultMovement::_instance && AssaultMovement::_instance->mb_Reached) {
        for (DinoBehaviourHandler* d : ActiveDinos()) d->Alert();
    }
}

// Records the mode on GameManager and swaps shaders on the sniper list alone; assault waves are
// not touched.
void LevelInfo::Call_XRayMode(bool _isActive) {
    if (GameManager::_instance) GameManager::_instance->mb_XRayOn = _isActive;
    for (DinoBehaviourHandler* d : SniperInfo.mlist_Dinos) {
        if (_isActive) d->Set_TransparancyShader();
        else d->Set_NormalShader();
    }
}

void LevelInfo::SetSlowMotion(bool on) {
    for (DinoBehaviourHandler* d : ActiveDinos()) d->Call_SlowMotion(on);
}

void LevelInfo::Enable_SlowMotion() { SetSlowMotion(true); }
void LevelInfo::Disable_SlowMotion() { SetSlowMotion(false); }
