/*
 * Takes a level scene from objective to play and through its endings. Start shows the objective
 * and leaves the state at Objective. LevelManager::Enable_Level then sets GamePlay, switches the
 * level object on and calls Set_InitialProperties, which creates the rig, finds the LevelInfo and
 * hands it the player. From then on m_GameState gates the rest: Call_LF and Call_Resume change it
 * only from GamePlay or Pause, and Call_GamePlay brings it back to GamePlay.
 */
#include "game/level/game_manager.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "game/assault/assault_movement.h"
#include "game/assault/generic_shooter_assault.h"
#include "game/assault/playercontroller.h"
#include "game/dinos/dino_behaviour_handler.h"
#include "game/level/level_info.h"
#include "game/level/level_manager.h"
#include "game/sniper/generic_shooter.h"
#include "game/state/sound_play.h"
#include "game/state/static_variables.h"
#include "ui/level/ad_calls.h"
#include "ui/level/in_game_ui_handler.h"
#include "ui/level/mini_map.h"

using SV = StaticVariables;

namespace {
// A null object or an index past the last child is ignored, so a forest without a rain child
// simply shows none.
void SetChildActive(engine::GameObject* go, int index, bool on) {
    if (go && index < go->transform()->childCount()) go->transform()->GetChild(index)->gameObject()->SetActive(on);
}
}  // namespace

void GameManager::Awake() {
    _instance = this;
    engine::SetActive(mg_Environment, true);
}

void GameManager::OnDestroy() {
    // Clears the pointer only while it still names this object, so a newer manager that has
    // already registered itself stays registered.
    if (_instance == this) _instance = nullptr;
}

void GameManager::Start() {
    Show_Objective();
    Sound_Manager::ApplySoundState();
    int level = SV::mi_CurrentLevel;
    if (Sound_Manager* sound = Sound_Manager::_instance) {
        sound->Stop_AllSounds();
        // The lists are tried in the order forest, desert, snow: a level in two of them gets the
        // first one's theme, and a level in none gets no theme.
        if (SV::Contains(SV::_iForestLevels, level)) PlaySound(&Sound_Manager::Sound_ForestTheme);
        else if (SV::Contains(SV::_iDesertLevels, level)) PlaySound(&Sound_Manager::Sound_DesertTheme);
        else if (SV::Contains(SV::_iSnowLevels, level)) PlaySound(&Sound_Manager::Sound_Snow);
    }
    if (AdCalls* ads = AdCalls::instance) ads->RunActions(AdCalls::PageType::InGame, 1, 0);
}

void GameManager::Show_Objective() {
    Check_Envi();
    m_GameState = e_GameState::Objective;
    int level = SV::mi_CurrentLevel;
    // Levels count from 1 and the list from 0, so level 3 shows entry 2. A level outside the list
    // switches on no objective object.
    if (level >= 1 && level <= static_cast<int>(mlist_LevelObjectives.size())) engine::SetActive(mlist_LevelObjectives[level - 1], true);
    if (InGameUIHandler::_instance) InGameUIHandler::_instance->Show_UIObj(e_GameState::Objective, 0.001f);
}

void GameManager::Check_Envi() {
    // Only a scene whose name contains this text is restyled; other scenes keep the sky, fog and
    // ground they were authored with.
    if (engine::SceneManager::GetActiveScene().name.find("Forest_19") == std::string::npos) return;
    int level = SV::mi_CurrentLevel;
    // Rain needs the level in both lists: a level listed as rainy but not as forest takes the
    // clear branch.
    bool rainy = SV::Contains(SV::_iForestLevels, level) && SV::Contains(SV::_iRainyLevels, level);
    if (rainy) {
        engine::RenderSettings::skybox = mat_Rainy;
        engine::RenderSettings::fog = true;
        engine::RenderSettings::fogColor = clr_RainFog;
        engine::SetActive(mg_Forest, true);
        SetChildActive(mg_Forest, 1, true);
        engine::SetActive(mg_Desrt, false);
    } else {
        engine::RenderSettings::fogColor = clr_ForestFog;
        engine::SetActive(mg_Desrt, false);
        engine::SetActive(mg_Forest, true);
        engine::RenderSettings::fog = true;
        engine::RenderSettings::skybox = mat_Forest;
        SetChildActive(mg_Forest, 0, true);
    }
    // A desert level has already been given a forest look above, so this block must come last to
    // replace the sky, fog colour and ground. Fog itself stays on from the branch before.
    if (SV::Contains(SV::_iDesertLevels, level)) {
        engine::RenderSettings::skybox = mat_Desert;
        engine::RenderSettings::fogColor = clr_DesertFog;
        engine::SetActive(mg_Desrt, true);
        engine::SetActive(mg_Forest, false);
    }
}

void GameManager::Disable_Objective() {
    for (engine::GameObject* o : mlist_LevelObjectives) engine::SetActive(o, false);
}

// Relies on the weapon type being final and the level object being on. The order inside matters
// too: weapon, then rig, then LevelInfo, since each step uses the one before.
void GameManager::Set_InitialProperties() {
    PlaySound(&Sound_Manager::Sound_PlayBG);
    int level = SV::mi_CurrentLevel;
    InGameUIHandler* ui = InGameUIHandler::_instance;
    std::string rig;
    // Type 1 means sniper and every other value means assault. The rig's name is built from the
    // gun number: sniper gun 2 gives "SniperPlayer_2".
    if (SV::mi_Guntype == 1) {
        mi_SelectedGun = SV::mi_Selected_Sniper;
        engine::Debug::Log("----- Selected Sniper :::: " + std::to_string(mi_SelectedGun));
        _isSniperLevel = true;
        rig = "SniperPlayer_" + std::to_string(mi_SelectedGun);
    } else {
        _isSniperLevel = false;
        mi_SelectedGun = SV::mi_Selected_Assault;
        rig = "AssaultPlayer_" + std::to_string(mi_SelectedGun);
    }
    // A level without a position entry puts the rig at the origin, unrotated.
    engine::Transform* pose = level >= 1 && level <= static_cast<int>(mt_LevelPos.size()) ? mt_LevelPos[level - 1] : nullptr;
    mg_PlayerIns = engine::Instantiate(rig, pose ? pose->position() : glm::vec3(0.0f),
                                       pose ? pose->rotation() : glm::quat(1, 0, 0, 0));
    mg_Shooter = nullptr;
    if (mg_PlayerIns) {
        engine::Transform* t = mg_PlayerIns->transform();
        // The shooter is found by following first children down from the rig, at most five steps.
        // The walk ends early at an object without children, so a rig with none is its own
        // shooter.
        for (int depth = 0; depth < 5 && t && t->childCount() > 0; ++depth) t = t->GetChild(0);
        mg_Shooter = t ? t->gameObject() : nullptr;
    }

    LevelManager* levels = LevelManager::_instance;
    if (levels && level >= 1 && level <= static_cast<int>(levels->mg_Levels.size()) && levels->mg_Levels[level - 1]) {
        scr_LevelInfo = levels->mg_Levels[level - 1]->GetComponent<LevelInfo>();
    }
    // AssignPlayer reads mg_PlayerIns, so the rig has to exist by now. Dinosaurs collected after
    // this point get the player in CollectDinos instead.
    if (scr_LevelInfo) scr_LevelInfo->AssignPlayer();

    if (_isSniperLevel) {
        Is_Assault = false;
        engine::SetActive(mg_BtnReload, false);
    } else {
        Is_Assault = true;
        if (AssaultMovement::_instance) AssaultMovement::_instance->mg_CurrentPlayer = mg_PlayerIns;
        engine::SetActive(mg_BtnReload, true);
    }
    engine::SetActive(mg_MiniMap, true);
    if (auto* map = mg_MiniMap ? mg_MiniMap->GetComponent<MiniMap>() : nullptr) map->range = _isSniperLevel ? MiniMap::kSniperRange : MiniMap::kAssaultRange;

    if (ui) {
        // Index 0 is the sniper tutorial and 1 the assault one; CheckFire uses the same numbering
        // to hide them.
        if (_isSniperLevel && level == 1) ui->Show_Tuto(0, true);
        if (!_isSniperLevel && level == 2) ui->Show_Tuto(1, true);
        if (_isSniperLevel && level == 5 && SV::mi_Selected_Sniper >= 2) {
            engine::Debug::Log("---- XRAY");
            engine::SetActive(ui->mg_XRayTuto, true);
        }
    }
    // Every level's sniper record decides: an assault level offers no X-ray, so its button goes.
    if (scr_LevelInfo) {
        // With X-ray allowed but a rifle below 2, neither branch runs and the button keeps the
        // state it had.
        if (!scr_LevelInfo->SniperInfo.mb_XRayMode) engine::SetActive(mg_BtnXRay, false);
        else if (SV::mi_Selected_Sniper >= 2) engine::SetActive(mg_BtnXRay, true);
    }
    Invoke("Check_MovementInfo", 1.0f);
}

// Runs one second after the rig is set up. Level 6 pauses only while _iMovementTuto is 0, level 11
// on each run. The time scale is left at 0 on return, so play stays frozen until something raises
// it.
void GameManager::Check_MovementInfo() {
    int level = SV::mi_CurrentLevel;
    InGameUIHandler* ui = InGameUIHandler::_instance;
    if (level == 6 && SV::_iMovementTuto == 0) {
        if (ui) ui->Show_MovementTuto(true);
        engine::Time::timeScale = 0.0f;
    }
    if (level == 11) {
        if (ui) engine::SetActive(ui->mg_WaringObj, true);
        engine::Time::timeScale = 0.0f;
    }
}

// The state test lets the level fail once: a call after level complete, or a second call after a
// failure, leaves state and page alone and only writes the log line.
void GameManager::Call_LF() {
    if (m_GameState == e_GameState::GamePlay || m_GameState == e_GameState::Pause) {
        m_GameState = e_GameState::LF;
        if (InGameUIHandler::_instance) InGameUIHandler::_instance->Show_UIObj(e_GameState::LF, 1.0f);
    }
    engine::Debug::Log("----LF");
}

// Has the same guard as Call_LF, so a finished level cannot be resumed. InPlay stays false in the
// Resume state until Call_GamePlay runs.
void GameManager::Call_Resume() {
    if (m_GameState == e_GameState::GamePlay || m_GameState == e_GameState::Pause) {
        m_GameState = e_GameState::Resume;
        if (InGameUIHandler::_instance) InGameUIHandler::_instance->Show_UIObj(e_GameState::Resume, 1.0f);
    }
    engine::Debug::Log("----resume");
}

// Puts the player back at full health, in both the controller and the display, and starts the
// dinosaurs of the list in force before the state returns to GamePlay. In an assault level that
// list is the current wave's alone.
void GameManager::Call_GamePlay() {
    engine::Debug::Log("----Call_GamePlay");
    InGameUIHandler* ui = InGameUIHandler::_instance;
    if (ui) ui->Hide_Scratch();
    if (playercontroller::_instance) playercontroller::_instance->_fCurrentHealth = 100.0f;
    if (ui) ui->Update_PlayerHealth(100.0f);
    if (scr_LevelInfo) {
        for (DinoBehaviourHandler* d : scr_LevelInfo->ActiveDinos()) d->StartDino();
    }
    m_GameState = e_GameState::GamePlay;
    if (ui) ui->Show_UIObj(e_GameState::GamePlay, 1.0f);
}

void GameManager::CheckFire(bool Fire) {
    InGameUIHandler* ui = InGameUIHandler::_instance;
    const int tutorial = Is_Assault ? 1 : 0;
    if (ui && static_cast<int>(ui->mg_Tuto.size()) > tutorial && IsShowing(ui->mg_Tuto[tutorial])) ui->Show_Tuto(tutorial, false);
    if (!Is_Assault) {
        // The sniper rifle is told of both press and release and decides for itself what to do
        // with them.
        if (auto* rifle = mg_Shooter ? mg_Shooter->GetComponent<genericShooter>() : nullptr) rifle->CheckFire(Fire);
        return;
    }
    // The button's state reaches the rifle only while it could fire.
    auto* rifle = mg_Shooter ? mg_Shooter->GetComponent<GenericShooter_Assault>() : nullptr;
    if (rifle && rifle->canfire && !rifle->isreloading) rifle->Is_Fire = Fire;
}

void GameManager::Call_AssaultReload() {
    if (auto* rifle = mg_Shooter ? mg_Shooter->GetComponent<GenericShooter_Assault>() : nullptr) rifle->reload();
}

// Ties names to methods. A name given to Invoke, such as "Check_MovementInfo" above, has to match
// an entry here letter for letter, so rename both together.
const engine::MethodTable& GameManager::methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<GameManager>("GameManager")
                                                 .Add("Call_LF", &GameManager::Call_LF)
                                                 .Add("Call_Resume", &GameManager::Call_Resume)
                                                 .Add("Call_GamePlay", &GameManager::Call_GamePlay)
                                                 .Add("Check_MovementInfo", &GameManager::Check_MovementInfo)
                                                 .Add("CheckFire", &GameManager::CheckFire)
                                                 .Add("Call_AssaultReload", &GameManager::Call_AssaultReload);
    return table;
}
