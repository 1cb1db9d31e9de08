#include "scenes/levels/protected_objects.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "assets/dinos/dino_blood.h"
#include "assets/levels/protected_models.h"
#include "scenes/levels/ranger_camp.h"
#include "scenes/pages/widgets.h"
#include "engine/core/component.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/assault/charcter_handler.h"
#include "game/assault/health_checker.h"
#include "game/dinos/rotate_object.h"
#include "assets/vocabulary.h"
#include "ui/level/in_game_ui_handler.h"

namespace content {
namespace {

constexpr float kFanDegreesPerSecond = 540.0f;
const glm::vec4 kProtectedTint{1.0f, 0.78f, 0.25f, 1.0f};

// Shows the thing's HUD bar, full, while its level is on.
class ProtectedBar final : public engine::Component {
public:
    engine::GameObject* bar = nullptr;
    engine::Image* fill = nullptr;

    void OnEnable() override {
        if (fill) fill->fillAmount = 1.0f;
        engine::SetActive(bar, true);
    }
    void OnDisable() override { engine::SetActive(bar, false); }
};

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// Under the player's health and coins: the thing's name and its bar; returns the bar's fill.
engine::Image* AddHudBar(InGameUIHandler* ui, const ProtectedDef& def, ProtectedBar& show) {
    engine::Transform* topLeft = ui && ui->mg_PlayArea ? ui->mg_PlayArea->transform()->Find("TopLeft") : nullptr;
    if (!topLeft) return nullptr;
    const glm::vec2 corner{0, 1};
    engine::GameObject* group = widgets::Element("Protect_" + def.name, topLeft->gameObject(), widgets::Stretch())->gameObject();
    widgets::Picture("Icon", group, widgets::At(corner, {318, -194}, {50, 50}), "icon_heart")->color = kProtectedTint;
    widgets::Label("Name", group, widgets::At(corner, {510, -170}, {310, 30}), Upper(def.name), 24, kProtectedTint, engine::FontStyle::Bold,
                   engine::TextAnchor::MiddleLeft)
        ->outline = true;
    engine::Image* fill = widgets::Bar("im_HealthBar", group, widgets::At(corner, {510, -204}, {310, 26}), kProtectedTint);
    group->SetActive(false);
    show.bar = group;
    show.fill = fill;
    return fill;
}

// The solid shape, on its own child so that it blocks bullets, walkers and the nav mesh while
// the marker's own collider is the trigger.
void AddSolidBox(engine::GameObject* marker, glm::vec3 size, std::vector<engine::Collider*>* obstacles) {
    engine::GameObject* solid = engine::GameObject::Create("Solid", marker->transform());
    auto* box = solid->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetCenter({0, size.y * 0.5f, 0});
    if (obstacles) obstacles->push_back(box);
}

// The trigger and the kinematic body that makes the pair with a dinosaur's bite trigger report.
void AddBiteTrigger(engine::GameObject* marker, glm::vec3 solidSize) {
    auto* trigger = marker->AddComponent<engine::BoxCollider>();
    trigger->SetSize(solidSize + glm::vec3(2.0f * kBiteMargin, 1.0f, 2.0f * kBiteMargin));
    trigger->SetCenter({0, solidSize.y * 0.5f + 0.5f, 0});
    trigger->SetIsTrigger(true);
    auto* body = marker->AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
}

constexpr int kAttackPoints = 4;
constexpr float kAttackPointGap = 0.9f;  // beyond the solid shape: past the agents' radius (0.6)

std::string AttackPointName(int k) { return "AttackPoint_" + std::to_string(k + 1); }

// Right, left, front and back of the solid shape, on the ground.
void AddAttackPoints(engine::GameObject* marker, glm::vec3 solidSize) {
    const float x = 0.5f * solidSize.x + kAttackPointGap, z = 0.5f * solidSize.z + kAttackPointGap;
    const glm::vec3 at[kAttackPoints] = {{x, 0, 0}, {-x, 0, 0}, {0, 0, z}, {0, 0, -z}};
    for (int k = 0; k < kAttackPoints; ++k)
        engine::GameObject::Create(AttackPointName(k), marker->transform())->transform()->SetLocalPosition(at[k]);
}

}  // namespace

engine::Transform* AttackPoint(engine::GameObject* thing, int attacker) {
    engine::Transform* point = thing->transform()->Find(AttackPointName(attacker % kAttackPoints));
    return point ? point : thing->transform();
}

void DressProtected(const ProtectedDef& def, engine::GameObject* marker, InGameUIHandler* ui, std::vector<engine::Collider*>* obstacles) {
    marker->layer = layers::kIgnoreRaycast;  // the trigger never stops a shot; the solid child does
    auto* show = marker->AddComponent<ProtectedBar>();
    engine::Image* bar = AddHudBar(ui, def, *show);
    if (def.kind == ProtectedDef::Kind::Object) {
        const bool generator = def.name.find("Generator") != std::string::npos;
        const glm::vec3 size = generator ? kGeneratorSize : kSupplyTruckSize;
        // Made once per run: every level scene dresses the things of all twenty levels.
        static const engine::MeshPtr truck = SupplyTruckMesh(), generatorMesh = GeneratorMesh();
        engine::GameObject* model = AddDrawnPart("Model", marker->transform(), generator ? generatorMesh : truck);
        if (generator) {
            static const engine::MeshPtr fan = GeneratorFanMesh();
            engine::GameObject* blades = AddDrawnPart("Fan", model->transform(), fan);
            blades->transform()->SetLocalPosition(kGeneratorFanAt);
            blades->AddComponent<RotateObject>()->RoteationSpeed = kFanDegreesPerSecond;
        }
        AddSolidBox(marker, size, obstacles);
        AddBiteTrigger(marker, size);
        AddAttackPoints(marker, size);
        auto* checker = marker->AddComponent<HealthChecker>();
        checker->im_HealthBar = bar;
        checker->lostReason = "The " + def.name + " was destroyed.";
        return;
    }
    BuildRanger(marker);
    DressRangerCamp(marker);
    const glm::vec3 size{0.6f, kRangerHeight, 0.6f};
    AddSolidBox(marker, size, obstacles);
    AddBiteTrigger(marker, size);
    AddAttackPoints(marker, size);
    // Blood: a stain on the ground under him, a spray from his chest each second of the bite.
    engine::GameObject* stain = AddBloodStain(marker->transform(), 1.8f);
    stain->SetActive(false);
    engine::GameObject* spray = AddBloodSpray(marker->transform());
    spray->transform()->SetLocalPosition({0, 1.3f, 0});
    auto* handler = marker->AddComponent<CharcterHandler>();
    handler->im_HealthBar = bar;
    handler->lostReason = "The " + def.name + " was killed.";
    handler->mg_BloodProj = stain;
    handler->mg_BloodPart = spray;
}

}  // namespace content
