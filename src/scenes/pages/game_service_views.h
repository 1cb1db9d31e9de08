// The views of the game service, the bridge and the more-games strip: the sign-in page, the
// leaderboard and achievement screens and the desktop exit page (each on its own canvas over the
// scenes), the strip beside the level-complete card, and the social button panel.
#pragma once

#include <glm/vec2.hpp>

namespace engine {
class GameObject;
}

class LCMoreGames;
class SocialBtnsController;

void BuildGameServicePages(engine::GameObject* root);
// The strip on its own canvas under `root`, left of the level-complete card.
LCMoreGames* BuildMoreGamesStrip(engine::GameObject* root);
// The panel of one social button at a time, its centre at `position` from `anchor` of `parent`.
SocialBtnsController* BuildSocialButtons(engine::GameObject* parent, glm::vec2 anchor, glm::vec2 position);
