/*
 * Turns the level definitions into the scene's inactive level objects and hands them to the two
 * managers. BuildLevelObjects makes the in-level pages first, because the levels hang HUD bars on
 * them, then fills GameManager from the environment and walks content::Levels() once. For each
 * definition, LevelBuilder poses markers on the terrain, dresses the protected things, and only
 * then adds the dinosaur placeholders, which may need those things as targets. Nothing here starts
 * a level; the objects wait until they are switched on.
 */
#include "scenes/levels/level_scene.h"

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "assets/levels/level_defs.h"
#include "scenes/levels/protected_objects.h"
#include "scenes/pages/in_level_pages.h"
#include "engine/core/engine.h"
#include "game/assault/assault_movement.h"
#include "game/level/create_dino.h"
#include "game/level/game_manager.h"
#include "game/level/level_info.h"
#include "game/level/level_manager.h"
#include "game/state/static_variables.h"
#include "ui/level/in_game_ui_handler.h"
#include "ui/level/virtualjoystick.h"

namespace {

// Zero means no test. BuildLevelObjects reads it once per build, so a change has no effect on a
// scene already built.
int testStartLevel = 0;

// Keeps a reference to the caller's environment, so it must not outlive the BuildLevelObjects call
// that makes it.
struct LevelBuilder {
    const LevelEnvironment& env;
    InGameUIHandler* ui;

    // The vec2 holds world x and z, so its y member is the z coordinate here. Without a height
    // function the point lies at height 0.
    glm::vec3 Ground(glm::vec2 xz) const { return {xz.x, env.groundHeight ? env.groundHeight(xz.x, xz.y) : 0.0f, xz.y}; }
    static glm::quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

    // The position is a point as Ground returns it, not an offset from the parent, so markers can
    // be nested without converting coordinates.
    engine::GameObject* Marker(const std::string& name, engine::Transform* parent, glm::vec3 position, float yaw = 0.0f) const {
        engine::GameObject* go = engine::GameObject::Create(name, parent);
        go->transform()->SetPositionAndRotation(position, Yaw(yaw));
        return go;
    }

    // A placeholder that creates its dinosaur when its level (or wave) is first switched on.
    void Placeholder(const content::DinoPlacementDef& def, int index, engine::Transform* dinos, engine::Transform* level,
                     const std::vector<engine::GameObject*>& protectedObjects, const content::LevelDef& levelDef) const {
        // Names count from 1: index 0 gives Dino_1, RunTo_1 and FlightPath_1. The count starts
        // again in each wave, where the markers hang under the wave's own object.
        const std::string tag = std::to_string(index + 1);
        engine::GameObject* go = Marker("Dino_" + tag, dinos, Ground(def.position), def.yaw);
        auto* create = go->AddComponent<CreateDino>();
        create->_sDinoName = def.species;
        // These casts carry the number over unchanged, so the enumerators in DinoPlacementDef and
        // CreateDino must keep matching values.
        create->m_InitialState = static_cast<CreateDino::e_InitialState>(def.state);
        create->m_MainBehavior = static_cast<CreateDino::e_MainBehavior>(def.behaviour);
        create->_isRespondinStart = def.respondInStart;
        create->_isHeart = def.heart;
        create->_isLungs = def.lungs;
        create->_isBrain = def.brain;
        create->_fPace = def.pace;
        // The escape point hangs under the level or wave, beside the dinosaur rather than below
        // it, so it does not move along with the runner.
        if (def.behaviour == content::DinoPlacementDef::MainBehavior::RunAway) {
            create->_tRunawayPos = Marker("RunTo_" + tag, level, Ground(def.runTo))->transform();
        }
        if (def.behaviour == content::DinoPlacementDef::MainBehavior::AttackOthers) {
            // protectedObjects runs parallel to levelDef.protect, so i picks the object for the
            // matched name. If a name occurs twice the later entry wins, and an unknown name
            // leaves the target unset. AttackPoint takes index modulo 4, so dinosaurs 0 and 4
            // would share a point on the same thing.
            for (size_t i = 0; i < levelDef.protect.size(); ++i) {
                if (levelDef.protect[i].name == def.attack) create->_tAttackPos = content::AttackPoint(protectedObjects[i], index);
            }
        }
        if (def.flying()) {
            create->_isFlyingDino = true;
            engine::GameObject* path = Marker("FlightPath_" + tag, level, Ground(def.position));
            for (size_t i = 0; i < def.flightPath.size(); ++i) {
                // The y of a flight point is a height above the terrain under that point, not a
                // world height: ground at 12 with y 8 puts the waypoint at 20.
                glm::vec3 p = Ground({def.flightPath[i].x, def.flightPath[i].z});
                p.y += def.flightPath[i].y;
                Marker("Waypoint_" + std::to_string(i + 1), path->transform(), p);
            }
            create->_gFlyingPath = path;
        }
    }

    engine::GameObject* Level(const content::LevelDef& def, engine::Transform* parent) const {
        engine::GameObject* level = engine::GameObject::Create("Level_" + std::to_string(def.level), parent);
        level->SetActive(false);  // created inactive: nothing below it wakes before Enable_Level
        auto* info = level->AddComponent<LevelInfo>();
        std::vector<engine::GameObject*> protectedObjects;
        // All levels are built in whichever scene is loaded, but only those that play here may add
        // blockers to its nav mesh. The others pass null and are dressed without being registered.
        const bool playsHere = StaticVariables::SceneOfLevel(def.level) == env.sceneName;
        for (const content::ProtectedDef& p : def.protect) {
            // One push per entry, in order, keeps this list aligned with def.protect, which
            // Placeholder relies on.
            protectedObjects.push_back(Marker(p.name, level->transform(), Ground(p.position), p.yaw));
            content::DressProtected(p, protectedObjects.back(), ui, playsHere ? env.obstacles : nullptr);
        }

        info->SniperInfo.mb_XRayMode = def.xray;
        info->SniperInfo.mb_WaveBased = def.waveBased;
        info->SniperInfo.mb_WeakpointDino = def.weakpoints;
        engine::GameObject* dinos = engine::GameObject::Create("Dinos", level->transform());
        info->SniperInfo.mg_DinoObj = dinos;
        for (size_t i = 0; i < def.dinos.size(); ++i) Placeholder(def.dinos[i], static_cast<int>(i), dinos->transform(), level->transform(), protectedObjects, def);

        for (size_t w = 0; w < def.waves.size(); ++w) {
            const content::WaveDef& waveDef = def.waves[w];
            Waves wave;
            wave.mg_WaveObj = engine::GameObject::Create("Wave_" + std::to_string(w + 1), level->transform());
            wave.mg_WaveObj->SetActive(false);
            wave.mg_DinoObj = engine::GameObject::Create("Dinos", wave.mg_WaveObj->transform());
            // The player's spot hangs under the level, not the inactive wave object, and takes its
            // heading from the level, since a wave gives only a position.
            wave.mt_PlayerPos = Marker("PlayerPos_" + std::to_string(w + 1), level->transform(), Ground(waveDef.playerPosition), def.playerYaw)->transform();
            for (size_t i = 0; i < waveDef.dinos.size(); ++i)
                Placeholder(waveDef.dinos[i], static_cast<int>(i), wave.mg_DinoObj->transform(), wave.mg_WaveObj->transform(), protectedObjects, def);
            // The wave is stored by value, so it is added only after its fields are filled in.
            info->AssaultInfo.m_Waves.push_back(wave);
        }
        return level;
    }
};

}  // namespace

void BuildLevelObjects(const LevelEnvironment& env) {
    InGameUIHandler* ui = BuildInLevelPages();
    LevelBuilder b{env, ui};

    engine::GameObject* managerObject = engine::GameObject::Create("GameManager");
    auto* gm = managerObject->AddComponent<GameManager>();
    gm->mg_Environment = env.environment;
    gm->mg_Forest = env.forest;
    gm->mg_Desrt = env.desert;
    gm->mat_Forest = env.skyForest;
    gm->mat_Desert = env.skyDesert;
    gm->mat_Rainy = env.skyRain;
    gm->clr_ForestFog = env.fogForest;
    gm->clr_DesertFog = env.fogDesert;
    gm->clr_RainFog = env.fogRain;
    gm->mg_CanvasInGame = ui->gameObject();
    if (ui->mg_PlayArea) {
        engine::Transform* hud = ui->mg_PlayArea->transform();
        // A HUD element missing at its path gives null instead of being dereferenced.
        auto element = [hud](const char* name) { engine::Transform* t = hud->Find(name); return t ? t->gameObject() : nullptr; };
        gm->mg_BtnXRay = element("PowerUps/Btn_XRay");
        gm->mg_BtnReload = element("Controls/Btn_AssaultReload");
        gm->mg_MiniMap = element("TopLeft/MiniMap");
    }
    gm->scr_Joystick = ui->mg_Joystick ? ui->mg_Joystick->GetComponent<Virtualjoystick>() : nullptr;

    engine::GameObject* levelsObject = engine::GameObject::Create("LevelManager");
    auto* lm = levelsObject->AddComponent<LevelManager>();
    // With a test level of 3, Is_Test is true and level 3 is selected; with 0, it is false and the
    // selection starts at 1.
    lm->Is_Test = testStartLevel > 0;
    lm->mi_SelectedLevel = lm->Is_Test ? testStartLevel : 1;
    // Each pass adds one entry to mt_LevelPos, mlist_LevelObjectives, mg_Levels and ms_LvlObjmsgs,
    // so the same index means the same level in all four. Skipping a push for one level would
    // shift every later one.
    for (const content::LevelDef& def : content::Levels()) {
        const std::string n = std::to_string(def.level);
        gm->mt_LevelPos.push_back(b.Marker("LevelPos_" + n, managerObject->transform(), b.Ground(def.playerPosition), def.playerYaw)->transform());
        engine::GameObject* display = engine::GameObject::Create("Objective_" + n, ui->mg_Objective ? ui->mg_Objective->transform() : nullptr);
        display->SetActive(false);
        gm->mlist_LevelObjectives.push_back(display);
        lm->mg_Levels.push_back(b.Level(def, levelsObject->transform()));
        lm->ms_LvlObjmsgs.push_back(def.objective);
    }
    engine::GameObject::Create("AssaultMovement")->AddComponent<AssaultMovement>();
}

void SetTestStartLevel(int level) { testStartLevel = level; }
