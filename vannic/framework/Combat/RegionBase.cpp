#include "vannic/framework/Combat/RegionBase.h"

#include "vannic/framework/Combat/CampaignServices.h"

DEFINE_CLASS(RegionBase)

Ref<RegionBase> RegionBase::loadById(int32_t regionId) { return CampaignServices::instance().regionById(regionId); }

namespace {
Ref<RegionBase> linked(const RegionBase* region, int32_t linkId) {
    if (!region || linkId == 0 || linkId == region->id()) return {};
    return RegionBase::loadById(linkId);
}
}  // namespace

Ref<RegionBase> RegionBase::previousRegion(const RegionBase* region) {
    return linked(region, region ? region->parentId() : 0);
}

Ref<RegionBase> RegionBase::nextRegion(const RegionBase* region) { return linked(region, region ? region->childId() : 0); }
