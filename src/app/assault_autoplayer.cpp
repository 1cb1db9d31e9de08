#include "app/assault_autoplayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "app/assault_sight.h"
#include "app/autoplay_hand.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "game/assault/assault_movement.h"
#include "game/assault/camera_controlles_assaults.h"
#include "game/assault/charcter_handler.h"
#include "game/assault/generic_shooter_assault.h"
#include "game/assault/health_checker.h"
#include "game/assault/playercontroller.h"
#include "game/assault/ray_cast_fire_assault.h"
#include "game/dinos/dino_behaviour_handler.h"
#include "game/level/game_manager.h"
#include "game/level/level_info.h"
#include "game/sniper/raycastfire.h"
#include "ui/level/in_game_ui_handler.h"

using namespace assault_sight;

namespace {
constexpr float kAimBoost = 1.5f;         // drags past the mark so the easing view gets there sooner
constexpr float kMostAhead = 20.0f;      // degrees the drag runs ahead of the mark at most
constexpr float kNoLeadWithin = 4.0f;    // scene units: a mark this near jerks about; it is not led
constexpr float kLead = 0.25f;            // seconds of a moving mark's angular rate led (the view's easing)
// The part of the screen the aim finger keeps to (shares of its width and height): clear of the
// joystick, the radar and the buttons, since a finger that passes over the joystick is the
// joystick's until it lifts. Past it the finger lifts and takes a new grip in the middle.
constexpr glm::vec2 kDragArea[2] = {{0.3f, 0.3f}, {0.72f, 0.75f}};
constexpr float kReloadBelow = 0.4f;      // share of the clip under which a lull is spent reloading
constexpr float kLullSeconds = 3.5f;      // no dinosaur reaches anything sooner: time to reload
constexpr float kWalkLullSeconds = 4.0f;  // and to walk (the rifle does not fire on the run)
constexpr float kWalkClearance = 28.0f;   // nor closer than this, scene units
constexpr float kVantage = 14.0f;         // from a hidden target, on its far side from what hides it
constexpr float kArrived = 2.0f;          // from the wave's position, scene units
constexpr float kFullStride = 8.0f;       // distance from which the joystick is pushed all the way
constexpr float kFairOdds = 0.3f;         // share of the spread on a dinosaur worth a burst
constexpr float kShootingRange = 22.0f;   // scene units: a dinosaur that keeps farther off is walked up to
constexpr float kBitingRange = 10.0f;     // and one biting a protected object, while too little of the spread lands
constexpr float kBitingOdds = 0.6f;
constexpr float kBitingFirst = 2.0f;      // seconds taken off the urgency of one biting a protected object (past the keeping margin)
constexpr float kHiddenSeconds = 3.0f;    // added to the urgency of a dinosaur out of sight
// Tried to bring a hidden target in sight, scene units: 12 clears the protected truck from its
// middle, where the walk to the far side of a dinosaur biting it stops against it.
constexpr float kSideSteps[] = {4.0f, -4.0f, 8.0f, -8.0f, 12.0f, -12.0f};

float WrapDegrees(float a) { return a - 360.0f * std::floor((a + 180.0f) / 360.0f); }

// The protected object a dinosaur goes for: its health bar's fill 0..1 (what fails the level;
// the drains' own values barely move), or a negative number for none.
float ProtectedHealth(const DinoBehaviourHandler* d) {
    engine::GameObject* thing = d->AttackOthersObj.get();
    if (!thing) return -1.0f;
    const engine::Image* bar = nullptr;
    if (auto* object = thing->GetComponentInParent<HealthChecker>()) bar = object->im_HealthBar;
    else if (auto* person = thing->GetComponentInParent<CharcterHandler>()) bar = person->im_HealthBar;
    return bar ? bar->fillAmount : -1.0f;
}

// Seconds until a dinosaur bites what it goes for, at a run; a biting one has none left. One that
// goes for a protected object comes first by a head start; fliers and the idle come last.
}  // namespace

AssaultAutoplayer::AssaultAutoplayer(engine::InputSystem& input, AutoplayHand& hand) : hand_(hand), drag_(input) {}

void AssaultAutoplayer::LetGo() {
    drag_.Release();
    hand_.Lift(AutoplayHand::Finger::Fire);
    hand_.Lift(AutoplayHand::Finger::Stick);
    walking_ = false;
}

// [SECTION] watching

void AssaultAutoplayer::Watch() {
    if (playercontroller* body = playercontroller::_instance) {
        const float health = body->_fCurrentHealth / std::max(body->_fMaxHealth, 1.0f);
        if (lastHealth_ >= 0.0f && health < lastHealth_) ++bites_;
        lastHealth_ = health;
        lowestHealth_ = std::min(lowestHealth_, health);
        const glm::vec3 at = body->transform()->position();
        if (haveLastBody_ && walking_) walked_ += glm::distance(Flat(at), Flat(lastBody_));
        lastBody_ = at;
        haveLastBody_ = true;
    }
    for (DinoBehaviourHandler* d : LivingDinos()) {
        const float health = ProtectedHealth(d);
        if (health >= 0.0f) lowestProtected_ = std::min(lowestProtected_, health);
    }
    if (GenericShooter_Assault* rifle = GenericShooter_Assault::myScript) {
        if (lastAmmo_ >= 0 && rifle->currentammo < lastAmmo_) shots_ += lastAmmo_ - rifle->currentammo;
        // An empty clip refills at once: the last round of a clip shows as a full one.
        if (lastAmmo_ == 1 && rifle->currentammo == rifle->ammoToReload && rifle->isreloading && !rifle->Is_Fire) ++shots_;
        lastAmmo_ = rifle->currentammo;
    }
}

std::string AssaultAutoplayer::Summary(int headShots, int bodyShots) const {
    const LevelInfo* level = LevelInfo::_instance;
    char line[320];
    std::snprintf(line, sizeof line,
                  "autoplay: assault; targets %d, killed %d, shots %d; named head %d body %d; bitten %d times, continues %d, "
                  "lowest health %.2f, protected lowest %.2f; walked %.0f; game time %.1f s",
                  level ? level->_itemp : 0, level ? level->_iKilledCount : 0, shots_, headShots, bodyShots, bites_, continues_, lowestHealth_,
                  lowestProtected_, walked_, engine::Time::time);
    return line;
}

// [SECTION] a frame of play

void AssaultAutoplayer::Play() {
    Watch();
    AssaultMovement* mover = AssaultMovement::_instance;
    CameraControllesAssaults* look = CameraControllesAssaults::myScript;
    GenericShooter_Assault* rifle = GenericShooter_Assault::myScript;
    if ((mover && !mover->mb_Reached) || !look || !look->isActiveAndEnabled() || !rifle) {
        LetGo();  // the glide: nothing answers until the player stands
        return;
    }
    const std::vector<DinoBehaviourHandler*> alive = LivingDinos();
    float soonest = 1e9f, nearestCharger = 1e9f;
    for (const DinoBehaviourHandler* d : alive) {
        soonest = std::min(soonest, Urgency(d));
        if (d->m_DinoBihaviour != e_DinoBihaviour::AttacktoPlayer || !d->mb_CanMove) continue;
        nearestCharger = std::min(nearestCharger, glm::distance(Flat(d->transform()->position()), Flat(PlayerPosition())));
    }
    DinoBehaviourHandler* dino = ChooseTarget();
    const Sight sight = dino ? SightOf(dino) : Sight{};
    if (dino) AimAt(sight.point);
    else drag_.Release();
    const bool walking = Walk(WalkGoal(dino, sight.seen, soonest, nearestCharger));

    // A burst goes out while the crosshair lies on a dinosaur, or enough of the spread does.
    const bool worthIt = OnADinosaur() || OddsOfAHit() >= kFairOdds;
    Fire(worthIt && !walking);
    Reload(soonest);
}

// The dinosaur to shoot: the most urgent of those in sight (one out of sight counts as a few
// seconds later, unless it already bites a protected object: the walk then goes to see it), kept
// while it is about as urgent as the most urgent one.
DinoBehaviourHandler* AssaultAutoplayer::ChooseTarget() {
    std::vector<DinoBehaviourHandler*> alive = LivingDinos();
    if (alive.empty()) {
        target_ = nullptr;
        return nullptr;
    }
    auto score = [](DinoBehaviourHandler* d) {
        const bool bitingProtected = d->m_DinoState == e_DinoState::Attack && ProtectedHealth(d) >= 0.0f;
        return Urgency(d) + (SightOf(d).seen || bitingProtected ? 0.0f : kHiddenSeconds) - (bitingProtected ? kBitingFirst : 0.0f);
    };
    auto most = std::min_element(alive.begin(), alive.end(), [&](auto* a, auto* b) { return score(a) < score(b); });
    DinoBehaviourHandler* current = target_.get();
    const bool keep = current && std::find(alive.begin(), alive.end(), current) != alive.end() && score(current) <= score(*most) + 1.0f;
    if (!keep) {
        target_ = *most;
        drag_.ForgetRate();
    }
    return target_.get();
}

// [SECTION] aiming by touch

void AssaultAutoplayer::AimAt(glm::vec3 point) {
    CameraControllesAssaults* look = CameraControllesAssaults::myScript;
    engine::Camera* main = engine::Camera::main();
    if (!look || !main) return;
    engine::Transform* frame = look->transform()->parent();
    // The wanted angles that put the point under the crosshair, near the present ones.
    glm::vec2 desired = AimDrag::AnglesToward(frame, main->transform()->position(), point, {look->extraXVal, look->extraYVal});
    desired.x = look->rotationX + WrapDegrees(desired.x - look->rotationX);
    const glm::vec2 rate = drag_.RateOf(desired);
    const glm::vec2 eased{look->FinalRotWithLerp.x, look->FinalRotWithLerp.y};
    const float lead = glm::distance(point, main->transform()->position()) < kNoLeadWithin ? 0.0f : kLead;
    const glm::vec2 ahead = glm::clamp(kAimBoost * (desired - eased) + lead * rate, glm::vec2(-kMostAhead), glm::vec2(kMostAhead));
    glm::vec2 wanted = desired + ahead;
    const float F = CameraControllesAssaults::_targetFieldOfView;
    wanted.y = std::clamp(wanted.y, look->_minYAngle + F / 40.0f, look->_maxYAngle + F / 20.0f);

    const float W = static_cast<float>(engine::Screen::width()), H = static_cast<float>(engine::Screen::height());
    // Degrees of turn per pixel of one finger's movement (see CameraControllesAssaults).
    const float perPixel = engine::Screen::dpi() / std::max(W, H) * (F / 40.0f) / 1.5f * CameraControllesAssaults::SensitivityFactor();
    const glm::vec2 screen{W, H};
    drag_.Toward(wanted, {look->rotationX, look->rotationY}, glm::vec2(perPixel), true, screen * kDragArea[0], screen * kDragArea[1]);
}

// [SECTION] the rifle and the feet

// The fire button is held while the crosshair lies on a living dinosaur. The rifle takes the
// button's state only when it can fire, so after a reload the finger presses it again.
void AssaultAutoplayer::Fire(bool onDinosaur) {
    GenericShooter_Assault* rifle = GenericShooter_Assault::myScript;
    InGameUIHandler* ui = InGameUIHandler::_instance;
    const bool held = hand_.Holding(AutoplayHand::Finger::Fire);
    if (!onDinosaur || (held && !rifle->Is_Fire && rifle->canfire && !rifle->isreloading)) {
        hand_.Lift(AutoplayHand::Finger::Fire);
        return;
    }
    if (!held && rifle->canfire && !rifle->isreloading && ui) hand_.Hold(AutoplayHand::Finger::Fire, ui->mg_BtnFire);
}

void AssaultAutoplayer::Reload(float soonest) {
    GenericShooter_Assault* rifle = GenericShooter_Assault::myScript;
    const bool low = static_cast<float>(rifle->currentammo) < kReloadBelow * static_cast<float>(rifle->ammoToReload);
    if (!low || rifle->isreloading || soonest < kLullSeconds || hand_.Holding(AutoplayHand::Finger::Fire)) return;
    if (GameManager* gm = GameManager::_instance) hand_.Tap(gm->mg_BtnReload);
}

// Where to walk, if anywhere. For a dinosaur at a protected object (it never comes to the
// player): to a place that shows it when the object hides it, else within shooting range, while
// no charging dinosaur is near. For a target something else hides: a step to the side that shows
// it. Else, in a lull, to the current wave's position.
std::optional<glm::vec3> AssaultAutoplayer::WalkGoal(DinoBehaviourHandler* target, bool seen, float soonest, float nearestCharger) const {
    const glm::vec3 eye = PlayerPosition();
    if (target && target->m_DinoBihaviour == e_DinoBihaviour::AttackOthers && target->AttackOthersObj && nearestCharger > kWalkClearance) {
        const glm::vec3 at = target->transform()->position();
        const glm::vec3 away = Flat(at - target->AttackOthersObj->transform()->position());
        if (!seen && glm::length(away) > 0.1f) return at + kVantage * glm::normalize(away);
        const glm::vec3 back = Flat(eye - at);
        // One already biting a protected person drains a bar that does not come back: closer,
        // more of the spread lands on it.
        const bool biting = target->m_DinoState == e_DinoState::Attack;
        const float range = biting && OddsOfAHit() < kBitingOdds ? kBitingRange : kShootingRange;
        if (seen && glm::length(back) > range) return at + std::min(kVantage, range - kArrived) * glm::normalize(back);
    }
    if (target && !seen) {
        const glm::vec3 to = Flat(target->transform()->position() - eye);
        if (glm::length(to) > 0.1f) {
            const glm::vec3 side = glm::normalize(glm::cross(to, glm::vec3(0.0f, 1.0f, 0.0f)));
            for (float step : kSideSteps) {
                if (SightOf(target, eye + step * side).seen) return eye + step * side;
            }
        }
    }
    LevelInfo* level = LevelInfo::_instance;
    if (!level || level->AssaultInfo.m_Waves.empty() || soonest < kWalkLullSeconds || nearestCharger < kWalkClearance) return std::nullopt;
    const int wave = std::clamp(level->_iWavenum, 0, static_cast<int>(level->AssaultInfo.m_Waves.size()) - 1);
    engine::Transform* place = level->AssaultInfo.m_Waves[static_cast<size_t>(wave)].mt_PlayerPos;
    if (!place) return std::nullopt;
    return place->position();
}

// On a level with the joystick, walks toward `goal`; says whether it walks this frame.
bool AssaultAutoplayer::Walk(std::optional<glm::vec3> goal) {
    InGameUIHandler* ui = InGameUIHandler::_instance;
    engine::Camera* main = engine::Camera::main();
    const bool stick = ui && IsShowing(ui->mg_Joystick) && ui->mg_Joystick->activeInHierarchy();
    const glm::vec3 to = goal ? Flat(*goal - PlayerPosition()) : glm::vec3(0.0f);
    const float distance = glm::length(to);
    if (!stick || !main || distance < kArrived) {
        hand_.Lift(AutoplayHand::Finger::Stick);
        return walking_ = false;
    }
    // The joystick pushes along the camera's heading: forward up the screen, right to the right.
    engine::Transform* eye = main->transform();
    const glm::vec3 forward = glm::normalize(Flat(eye->forward()) + glm::vec3(0.0f, 0.0f, 1e-6f));
    const glm::vec3 right = glm::normalize(Flat(eye->right()) + glm::vec3(1e-6f, 0.0f, 0.0f));
    const glm::vec2 push = glm::normalize(glm::vec2(glm::dot(to, right), glm::dot(to, forward))) * std::min(1.0f, distance / kFullStride);
    hand_.Hold(AutoplayHand::Finger::Stick, ui->mg_Joystick);
    glm::vec2 corners[2] = {ScreenPointOf(ui->mg_Joystick, 0.0f), ScreenPointOf(ui->mg_Joystick, 1.0f)};
    const float radius = 0.5f * glm::distance(corners[0], corners[1]);
    hand_.MoveTo(AutoplayHand::Finger::Stick, ScreenPointOf(ui->mg_Joystick) + push * radius);
    return walking_ = true;
}
