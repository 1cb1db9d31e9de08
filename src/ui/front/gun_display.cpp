/*
 * Fills the texts and bars of a gun's statistics and switches the display models on the stand.
 * Both take gun ids that start at 1 and read index id - 1; an id outside the list gives default
 * figures in the view and no model on the stand.
 */
#include "ui/front/gun_display.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

std::string ShortNumber(float value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(value));
    return buf;
}

void GunStatsView::Assign(const std::vector<GunFigures>& guns, int gunId) const {
    const bool known = gunId >= 1 && gunId <= static_cast<int>(guns.size());
    const GunFigures gun = known ? guns[gunId - 1] : GunFigures{};
    // Scale of the reload and magazine bars: with 15 guns a reload time of 3 fills 3 / 15 = 0.2.
    // An empty list counts as 1, which avoids a division by zero.
    const float count = guns.empty() ? 1.0f : static_cast<float>(guns.size());
    if (name) name->text = gun.name;
    if (accuracy) accuracy->text = ShortNumber(gun.accuracy) + " %";
    if (fireRate) fireRate->text = ShortNumber(gun.fireRate) + " %";
    if (reloadTime) reloadTime->text = ShortNumber(gun.reloadTime) + "s";
    if (magazine) magazine->text = ShortNumber(gun.magazine);
    if (accuracyBar) accuracyBar->fillAmount = std::clamp(gun.accuracy / 100.0f, 0.0f, 1.0f);
    if (fireRateBar) fireRateBar->fillAmount = std::clamp(gun.fireRate / 100.0f, 0.0f, 1.0f);
    if (reloadTimeBar) reloadTimeBar->fillAmount = std::clamp(gun.reloadTime / count, 0.0f, 1.0f);
    if (magazineBar) magazineBar->fillAmount = std::clamp(gun.magazine / count, 0.0f, 1.0f);
}

void GunModels::HideAll() {
    for (auto* list : {&sniper, &assault})
        for (engine::GameObject* go : *list) engine::SetActive(go, false);
}

engine::GameObject* GunModels::ShowOnly(int gunType, int gunId) {
    std::vector<engine::GameObject*>& guns = OfType(gunType);
    for (engine::GameObject* go : guns) engine::SetActive(go, false);
    if (gunId < 1 || gunId > static_cast<int>(guns.size()) || !guns[gunId - 1]) return nullptr;
    engine::GameObject* shown = guns[gunId - 1];
    // A holder without children has no model yet. The builder has to put the model under the
    // holder, or it would be called again on the next show.
    if (build && shown->transform()->childCount() == 0) build(gunType, gunId, shown);
    shown->SetActive(true);
    return shown;
}
