#pragma once
// A region of the campaign map: a stretch of the level chain with its own map picture
// ("background", "backgroundWidth", "backgroundHeight", "rewardData", "combatBackground"
// of its image data), chained to the regions before and after it.

#include <cstdint>

#include "base/PAL/ModelObject.h"
#include "vannic/framework/Shell/ShellModel.h"

#define REGION_BASE_FIELDS(F, G, S, A)                \
    F(int32_t, id, setId)                             \
    F(int32_t, parentId, setParentId)                 \
    F(int32_t, childId, setChildId)                   \
    F(int32_t, minLevel, setMinLevel)                 \
    F(Ref<Dictionary>, rewards, setRewards)           \
    F(Ref<Dictionary>, requirements, setRequirements) \
    F(Ref<Dictionary>, imageData, setImageData)       \
    F(Ref<Dictionary>, info, setInfo)

class RegionBase : public ModelObject {
    DECLARE_SHELL_MODEL(RegionBase, ModelObject, REGION_BASE_FIELDS)
public:
    RegionBase() = default;

    // The region of the id, as the campaign knows it; nil when there is none.
    static Ref<RegionBase> loadById(int32_t regionId);
    // The chain's neighbours; nil at either end (id 0 or the region's own id).
    static Ref<RegionBase> previousRegion(const RegionBase* region);
    static Ref<RegionBase> nextRegion(const RegionBase* region);
};
