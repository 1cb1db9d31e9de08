// Holds every level object of a level scene (inactive) and switches on the one being played when
// "Btn_Begin" is pressed; holds the objective text of every level.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"

class LevelManager : public engine::Component {
public:
    static inline LevelManager* _instance = nullptr;
    std::vector<engine::GameObject*> mg_Levels;  // index level - 1
    std::vector<int> mi_LevelTimes;
    std::vector<std::string> ms_LvlObjmsgs;     // index level - 1
    bool Is_Test = false;
    int mi_SelectedLevel = 1;

    void Awake() override;
    void OnDestroy() override;
    void Enable_Level();

    // The objective of the current level; empty when the list has no entry for it.
    std::string CurrentObjective() const;
};
