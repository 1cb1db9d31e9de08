// The level selection page: a horizontally scrolling strip of the twenty levels, locks and
// pictures by the unlock rule, the furthest unlocked level preselected with its details panel,
// and the gun shop opened for the chosen level.
//
// `LevelSelectionHandler` sits on the page; every level entry carries a `LevelDetails` (on a child
// of the entry's face) and an `EntryHighlight` that the menu's `animators` list switches.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace engine {
class CanvasGroup;
class Image;
class ScrollRect;
class Scrollbar;
class Text;
}  // namespace engine

class LevelSelectionHandler : public engine::Component {
public:
    static inline LevelSelectionHandler* _instance = nullptr;

    std::vector<engine::GameObject*> mlist_Levels;  // entry i is level i + 1
    std::vector<engine::Text*> mlist_LevelNum;      // each entry's child 2
    std::vector<engine::Image*> mlist_Locks;        // each entry's child 3
    std::vector<engine::Image*> mlist_LvlImages;    // each entry's child 6
    engine::Transform* _content = nullptr;          // its children are the entries
    engine::Scrollbar* _horzBar = nullptr;
    engine::ScrollRect* scrollView = nullptr;  // the strip's view, which the bar drives

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void Set_ScrollOnPosition();
    void Check_Locks();
    // Opens the gun shop for an unlocked level; a locked one only clicks.
    void Select_Level(int _val);
    void GotoUpgrade();

    // The scroll value that shows the furthest unlocked level, or a negative number when the
    // position is left as it is (fewer than three unlocked).
    static float ScrollValueFor(int unlocked, int total);

    const engine::MethodTable& methods() const override;

private:
    engine::Routine SettleScroll(float value);
};

// The entry's highlight: a glowing frame that breathes while the entry is the chosen one.
class EntryHighlight : public engine::Component {
public:
    engine::GameObject* frame = nullptr;

    void OnEnable() override;
    void OnDisable() override;
};

class LevelDetails : public engine::Component {
public:
    int mi_LevelNum = 1;
    std::string spr_Locked = "level_entry_locked";  // picture names of the entry face
    std::string spr_Unlocked = "level_entry_open";
    engine::GameObject* mg_Level = nullptr;  // the entry face: this component's parent
    engine::GameObject* mg_MissionPanel = nullptr;
    engine::Text* Text_LevelNum = nullptr;
    engine::Text* Text_ReqFireRate = nullptr;
    engine::Text* Text_Difficulty = nullptr;
    engine::Text* Text_Rewards = nullptr;
    int mi_FireRate = 0;
    int mi_Rewards = 0;
    std::string ms_Difficulty;  // "Basic", "Medium" or "Hard"
    glm::vec4 clr_Sniper{0.20f, 0.42f, 0.62f, 0.92f};
    glm::vec4 clr_Assault{0.62f, 0.30f, 0.16f, 0.92f};
    // Sets the face picture by name (the scene's catalogue of pictures).
    std::function<void(engine::Image*, const std::string&)> setSprite;

    void Start() override;
    // Chooses an unlocked level: current level, gun type, details panel and highlight.
    void SelectLevel();
    void Check_Lock();
    void Call_DetailsPanel();
    void SpriteFade(float alpha);

    // The difficulty text's colour: green, yellow, red; other values keep `current`.
    static glm::vec4 DifficultyColor(const std::string& difficulty, glm::vec4 current);

    const engine::MethodTable& methods() const override;

private:
    void SetGunTypeFromTables(int level) const;
};
