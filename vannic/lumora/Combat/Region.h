#pragma once
// The game's region: the base record with where its level icons stand on the map
// ("placementCurves" of levelPlacement).

#include "vannic/framework/Combat/RegionBase.h"

#define REGION_FIELDS(F, G, S, A) F(Ref<Dictionary>, levelPlacement, setLevelPlacement)

class Region : public RegionBase {
    DECLARE_SHELL_MODEL(Region, RegionBase, REGION_FIELDS)
public:
    Region() = default;
};
