#pragma once
// The spin counters and prices of the prize wheels: spins left (saved, else the free spins
// of the interval), the server's answer to a spin, and buying a spin with premium currency.
// The wheel's dialogs build on these; the server decides every outcome.

#include <cstdint>

#include "base/platform/foundation/Dictionary.h"

class AppConstants;

namespace spin_wheel {

inline constexpr int32_t kBuySpinAction = 57;
inline constexpr const char* kRemainingSpins = "remainingSpinNum";
inline constexpr const char* kLastSpinningTime = "lastSpinningTime";

// Spins left: the saved count when not 0; otherwise none while the last spin is less than
// an interval ago (no interval: due at once); otherwise the free spins.
int32_t remainingSpins(const Dictionary* savedState, int32_t freeSpinInterval, int32_t freeSpinNum, int64_t now);
// Seconds to the next free spin; 0 when one is due.
int64_t secondsToFreeSpin(const Dictionary* savedState, int32_t freeSpinInterval, int64_t now);

// A "bonusSpin" answer, accepted only with "success" 1 and a landing wedge on the wheel.
struct SpinAnswer {
    bool accepted = false;
    uint32_t landingIndex = 0;
    int32_t itemId = 0;
    int32_t quantity = 0;
};
SpinAnswer readBonusSpinAnswer(const Dictionary* result, int32_t wedges);
// Copies the answer's spin counters into the player's saved state.
void saveSpinCounters(const Dictionary* result);

// The price of one spin in premium currency and coins, from "bonusSpinCost".
struct SpinPrice {
    int64_t favor = 0;
    int64_t cash = 0;
};
SpinPrice spinPrice(const Dictionary* bonusSpinCost);
bool canBuySpins(const SpinPrice& price, int64_t quantity);
// Charges the premium price, adds the spins to the saved count and records the purchase;
// the coin price is only checked and recorded. NO when the player cannot afford it.
bool buySpins(const SpinPrice& price, int64_t quantity);

}  // namespace spin_wheel
