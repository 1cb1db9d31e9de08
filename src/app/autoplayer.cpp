#include "app/autoplayer.h"

#include "app/assault_autoplayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/dinos/dino_behaviour_handler.h"
#include "game/level/game_manager.h"
#include "game/level/level_info.h"
#include "game/sniper/camera_controller.h"
#include "game/sniper/camera_smooth_follow.h"
#include "game/sniper/generic_shooter.h"
#include "game/sniper/raycastfire.h"
#include "game/state/game_var.h"
#include "game/state/static_variables.h"
#include "ui/level/in_game_ui_handler.h"

namespace {
constexpr int kReadingFrames = 40;       // frames it looks at a page (the objective, the continue page) before pressing on
constexpr float kAimBoost = 3.0f;        // drags past the mark so the easing view gets there sooner
constexpr float kStuckSeconds = 7.0f;    // a mark that cannot be hit for this long: try another dinosaur
constexpr float kSecondsPerKill = 7.0f;  // a vital shot: aim, the bullet's flight, the view back
constexpr float kZoomAlong = 0.8f;       // where on the zoom slider it presses (0..1): well in
constexpr float kSettleSeconds = 2.0f;   // from the start of play to the first shot: the view fades in
constexpr float kPatienceSeconds = 1.5f;  // on a mark smaller than the spread, before taking fair odds
constexpr int kSpreadSamples = 2;         // rays each side of the centre, across the shot's spread
constexpr float kSureOdds = 0.9f;         // share of the spread on the mark that fires at once
constexpr float kFairOdds = 0.5f;         // and that fires after kPatienceSeconds; past twice that, any

bool Has(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

enum class MarkKind { None, Body, WeakPoint, Vital };
MarkKind KindOf(const engine::GameObject* go) {
    if (Has(go->tag, "_Head") || Has(go->name, "_Brain") || Has(go->name, "Heart") || Has(go->name, "Lungs")) return MarkKind::Vital;
    if (Has(go->name, "WK_")) return MarkKind::WeakPoint;
    if (Has(go->tag, "_Body") || Has(go->tag, "PTera")) return MarkKind::Body;
    return MarkKind::None;
}

bool Alive(const DinoBehaviourHandler* d) { return d && d->mf_HealthVal > 0.0f; }

glm::vec3 PlayerPosition() {
    engine::Camera* main = engine::Camera::main();
    return main ? main->transform()->position() : glm::vec3(0.0f);
}

// How soon a dinosaur must be dealt with, in seconds: the time it needs to escape or to reach
// the player at a run. Fliers neither escape nor bite: they come last.
float Urgency(const DinoBehaviourHandler* d) {
    if (d->Is_FlyingDino) return 1e6f;
    const glm::vec3 at = d->transform()->position();
    const float speed = std::max(d->mf_RunSpeed, 1.0f);
    if (d->m_DinoBihaviour == e_DinoBihaviour::RunAway && d->mt_TargetPos) return glm::distance(at, d->mt_TargetPos->position()) / speed;
    return glm::distance(at, PlayerPosition()) / speed;
}
}  // namespace

Autoplayer::Autoplayer(engine::InputSystem& input) : input_(input), drag_(input) {}

Autoplayer::~Autoplayer() = default;

void Autoplayer::WatchChargers() {
    LevelInfo* level = LevelInfo::_instance;
    if (!level) return;
    targets_ = std::max(targets_, level->SniperInfo.mi_LevelTarget);  // it counts down as targets die
    const glm::vec3 player = PlayerPosition();
    for (const DinoBehaviourHandler* d : level->ActiveDinos()) {
        if (!Alive(d) || d->Is_FlyingDino || d->m_DinoBihaviour != e_DinoBihaviour::AttacktoPlayer) continue;
        closestCharger_ = std::min(closestCharger_, glm::distance(d->transform()->position(), player));
        const engine::Transform* placeholder = d->transform()->parent();
        if (d->m_DinoState == e_DinoState::Attack && placeholder) biters_.insert(placeholder->gameObject()->name);
    }
}

std::string Autoplayer::Summary() const {
    if (assault_) return assault_->Summary(ShotNamesSeen("Head Shot"), ShotNamesSeen("Body Shot"));
    const raycastfire* rays = raycastfire::_instance;
    const int head = rays ? rays->mi_HeadShots : 0, brain = rays ? rays->mi_BrainShots : 0;
    const int heart = rays ? rays->mi_HeartShots : 0, lungs = rays ? rays->mi_LungShots : 0;
    char line[320];
    std::snprintf(line, sizeof line,
                  "autoplay: targets %d, shots %d; counted head %d brain %d heart %d lungs %d; named head %d brain %d heart %d lungs %d body %d; "
                  "bitten by %d, closest charger %.1f; game time %.1f s",
                  targets_, shots_, head, brain, heart, lungs, ShotNamesSeen("Head Shot"), ShotNamesSeen("Brain Shot"), ShotNamesSeen("Heart Shot"),
                  ShotNamesSeen("Lung Shot"), ShotNamesSeen("Body Shot"), chargersThatBit(), closestCharger_, engine::Time::time);
    return line;
}

// [SECTION] a frame of play

void Autoplayer::AfterFrame() {
    ++frames_;
    hand_.LiftTap();
    hand_.WatchShotNames();
    GameManager* gm = GameManager::_instance;
    InGameUIHandler* ui = InGameUIHandler::_instance;
    if (!gm || !ui) return;
    if (gm->Is_Assault && !assault_) assault_ = std::make_unique<AssaultAutoplayer>(input_, hand_);
    if (assault_ && lastState_ == e_GameState::Resume && gm->m_GameState == e_GameState::GamePlay) assault_->CountContinue();
    lastState_ = gm->m_GameState;
    // A services page (the rate prompt after a few wins, say) covers the level's own pages.
    // The continue page under a video is read afresh once the video closes: its reward resumes
    // play 0.2 s later, and a second press meanwhile would start another video.
    if (AdShowing()) resumeFrames_ = 0;
    if (engine::GameObject* button = ServicePageButton()) {
        hand_.Tap(button);
        ReleaseDrag();
        if (assault_) assault_->LetGo();
        return;
    }
    if (gm->m_GameState == e_GameState::Objective && IsShowing(ui->mg_Objective)) {
        if (++objectiveFrames_ >= kReadingFrames) hand_.TapNamed("Btn_Begin");
        return;
    }
    // Dead: the continue page's button, once it has been seen for a moment.
    resumeFrames_ = gm->m_GameState == e_GameState::Resume && IsShowing(ui->mg_Resume) ? resumeFrames_ + 1 : 0;
    if (resumeFrames_ >= kReadingFrames) hand_.TapNamed("Btn_Continue");
    const bool playing = gm->m_GameState == e_GameState::GamePlay && engine::Time::timeScale != 0.0f;
    if (CloseMessages() || !playing) {
        ReleaseDrag();
        if (assault_) assault_->LetGo();
        return;
    }
    if (assault_) {
        assault_->Play();
    } else if (genericShooter::myScript) {
        WatchChargers();
        Play();
    }
}

// The tutorials and the messages that hold the level: each has its button. Says whether one
// was showing.
bool Autoplayer::CloseMessages() {
    InGameUIHandler* ui = InGameUIHandler::_instance;
    const std::pair<engine::GameObject*, const char*> messages[] = {
        {ui->mg_Tuto.size() > 0 ? ui->mg_Tuto[0] : nullptr, "Btn_SniperTuto"},
        {ui->mg_Tuto.size() > 1 ? ui->mg_Tuto[1] : nullptr, "Btn_AssaultTuto"},
        {ui->mg_MovementUI, "Btn_MContinue"},
        {ui->mg_WaringObj, "Btn_WarnContinue"},
    };
    for (const auto& [message, button] : messages) {
        if (!IsShowing(message)) continue;
        hand_.TapNamed(button);
        return true;
    }
    return false;
}

void Autoplayer::Play() {
    if (playSince_ < 0.0f) playSince_ = engine::Time::time;
    genericShooter* rifle = genericShooter::myScript;
    CameraSmoothFollow* follow = CameraSmoothFollow::_instance;
    // While the bullet camera has the view it keeps dragging toward the next mark, as a player
    // who remembers where the others were would, but it fires only once it sees again.
    const bool watching = follow && follow->isCameraMovement;
    SetZoom();
    UseXRay();
    DinoBehaviourHandler* dino = ChooseTarget();
    if (!dino) {
        ReleaseDrag();
        return;
    }
    UseSlowMotion();
    std::optional<Mark> mark = ChooseMark(dino);
    if (!mark) return;
    engine::Collider* collider = mark->collider.get();
    AimAt(collider->transform()->position());
    const bool ready = rifle->Is_ReadyShoot && rifle->currentammo > 0 && !rifle->isreloading && rifle->canfire;
    // As a person would: once the view has faded in, and through the scope where there is one.
    InGameUIHandler* ui = InGameUIHandler::_instance;
    const bool looking = engine::Time::time - playSince_ >= kSettleSeconds && (!IsShowing(ui->mg_Slider) || IsShowing(ui->mg_Scope));
    if (!watching && looking && WorthAShot(*mark) && ready) {
        hand_.Tap(InGameUIHandler::_instance->mg_BtnFire);
        ++shots_;
    }
}

void Autoplayer::SetZoom() {
    InGameUIHandler* ui = InGameUIHandler::_instance;
    if (!IsShowing(ui->mg_Slider)) return;
    auto* slider = ui->mg_Slider->GetComponent<engine::Slider>();
    if (slider && slider->value() < 1.0f) hand_.Tap(ui->mg_Slider, kZoomAlong);
}

void Autoplayer::UseXRay() {
    LevelInfo* level = LevelInfo::_instance;
    InGameUIHandler* ui = InGameUIHandler::_instance;
    if (!level || !level->SniperInfo.mb_XRayMode || GameManager::_instance->mb_XRayOn) return;
    if (ui->im_XRayFill && ui->im_XRayFill->fillAmount > 0.5f) hand_.TapNamed("Btn_XRay");
}

// Slow motion when the dinosaurs left would get away (or reach the player) before each of them
// could be shot in turn.
void Autoplayer::UseSlowMotion() {
    LevelInfo* level = LevelInfo::_instance;
    if (slowMotionUsed_ || StaticVariables::_iSlowMotionCount <= 0 || !level || !level->mb_DinosAlert) return;
    float soonest = 1e9f;
    int left = 0;
    for (const DinoBehaviourHandler* d : level->ActiveDinos()) {
        if (!Alive(d) || d->Is_FlyingDino) continue;
        ++left;
        soonest = std::min(soonest, Urgency(d));
    }
    if (left == 0 || soonest > kSecondsPerKill * static_cast<float>(left)) return;
    hand_.TapNamed("Btn_SlowMotion");
    slowMotionUsed_ = true;
}

// [SECTION] choosing

DinoBehaviourHandler* Autoplayer::ChooseTarget() {
    LevelInfo* level = LevelInfo::_instance;
    if (!level) return nullptr;
    std::vector<DinoBehaviourHandler*> alive;
    for (DinoBehaviourHandler* d : level->ActiveDinos()) {
        if (Alive(d) && ChooseMark(d)) alive.push_back(d);
    }
    DinoBehaviourHandler* current = target_.get();
    const bool keep = current && std::find(alive.begin(), alive.end(), current) != alive.end() &&
                      engine::Time::time - targetSince_ < kStuckSeconds;
    if (keep) return current;
    std::sort(alive.begin(), alive.end(), [](const DinoBehaviourHandler* a, const DinoBehaviourHandler* b) { return Urgency(a) < Urgency(b); });
    // A stuck target goes to the back of the queue.
    if (current && alive.size() > 1 && alive.front() == current) std::rotate(alive.begin(), alive.begin() + 1, alive.end());
    DinoBehaviourHandler* next = alive.empty() ? nullptr : alive.front();
    if (next != current) drag_.ForgetRate();
    target_ = next;
    targetSince_ = engine::Time::time;
    return next;
}

// The best thing to shoot on a dinosaur: a head or organ, else a weak point, else the body;
// one the player can see (nothing else in the way) before one that is hidden.
std::optional<Autoplayer::Mark> Autoplayer::ChooseMark(DinoBehaviourHandler* dino) const {
    engine::Camera* main = engine::Camera::main();
    const glm::vec3 eye = main ? main->transform()->position() : glm::vec3(0.0f);
    std::optional<Mark> best;
    int bestScore = 0;
    for (engine::Collider* c : dino->gameObject()->GetComponentsInChildren<engine::Collider>()) {
        if (!c->isActiveAndEnabled() || c->isTrigger()) continue;
        const MarkKind kind = KindOf(c->gameObject());
        if (kind == MarkKind::None) continue;
        engine::RaycastHit hit;
        const glm::vec3 to = c->transform()->position() - eye;
        const bool seen = engine::Physics::Raycast(eye, to, hit, glm::length(to) + 1.0f) && hit.collider.get() == c;
        const int score = static_cast<int>(kind) + (seen ? 10 : 0);
        if (score > bestScore) {
            bestScore = score;
            best = Mark{c, kind == MarkKind::Vital};
        }
    }
    return best;
}

// The crosshair's ray, offset by `spread` along the view's up and right axes, meets the mark (or
// another vital mark of a living dinosaur).
bool Autoplayer::RayOn(const Mark& mark, glm::vec2 spread) const {
    engine::Camera* main = engine::Camera::main();
    if (!main) return false;
    engine::RaycastHit hit;
    engine::Transform* eye = main->transform();
    const glm::vec3 direction = eye->forward() + spread.x * eye->up() + spread.y * eye->right();
    if (!engine::Physics::Raycast(eye->position(), direction, hit, raycastfire::kShotRange)) return false;
    engine::Collider* on = hit.collider.get();
    if (on == mark.collider.get()) return true;
    return on && mark.vital && KindOf(on->gameObject()) == MarkKind::Vital && Alive(DinoOf(on->gameObject()));
}

// Fires when nearly all of the shot's spread lies on the mark; on a mark too small for the
// spread, after resting on it a while, once at least the shot's odds are fair.
bool Autoplayer::WorthAShot(const Mark& mark) {
    if (!RayOn(mark, {0.0f, 0.0f})) {
        onMarkSince_ = -1.0f;
        return false;
    }
    if (onMarkSince_ < 0.0f) onMarkSince_ = engine::Time::time;
    const float s = raycastfire::_instance ? raycastfire::_instance->inaccuracy : 0.0f;
    // The spread is uniform over a square: sample it on a grid.
    int on = 0, all = 0;
    for (int i = -kSpreadSamples; i <= kSpreadSamples; ++i) {
        for (int j = -kSpreadSamples; j <= kSpreadSamples; ++j, ++all) {
            const glm::vec2 offset{static_cast<float>(i), static_cast<float>(j)};
            if (RayOn(mark, offset * (s / static_cast<float>(kSpreadSamples + 1)))) ++on;
        }
    }
    const float odds = static_cast<float>(on) / static_cast<float>(all);
    const float waited = engine::Time::time - onMarkSince_;
    return odds >= kSureOdds || (waited > kPatienceSeconds && odds >= kFairOdds) || waited > 2.0f * kPatienceSeconds;
}

// [SECTION] aiming

void Autoplayer::AimAt(glm::vec3 point) {
    CameraController* aim = CameraController::myScript;
    engine::Camera* main = engine::Camera::main();
    if (!aim || !main) return;
    // The camera must have seen the button go down to take the drag from there.
    if (aim != seenAim_.get()) {
        seenAim_ = aim;
        aimFrames_ = 0;
    }
    if (++aimFrames_ < 2) return;
    engine::Transform* frame = aim->transform()->parent();
    // The drag angles that put the mark under the crosshair (see CameraController).
    const glm::vec2 desired = AimDrag::AnglesToward(frame, main->transform()->position(), point, {aim->extraXVal, aim->extraYVal});
    const glm::vec2 rate = drag_.RateOf(desired);
    const glm::vec2 eased{aim->FinalRotWithLerp.x, aim->FinalRotWithLerp.y};
    // The view eases toward the drag at 2 per second: lead a moving mark by half its rate, and
    // drag past the mark so the view closes in faster.
    const glm::vec2 wanted = desired + kAimBoost * (desired - eased) + 0.5f * rate;

    const bool touch = GameVar::GameControlles == GameVar::kTouchControl;
    const float W = static_cast<float>(engine::Screen::width()), H = static_cast<float>(engine::Screen::height());
    const float F = CameraController::_targetFieldOfView;
    const float perPixel = touch ? F / 40.0f : F / 80.0f;
    const glm::vec2 degreesPerPixel{180.0f / W * perPixel, 90.0f / H * perPixel};
    drag_.Toward(wanted, {aim->rotationX, aim->rotationY}, degreesPerPixel, touch, glm::vec2(1.0f), glm::vec2(W - 1.0f, H - 1.0f));
}

void Autoplayer::ReleaseDrag() { drag_.Release(); }
