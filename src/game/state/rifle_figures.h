// Hands a rifle's figures to either rifle component: a full clip loaded, the reserve, the
// projectiles per shot, the delay between shots and the zoom factor. (The damage goes to the
// rifle's ray firer.)
#pragma once

#include "assets/guns/gun_defs.h"

template <class Rifle>
void LoadRifleFigures(Rifle& rifle, const content::RifleFigures& figures) {
    rifle.ammoToReload = figures.clip;
    rifle.currentammo = figures.clip;
    rifle.ammo = figures.reserve;
    rifle.projectilecount = figures.projectileCount;
    rifle.DelayForShoot = figures.delayForShoot;
    rifle.ZoomMiltiplier = figures.zoomMultiplier;
}
