/*
 * Starts the level being played. Enable_Level settles the weapon type, sets the state to GamePlay,
 * leaves only the current level's object on and then has GameManager create the player. Level
 * numbers start at 1 and the lists at 0, so level 1 is entry 0.
 */
#include "game/level/level_manager.h"

#include "engine/core/log.h"
#include "game/level/game_manager.h"
#include "game/state/static_variables.h"
#include "ui/level/in_game_ui_handler.h"

void LevelManager::Awake() {
    _instance = this;
    // Test mode replaces the chosen level. A level in both lists ends up as assault because that
    // check comes second; one in neither keeps the earlier type.
    if (Is_Test) {
        StaticVariables::mi_CurrentLevel = mi_SelectedLevel;
        if (StaticVariables::Contains(StaticVariables::_iSniperLevels, mi_SelectedLevel)) StaticVariables::mi_Guntype = 1;
        if (StaticVariables::Contains(StaticVariables::_iAssaultLevels, mi_SelectedLevel)) StaticVariables::mi_Guntype = 2;
    }
    engine::Debug::Trace(engine::LogLevel::Error, "LevelManager currentLevel=" + std::to_string(StaticVariables::mi_CurrentLevel) +
                            ":::Guntype = " + std::to_string(StaticVariables::mi_Guntype));
}

void LevelManager::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

std::string LevelManager::CurrentObjective() const {
    int level = StaticVariables::mi_CurrentLevel;
    return level >= 1 && level <= static_cast<int>(ms_LvlObjmsgs.size()) ? ms_LvlObjmsgs[level - 1] : std::string();
}

void LevelManager::Enable_Level() {
    int level = StaticVariables::mi_CurrentLevel;
    // Must be set before the level object is switched on, since LevelInfo::Start branches on it. A
    // level not listed as sniper counts as assault.
    StaticVariables::mi_Guntype = StaticVariables::Contains(StaticVariables::_iSniperLevels, level) ? 1 : 2;
    if (GameManager::_instance) GameManager::_instance->m_GameState = e_GameState::GamePlay;
    if (InGameUIHandler::_instance) InGameUIHandler::_instance->Show_UIObj(e_GameState::GamePlay, 0.001f);
    for (engine::GameObject* l : mg_Levels) {
        if (l) l->SetActive(false);
    }
    if (level >= 1 && level <= static_cast<int>(mg_Levels.size()) && mg_Levels[level - 1]) {
        mg_Levels[level - 1]->SetActive(true);
    } else {
        engine::Debug::LogError("LevelManager: the scene holds no level object for level " + std::to_string(level));
    }
    if (GameManager::_instance) GameManager::_instance->Set_InitialProperties();
}
