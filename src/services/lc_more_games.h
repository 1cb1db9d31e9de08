// The strip of the maker's other games on the level-complete screen: one game at a time, the
// next at each level complete ("LastShownMGIndex" keeps the turn across runs), each entry showing
// a picture the remote configuration fetched and opening its link in the browser when clicked.
#pragma once

#include <vector>

#include "engine/core/component.h"

namespace engine {
class GameObject;
}

class LCMoreGames : public engine::Component {
public:
    std::vector<engine::GameObject*> MGList;  // the entries, each with an image
    static inline LCMoreGames* instance = nullptr;
    bool IsCreatedMGList = false;
    int MgListCount = 0;

    void Awake() override;
    void OnDestroy() override;

    void CreateMGList(int count);
    void Open();
    void SetMGList();
    void MGBtnClick(int index);
    void Close();
};

// On a page that shows the strip while it is shown (the level-complete screen).
class MoreGamesStripHolder : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};
