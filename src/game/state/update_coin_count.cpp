/*
 * Reads the balance every frame but builds a new string only when needed.
 */
#include "game/state/update_coin_count.h"

#include <string>

#include "game/state/static_variables.h"

void UpdateCoinCount::Update() {
    const int balance = StaticVariables::mi_TotalCoins;
    // written_ forces the first write even if currentCoinVal already matches.
    if (written_ && currentCoinVal == balance) return;
    written_ = true;
    currentCoinVal = balance;
    if (_CoinText) _CoinText->text = std::to_string(balance);
}
