// Arbitrary game data as the campaign's "levels" and "regions": the region mapping is
// built, every region's list read, the player moved along the chain and every level's
// rewards granted. Nothing may crash, hang on a cycle, overflow or leak.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/PAL/JsonParser.h"
#include "base/PAL/ModelObject.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Log.h"
#include "vannic/framework/Citizens/CitizenBase.h"
#include "vannic/framework/Combat/CampaignServices.h"
#include "vannic/framework/Combat/Combat.h"
#include "vannic/framework/Combat/Level.h"
#include "vannic/framework/Combat/PvEAreaManager.h"

void registerFoundationClasses();
void registerPALClasses();
void registerShellClasses();

namespace {
class FuzzCampaign : public CampaignServices {
public:
    Ref<Dictionary> data;
    int32_t mapLevel = 1;
    Ref<Dictionary> levels() const override { return data ? data->dictionaryForKey("levels") : Ref<Dictionary>(); }
    Ref<Dictionary> regions() const override { return data ? data->dictionaryForKey("regions") : Ref<Dictionary>(); }
    int32_t currentMapLevel() const override { return mapLevel; }
    void setCurrentMapLevel(int32_t id) override { mapLevel = id; }
    int32_t levelIdOfEnemy(const CitizenBase& enemy) const override { return enemy.citizenId(); }
    Ref<Dictionary> lootItemIds(const Array*, const String&) const override {
        return data ? data->dictionaryForKey("loot") : Ref<Dictionary>();
    }
    int64_t grantReward(int32_t, int64_t quantity) override { return quantity; }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Ref<FuzzCampaign> campaign = [] {
        Log::setSink([](std::string_view) {});
        registerFoundationClasses();
        registerPALClasses();
        registerShellClasses();
        registerCombatClasses();
        Ref<FuzzCampaign> installed = make<FuzzCampaign>();
        SingletonSlot<CampaignServices>::install(installed);
        return installed;
    }();
    campaign->data = parseTree(JsonParser::JSONValue(std::string_view(reinterpret_cast<const char*>(data), size))).as<Dictionary>();
    campaign->mapLevel = 1;
    SingletonSlot<PvEAreaManager>::reset();
    PvEAreaManager& manager = PvEAreaManager::instance();
    if (Ref<Dictionary> levels = campaign->levels()) {
        for (const Dictionary::Entry& entry : *levels) {
            const Level* level = entry.value.ptr<Level>();
            if (!level) continue;
            manager.levelsForRegionId(level->regionId());
            manager.giveRewardsForLevel(level->id(), "hash");
            Level::nextLevel(level);
            Level::previousLevel(level);
            Ref<CitizenBase> enemy = make<CitizenBase>();
            enemy->setCitizenId(campaign->mapLevel);
            manager.completeLevelForEnemy(*enemy);
        }
    }
    manager.levelsForRegionId(0);
    return 0;
}
