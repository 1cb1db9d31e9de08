/*
 * Runs the level page: Start collects the strip's entries into parallel lists and sets their
 * locks, OnEnable pops the entries in and scrolls towards the furthest unlocked level, and a
 * choice writes the current level and gun type to StaticVariables. LevelDetails makes the same
 * choice from a single entry, fills the mission panel and enables its EntryHighlight, whose
 * OnEnable and OnDisable start and stop the breathing frame. Level numbers start at 1, and the
 * unlocked count decides which of them can be chosen.
 */
#include "ui/front/level_selection_handler.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/state/sound_manager.h"
#include "game/state/static_variables.h"
#include "ui/front/menu_handler.h"

using SV = StaticVariables;
using engine::Tween;

namespace {
// Gives null for an entry with too few children. Start stores that null as well, so the four lists
// stay aligned and index i means level i + 1 in each of them.
template <class T>
T* ChildComponent(engine::Transform* entry, int index) {
    if (!entry || index >= entry->childCount()) return nullptr;
    return entry->GetChild(index)->gameObject()->GetComponent<T>();
}

// A level in neither table leaves the gun type as it was; one in both ends as 2, because the
// assault test runs last.
void SetGunTypeOf(int level) {
    if (SV::Contains(SV::_iSniperLevels, level)) SV::mi_Guntype = 1;
    if (SV::Contains(SV::_iAssaultLevels, level)) SV::mi_Guntype = 2;
}
}  // namespace

// [SECTION] LevelSelectionHandler

float LevelSelectionHandler::ScrollValueFor(int unlocked, int total) {
    // With 10 of 20 levels unlocked the value is 0.5 - 0.08 = 0.42. The lowest case for 20 levels,
    // 3 unlocked, gives 0.07, which is still above zero and so is not mistaken for the -1 that
    // means no scrolling.
    if (unlocked < 3 || total <= 0) return -1.0f;
    return static_cast<float>(unlocked) / static_cast<float>(total) - 0.08f;
}

void LevelSelectionHandler::Awake() { _instance = this; }

void LevelSelectionHandler::OnEnable() {
    // OnDisable clears the instance, so a page that is shown again has to register itself here.
    if (!_instance) _instance = this;
    Set_ScrollOnPosition();
    engine::Debug::Log("level selection: levels 1-" + std::to_string(static_cast<int>(SV::mi_UnlockedLevels)) + " unlocked, level " +
                       std::to_string(static_cast<int>(SV::mi_CurrentLevel)) + " chosen");
}

void LevelSelectionHandler::OnDisable() {
    if (_instance == this) _instance = nullptr;
}

void LevelSelectionHandler::Start() {
    if (!_content) return;
    for (int i = 0; i < _content->childCount(); ++i) {
        engine::Transform* entry = _content->GetChild(i);
        mlist_Levels.push_back(entry->gameObject());
        mlist_LevelNum.push_back(ChildComponent<engine::Text>(entry, 2));
        mlist_Locks.push_back(ChildComponent<engine::Image>(entry, 3));
        mlist_LvlImages.push_back(ChildComponent<engine::Image>(entry, 6));
        if (mlist_LevelNum.back()) mlist_LevelNum.back()->text = "LEVEL " + std::to_string(i + 1);
    }
    Check_Locks();
}

void LevelSelectionHandler::Check_Locks() {
    const int unlocked = SV::mi_UnlockedLevels;
    for (int i = 0; i < static_cast<int>(mlist_Levels.size()) && i < SV::mi_TotalLevels; ++i) {
        // The unlocked count is itself an open level: with 3 unlocked, index 2 (level 3) is open
        // and index 3 keeps its lock.
        const bool open = i + 1 <= unlocked;
        if (mlist_Locks[i]) mlist_Locks[i]->SetEnabled(!open);
        if (mlist_LvlImages[i]) {
            mlist_LvlImages[i]->SetEnabled(open);
            if (open) mlist_LvlImages[i]->color = glm::vec4(1.0f);
        }
    }
}

void LevelSelectionHandler::Set_ScrollOnPosition() {
    // The pop runs on every call, even when the scroll value turns out negative and the strip
    // stays where it is. Before Start has filled the list there is nothing to pop.
    for (engine::GameObject* entry : mlist_Levels) {
        entry->transform()->SetLocalScale(glm::vec3(0.0f));
        Tween::Scale(entry, glm::vec3(1.0f), 0.5f).SetEase(engine::Ease::Spring);
    }
    const float value = ScrollValueFor(SV::mi_UnlockedLevels, SV::mi_TotalLevels);
    if (value < 0.0f || !_horzBar) return;
    _horzBar->SetValue(value);
    StartCoroutine(SettleScroll(value));
}

// A strip just shown has not been laid out, nor its scroll view started: the value is set again
// a frame later, when the view follows it.
engine::Routine LevelSelectionHandler::SettleScroll(float value) {
    co_await engine::WaitForSeconds(0.0f);
    if (scrollView) scrollView->SetHorizontalNormalizedPosition(value);
}

void LevelSelectionHandler::Select_Level(int _val) {
    if (Sound_Manager::_instance) Sound_Manager::PlayClip(Sound_Manager::_instance->Sound_Button);
    if (_val < 1 || _val > SV::mi_UnlockedLevels || _val > SV::mi_TotalLevels) return;
    // Level and gun type are stored before the shop is activated below, so whatever reads them
    // while the shop opens finds the new choice.
    SV::mi_CurrentLevel = _val;
    SetGunTypeOf(_val);
    engine::Debug::Log("level selection: level " + std::to_string(_val) + " to the gun shop");
    if (MenuHandler* menu = MenuHandler::_instance) {
        engine::SetActive(menu->UpgradeObj, true);
        engine::SetActive(menu->MenuObj, false);
    }
}

void LevelSelectionHandler::GotoUpgrade() { MenuHandler::LoadUpgradeScene(); }

const engine::MethodTable& LevelSelectionHandler::methods() const {
    using Self = LevelSelectionHandler;
    static const engine::MethodTable table = engine::MethodTable::Of<Self>("LevelSelectionHandler")
                                                 .Add("Set_ScrollOnPosition", &Self::Set_ScrollOnPosition)
                                                 .Add("Check_Locks", &Self::Check_Locks)
                                                 .Add("Select_Level", &Self::Select_Level)
                                                 .Add("GotoUpgrade", &Self::GotoUpgrade);
    return table;
}

// [SECTION] EntryHighlight

void EntryHighlight::OnEnable() {
    engine::SetActive(frame, true);
    if (frame) {
        // A cancelled loop can leave the frame anywhere between 1 and 1.05; without this reset the
        // next one would breathe from there.
        frame->transform()->SetLocalScale(glm::vec3(1.0f));
        Tween::Scale(frame, glm::vec3(1.05f), 0.6f).SetEase(engine::Ease::InOutQuad).SetLoop(engine::LoopType::PingPong);
    }
}

void EntryHighlight::OnDisable() {
    if (!frame) return;
    // The ping-pong loop has no end of its own, so it is stopped here rather than left scaling a
    // hidden frame.
    Tween::Cancel(frame);
    frame->SetActive(false);
}

// [SECTION] LevelDetails

glm::vec4 LevelDetails::DifficultyColor(const std::string& difficulty, glm::vec4 current) {
    if (difficulty == "Basic") return {0.35f, 0.9f, 0.35f, 1.0f};
    if (difficulty == "Medium") return {1.0f, 0.86f, 0.2f, 1.0f};
    if (difficulty == "Hard") return {1.0f, 0.3f, 0.25f, 1.0f};
    return current;
}

void LevelDetails::Start() {
    engine::Transform* parent = transform()->parent();
    mg_Level = parent ? parent->gameObject() : gameObject();
    Check_Lock();
    // Only the entry whose number equals the unlocked count preselects itself. If the count is
    // higher than every entry's number, none does and the current level stays as it was.
    if (mi_LevelNum == SV::mi_UnlockedLevels) {
        if (auto* highlight = GetComponent<EntryHighlight>()) highlight->SetEnabled(true);
        Call_DetailsPanel();
        SV::mi_CurrentLevel = mi_LevelNum;
        SetGunTypeFromTables(mi_LevelNum);
        engine::Debug::Log("level selection: level " + std::to_string(mi_LevelNum) + " preselected");
    }
}

void LevelDetails::SetGunTypeFromTables(int level) const { SetGunTypeOf(level); }

void LevelDetails::SelectLevel() {
    if (SV::mi_UnlockedLevels < mi_LevelNum) return;
    SV::mi_CurrentLevel = mi_LevelNum;
    Call_DetailsPanel();
    if (MenuHandler* menu = MenuHandler::_instance) {
        // The highlights go off before this entry's own goes on below. The list holds this entry's
        // highlight too, so the reverse order would switch the new one off again.
        for (auto& a : menu->animators)
            if (a) a->SetEnabled(false);
    }
    if (auto* highlight = GetComponent<EntryHighlight>()) highlight->SetEnabled(true);
    SetGunTypeFromTables(mi_LevelNum);
}

// Needs mg_Level, which Start sets, and the scene's setSprite; without either the face keeps its
// picture.
void LevelDetails::Check_Lock() {
    if (!mg_Level || !setSprite) return;
    if (auto* face = mg_Level->GetComponent<engine::Image>()) setSprite(face, SV::mi_UnlockedLevels < mi_LevelNum ? spr_Locked : spr_Unlocked);
}

void LevelDetails::Call_DetailsPanel() {
    if (!mg_MissionPanel) return;
    mg_MissionPanel->SetActive(true);
    // A level that is not in the sniper table gets the assault colour, even if it is in neither
    // table.
    if (auto* panel = mg_MissionPanel->GetComponent<engine::Image>())
        panel->color = SV::Contains(SV::_iSniperLevels, mi_LevelNum) ? clr_Sniper : clr_Assault;
    // Fades the panel in over one second. The callback is given by name, so SpriteFade has to stay
    // in methods() under that name. The tween runs on this entry's object, not on the panel.
    Tween::Value(gameObject(), 0.0f, 1.0f, 1.0f).SetEase(engine::Ease::Linear).OnUpdate("SpriteFade");
    if (Text_LevelNum) Text_LevelNum->text = "Mission " + std::to_string(mi_LevelNum);
    if (Text_ReqFireRate) Text_ReqFireRate->text = std::to_string(mi_FireRate) + " %";
    if (Text_Rewards) Text_Rewards->text = std::to_string(mi_Rewards) + " %";
    if (Text_Difficulty) {
        Text_Difficulty->text = ms_Difficulty;
        Text_Difficulty->color = DifficultyColor(ms_Difficulty, Text_Difficulty->color);
    }
}

void LevelDetails::SpriteFade(float alpha) {
    if (!mg_MissionPanel) return;
    if (auto* group = mg_MissionPanel->GetComponent<engine::CanvasGroup>()) group->alpha = alpha;
}

const engine::MethodTable& LevelDetails::methods() const {
    using Self = LevelDetails;
    static const engine::MethodTable table = engine::MethodTable::Of<Self>("LevelDetails")
                                                 .Add("SelectLevel", &Self::SelectLevel)
                                                 .Add("Check_Lock", &Self::Check_Lock)
                                                 .Add("Call_DetailsPanel", &Self::Call_DetailsPanel)
                                                 .Add("SpriteFade", &Self::SpriteFade);
    return table;
}
