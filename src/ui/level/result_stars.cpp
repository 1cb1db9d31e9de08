#include "ui/level/result_stars.h"

#include <algorithm>
#include <cmath>

namespace {
// Shares at which the second and third star are earned.
constexpr float kTwoStars = 0.4f;
constexpr float kThreeStars = 0.75f;

int StarsForShare(float share) { return share >= kThreeStars ? 3 : share >= kTwoStars ? 2 : 1; }

std::string Percent(float share) { return std::to_string(static_cast<int>(std::lround(share * 100.0f))) + "%"; }
}  // namespace

StarRating SniperStars(int vitalShots, int shotsFired) {
    // A vital shot is a shot fired, so more vital shots than shots means a miscount upstream:
    // the share is capped rather than rewarded.
    const int fired = std::max({shotsFired, vitalShots, 1});
    const int vital = std::max(vitalShots, 0);
    const float share = static_cast<float>(vital) / static_cast<float>(fired);
    return {StarsForShare(share), "Vital shots: " + std::to_string(vital) + " of " + std::to_string(fired) + " (" + Percent(share) + ")"};
}

StarRating AssaultStars(float healthLeft, float fullHealth) {
    const float share = fullHealth > 0.0f ? std::clamp(healthLeft / fullHealth, 0.0f, 1.0f) : 0.0f;
    return {StarsForShare(share), "Health kept: " + Percent(share)};
}
