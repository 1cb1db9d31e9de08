// The stars of a won level and the line under them that says how they were earned. A sniper
// level is rated by the share of its shots that were vital (head, brain, heart, lungs); an
// assault level, where the rifle sprays, by the health the player kept.
#pragma once

#include <string>

struct StarRating {
    int stars = 1;     // 1..3: a won level earns at least one
    std::string line;  // "Vital shots: 4 of 5 (80%)"
};

StarRating SniperStars(int vitalShots, int shotsFired);
StarRating AssaultStars(float healthLeft, float fullHealth);
