/*
 * Fills the showcase page shortly after each enabling: one routine settles the gun type, then
 * matches model, x-ray object and statistics card to it.
 */
#include "ui/front/upgrade_unlock_page.h"

#include "engine/core/engine.h"
#include "game/state/static_variables.h"

void UpgradeUnlockPage::OnEnable() { StartCoroutine(Dispaly_Gun(0.1f)); }

engine::Routine UpgradeUnlockPage::Dispaly_Gun(float _delay) {
    co_await engine::WaitForSeconds(_delay);
    // Anything other than 2 counts as type 1, which keeps the `type - 1` indexes below at 0 or 1.
    const int type = StaticVariables::mi_Guntype == 2 ? 2 : 1;
    if (models) models->ShowOnly(type, mi_GunID);
    if (type == 1) engine::SetActive(mg_XRay, mi_GunID != 1);
    for (int t = 1; t <= 2; ++t) engine::SetActive(mg_StatsCards[t - 1], t == type);
    stats[type - 1].Assign(guns[type - 1], mi_GunID);
}

const engine::MethodTable& UpgradeUnlockPage::methods() const {
    static const engine::MethodTable table =
        engine::MethodTable::Of<UpgradeUnlockPage>("UpgradeUnlockPage").Add("Dispaly_Gun", &UpgradeUnlockPage::Dispaly_Gun);
    return table;
}
