#pragma once
// Steps that several journeys play the same way against the sample world, each from a time
// the journey picks.

#include <cmath>
#include <string>
#include <vector>

#include "tests/apps/client/Journey.h"

namespace journeys {

// The campaign (the sample world's Battle Grounds at (960, 360), its campaign arena; the
// regions' level curves and the badges' presets, 20 of 25 energy). The region camera looks
// straight down at the map's origin from a phone's zoom of 450 through a 1-degree field of
// view, depth upwards: half the screen's height spans tan(0.5 degrees) x 450 units. Region
// 1's icons stand at their views' offsets plus their curve points: level 1 at (-6, 2) +
// B(1/2) = (-3.25, 1.25).
inline const float kMapPointsAUnit = kHeight / 2.0f / (std::tan(0.5f * 3.14159265f / 180) * 450);
inline glm::vec2 mapPoint(float x, float z) { return {kWidth / 2.0f + kMapPointsAUnit * x, kHeight / 2.0f - kMapPointsAUnit * z}; }
inline const glm::vec2 kLevel1 = mapPoint(-3.25f, 1.25f);

// A fight's attacks from `from`, 3 s apart, each once its button is back from the exchange
// before. The fights' deterministic rolls (no clock in them) fell the enemy of the campaign's
// first level (a tutorial fight: the element's attack first, then only the free ultimate) at
// the third and the tournament's first rival at the fourth.
inline std::string attacks(double from, const std::vector<std::string>& buttons) {
    std::string script;
    for (const std::string& button : buttons) {
        script += awaitView(from, button) + tap(from, button);
        from += 3;
    }
    return script;
}
inline const std::vector<std::string> kFirstLevelAttacks = {"Meadow", "Ultimate", "Ultimate"},
                                      kTournamentAttacks = {"Meadow", "Meadow", "Meadow", "Meadow"};

}  // namespace journeys
