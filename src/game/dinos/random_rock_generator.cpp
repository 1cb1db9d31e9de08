/*
 * Two steps keep the rock cycling by starting each other by name: RockFall waits and releases the
 * body, then ResetPosition freezes it, moves it and starts RockFall again. Without a rigid body
 * the rock still changes place but is never released to physics.
 */
#include "game/dinos/random_rock_generator.h"

#include "engine/physics/rigidbody.h"

namespace {
// Whole number in [min, max).
int Draw(std::mt19937& random, int min, int max) { return std::uniform_int_distribution<int>(min, max - 1)(random); }
}  // namespace

void RandomRockGenerator::Start() {
    random_.seed(seed);
    body_ = GetComponent<engine::Rigidbody>();
    initPos = transform()->localPosition();
    StartCoroutine("RockFall", fallTime);
    // Soon enough after the coroutine's start, as ResetPosition first uses it 6 seconds after the
    // release.
    if (body_) rockInitMass = body_->mass();
}

engine::Routine RandomRockGenerator::RockFall(int time) {
    co_await engine::WaitForSeconds(static_cast<float>(time));
    if (body_) body_->SetIsKinematic(false);
    Invoke("ResetPosition", kFallSeconds);
}

void RandomRockGenerator::ResetPosition() {
    if (body_) body_->SetIsKinematic(true);
    // Upper bounds are excluded: x runs from -50 to 49, z from -230 to -101. Braces evaluate left
    // to right, so x is drawn before z.
    initPos = {static_cast<float>(Draw(random_, -50, 50)), initPos.y, static_cast<float>(Draw(random_, -230, -100))};
    transform()->SetLocalPosition(initPos);
    if (body_) body_->SetMass(rockInitMass);
    StartCoroutine("RockFall", kWaitSeconds);
}

const engine::MethodTable& RandomRockGenerator::methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<RandomRockGenerator>("RandomRockGenerator")
                                                 .Add("RockFall", &RandomRockGenerator::RockFall)
                                                 .Add("ResetPosition", &RandomRockGenerator::ResetPosition);
    return table;
}
