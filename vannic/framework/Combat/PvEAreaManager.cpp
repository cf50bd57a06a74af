#include "vannic/framework/Combat/PvEAreaManager.h"

#include <limits>
#include <unordered_map>

#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Format.h"
#include "vannic/framework/Combat/CampaignServices.h"
#include "vannic/framework/Combat/Level.h"
#include "vannic/framework/Combat/RegionBase.h"

DEFINE_CLASS(PvEAreaManager)

PvEAreaManager::PvEAreaManager() : regionToLevelMap_(Dictionary::mutableDictionary()) {}

namespace {
int64_t saturatingAdd(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}
}  // namespace

void PvEAreaManager::refreshMappings() {
    Ref<Dictionary> levels = CampaignServices::instance().levels();
    builtFrom_ = levels;
    Ref<Dictionary> map = Dictionary::mutableDictionary();
    regionToLevelMap_ = map;
    if (!levels) return;

    // The links are followed through the levels the map is built from.
    std::unordered_map<int32_t, const Level*> byId;
    byId.reserve(levels->count());
    for (const Dictionary::Entry& entry : *levels) {
        const Level* level = entry.value.ptr<Level>();
        if (!level) continue;
        byId.emplace(entry.key.intValue(), level);
        const String key = level->regionString();
        Ref<Array> list = map->objectForKey(key).as<Array>();
        if (!list) {
            list = Array::mutableArray();
            map->setObject(Value(list), Value(key));
        }
        list->addObject(entry.value);
    }
    // A link of 0 or to the level itself ends the chain there.
    auto linked = [&byId](const Level* level, int32_t linkId) -> const Level* {
        if (linkId == 0 || linkId == level->id()) return nullptr;
        auto found = byId.find(linkId);
        return found != byId.end() ? found->second : nullptr;
    };

    Ref<Array> regionKeys = map->allKeys();
    for (const Value& regionKey : *regionKeys) {
        const int32_t region = regionKey.intValue();
        Ref<Array> unordered = map->objectForKey(regionKey).as<Array>();
        const size_t maxSteps = unordered->count() + 1;
        const Level* first = unordered->objectAtIndex(0).ptr<Level>();
        size_t steps = 0;
        for (const Level* parent = linked(first, first->parentId()); parent && parent->regionId() == region;
             parent = linked(parent, parent->parentId())) {
            // A cycle inside the region: the rest keeps the unordered lists.
            if (++steps > maxSteps) return;
            first = parent;
        }
        Ref<Array> ordered = Array::mutableArray();
        steps = 0;
        for (const Level* level = first; level && level->regionId() == region; level = linked(level, level->childId())) {
            if (++steps > maxSteps) return;
            ordered->addObject(Value(level));
        }
        map->setObject(Value(ordered), regionKey);
    }
}

void PvEAreaManager::refreshIfLevelsChanged() {
    if (CampaignServices::instance().levels() != builtFrom_ || !builtFrom_) refreshMappings();
}

Ref<Array> PvEAreaManager::levelsForRegionId(int32_t regionId) {
    refreshIfLevelsChanged();
    Ref<Array> list = regionToLevelMap_ ? regionToLevelMap_->objectForKey(format("%d", regionId)).as<Array>() : Ref<Array>();
    return list ? list : Array::mutableArray();
}

bool PvEAreaManager::completeLevelForEnemy(const CitizenBase& enemy) {
    CampaignServices& campaign = CampaignServices::instance();
    Ref<Level> level = Level::loadById(campaign.currentMapLevel());
    if (!level || level->id() != campaign.levelIdOfEnemy(enemy)) return false;
    campaign.completeBattleLevel(level->id());
    if (level->childId() < 1) return true;
    campaign.setCurrentMapLevel(level->childId());
    Ref<Level> child = Level::loadById(level->childId());
    if (Ref<RegionBase> region = child ? RegionBase::loadById(child->regionId()) : Ref<RegionBase>())
        campaign.setCurrentRegionId(region->id());
    return true;
}

Ref<Dictionary> PvEAreaManager::giveRewardsForLevel(int32_t levelId, const String& hashString) {
    Ref<Dictionary> answer = Dictionary::mutableDictionary();
    Ref<Level> level = Level::loadById(levelId);
    if (!level) return answer;
    CampaignServices& campaign = CampaignServices::instance();
    Ref<Dictionary> rewards = level->rewards();
    Ref<Dictionary> fixed = rewards ? rewards->dictionaryForKey("itemIds") : Ref<Dictionary>();
    Ref<Dictionary> totals = fixed ? fixed->mutableCopy() : Dictionary::mutableDictionary();
    if (Ref<Array> lootIds = rewards ? rewards->arrayForKey("lootIds") : Ref<Array>()) {
        Ref<Dictionary> rolled = campaign.lootItemIds(lootIds.get(), hashString);
        if (rolled)
            for (const Dictionary::Entry& entry : *rolled) {
                const int64_t sum = saturatingAdd(totals->objectForKey(entry.key).longLongValue(), entry.value.longLongValue());
                totals->setObject(Value(static_cast<long long>(sum)), entry.key);
            }
    }
    for (const Dictionary::Entry& entry : *totals) {
        const int64_t granted = campaign.grantReward(entry.key.intValue(), entry.value.longLongValue());
        answer->setObject(Value(static_cast<long long>(granted)), entry.key);
    }
    return answer;
}
