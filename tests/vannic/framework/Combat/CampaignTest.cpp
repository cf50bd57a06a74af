// The campaign's records as the server sends them, the region-to-levels mapping, the
// player's move along the chain and the rewards of a won level.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "base/PAL/JsonParser.h"
#include "base/PAL/ModelObject.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Format.h"
#include "vannic/framework/Citizens/CitizenBase.h"
#include "vannic/framework/Combat/CampaignServices.h"
#include "vannic/framework/Combat/Level.h"
#include "vannic/framework/Combat/PvEAreaManager.h"
#include "vannic/framework/Combat/RegionBase.h"

namespace {

// The game data and the player's place, with what the campaign told the game.
class GameDataCampaign : public CampaignServices {
public:
    Ref<Dictionary> levelData;
    Ref<Dictionary> regionData;
    int32_t mapLevel = 1;
    int32_t regionId = 1;
    std::map<int32_t, int32_t> enemyLevels;  // citizen id -> level id
    std::vector<int32_t> completed;
    Ref<Dictionary> loot = Dictionary::mutableDictionary();
    std::vector<std::string> lootHashes;
    std::map<int32_t, int64_t> limits;  // item id -> the most storage takes
    std::map<int32_t, int64_t> stored;

    Ref<Dictionary> levels() const override { return levelData; }
    Ref<Dictionary> regions() const override { return regionData; }
    int32_t currentMapLevel() const override { return mapLevel; }
    void setCurrentMapLevel(int32_t id) override { mapLevel = id; }
    int32_t currentRegionId() const override { return regionId; }
    void setCurrentRegionId(int32_t id) override { regionId = id; }
    int32_t levelIdOfEnemy(const CitizenBase& enemy) const override {
        auto found = enemyLevels.find(enemy.citizenId());
        return found != enemyLevels.end() ? found->second : 0;
    }
    void completeBattleLevel(int32_t id) override { completed.push_back(id); }
    Ref<Dictionary> lootItemIds(const Array* ids, const String& hash) const override {
        const_cast<GameDataCampaign*>(this)->lootHashes.push_back(format("%d@%@", static_cast<int>(ids->count()), hash).str());
        return loot;
    }
    int64_t grantReward(int32_t itemId, int64_t quantity) override {
        auto limit = limits.find(itemId);
        const int64_t capped = limit != limits.end() ? std::min(quantity, limit->second) : quantity;
        stored[itemId] += capped;
        return capped;
    }
};

Ref<Dictionary> parsed(const std::string& json) { return parseTree(JsonParser::JSONValue(json)).as<Dictionary>(); }

// Levels keyed by id, each {"type": "Level", "id", "regionId", "parentId", "childId"}.
Ref<Dictionary> chain(const std::vector<std::vector<int>>& rows) {
    std::string json = "{";
    for (const auto& row : rows)
        json += format("%@\"%d\": {\"type\": \"Level\", \"id\": %d, \"regionId\": %d, \"parentId\": %d, \"childId\": %d}",
                       json == "{" ? "" : ",", row[0], row[0], row[1], row[2], row[3]).str();
    return parsed(json + "}");
}

std::vector<int> idsOf(const Ref<Array>& levels) {
    std::vector<int> ids;
    for (const Value& value : *levels) ids.push_back(value.ptr<Level>()->id());
    return ids;
}

class CampaignTest : public ::testing::Test {
protected:
    void SetUp() override {
        campaign = make<GameDataCampaign>();
        SingletonSlot<CampaignServices>::install(campaign);
        SingletonSlot<PvEAreaManager>::reset();
    }
    void TearDown() override {
        SingletonSlot<PvEAreaManager>::reset();
        SingletonSlot<CampaignServices>::reset();
    }
    Ref<CitizenBase> enemyOfLevel(int32_t levelId) {
        Ref<CitizenBase> enemy = make<CitizenBase>();
        enemy->setCitizenId(500 + levelId);
        campaign->enemyLevels[enemy->citizenId()] = levelId;
        return enemy;
    }
    Ref<GameDataCampaign> campaign;
};

TEST_F(CampaignTest, RecordsReadTheGameDataAndTheirChainEndsAtZeroOrThemselves) {
    campaign->levelData = parsed(R"({
        "1": {"type": "Level", "id": 1, "name": "Ford", "regionId": 2, "parentId": 0, "childId": 2, "itemId": 40,
              "battleModifiers": {"isMiniBoss": 1, "damageModifier": 1.5}, "unknownKey": 3,
              "levelView": {"type": "LevelView", "levelId": 1, "x": 2.5, "y": -4, "width": 3, "height": 2,
                            "levelImageData": {"showNumber": true}}},
        "2": {"type": "Level", "id": 2, "regionId": 2, "parentId": 1, "childId": 2,
              "battleModifiers": {"isTutorial": true}}})");
    campaign->regionData = parsed(R"({
        "2": {"type": "RegionBase", "id": 2, "parentId": 2, "childId": 3, "imageData": {"combatBackground": "bg.q7i"}},
        "3": {"type": "RegionBase", "id": 3, "parentId": 2, "childId": 0}})");

    Ref<Level> first = Level::loadById(1);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name().str(), "Ford");
    EXPECT_EQ(first->itemId(), 40);
    EXPECT_EQ(first->regionString().str(), "2");
    EXPECT_TRUE(first->isMiniBossLevel()) << "\"isMiniBoss\" 1 counts as YES";
    EXPECT_FALSE(first->isTutorialLevel());
    ASSERT_TRUE(first->levelView());
    EXPECT_FLOAT_EQ(first->levelView()->position().x, 2.5f);
    EXPECT_FLOAT_EQ(first->levelView()->position().y, 0.0f);
    EXPECT_FLOAT_EQ(first->levelView()->position().z, -4.0f);

    Ref<Level> second = Level::nextLevel(first.get());
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->isTutorialLevel());
    EXPECT_FALSE(second->isMiniBossLevel());
    EXPECT_FALSE(Level::previousLevel(first.get())) << "parent 0";
    EXPECT_FALSE(Level::nextLevel(second.get())) << "its own id ends the chain";
    EXPECT_EQ(Level::previousLevel(second.get()), first);
    EXPECT_FALSE(Level::loadById(0));
    EXPECT_FALSE(Level::loadById(99));
    EXPECT_FALSE(Level::nextLevel(nullptr));

    Ref<RegionBase> region = RegionBase::loadById(2);
    ASSERT_TRUE(region);
    EXPECT_EQ(region->imageData()->stringForKey("combatBackground").str(), "bg.q7i");
    EXPECT_FALSE(RegionBase::previousRegion(region.get()));
    ASSERT_TRUE(RegionBase::nextRegion(region.get()));
    EXPECT_EQ(RegionBase::nextRegion(region.get())->id(), 3);
    EXPECT_FALSE(RegionBase::nextRegion(RegionBase::loadById(3).get()));
}

TEST_F(CampaignTest, EachRegionMapsToOneRunOfTheChainParentBeforeChild) {
    struct Case {
        const char* what;
        std::vector<std::vector<int>> levels;  // id, region, parent, child
        int region;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"the run inside, whatever the data's order",
         {{9, 5, 8, 10}, {7, 5, 6, 8}, {10, 6, 9, 0}, {8, 5, 7, 9}, {6, 4, 0, 7}}, 5, {7, 8, 9}},
        {"two runs: the one holding the first level of the first pass",
         {{1, 1, 0, 2}, {2, 1, 1, 3}, {3, 2, 2, 4}, {4, 1, 3, 5}, {5, 1, 4, 0}}, 1, {1, 2}},
        {"a lone level, its child unsent", {{3, 1, 0, 77}}, 1, {3}},
        {"no level in the region", {{1, 1, 0, 0}}, 9, {}},
    };
    for (const Case& c : cases) {
        campaign->levelData = chain(c.levels);
        PvEAreaManager manager;
        manager.refreshMappings();
        Ref<Array> levels = manager.levelsForRegionId(c.region);
        ASSERT_TRUE(levels) << c.what;
        EXPECT_EQ(idsOf(levels), c.expected) << c.what;
    }

    // A cycle inside a region ends the rebuild: that region keeps its unordered list.
    campaign->levelData = chain({{1, 1, 2, 2}, {2, 1, 1, 1}});
    PvEAreaManager cyclic;
    cyclic.refreshMappings();
    std::vector<int> ids = idsOf(cyclic.levelsForRegionId(1));
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{1, 2}));

    campaign->levelData = nullptr;
    EXPECT_EQ(PvEAreaManager().levelsForRegionId(1)->count(), 0u);
}

TEST_F(CampaignTest, NewLevelsShowInTheMappingWithoutARestart) {
    campaign->levelData = chain({{1, 1, 0, 2}});
    PvEAreaManager& manager = PvEAreaManager::instance();
    EXPECT_EQ(idsOf(manager.levelsForRegionId(1)), std::vector<int>{1});
    campaign->levelData = chain({{1, 1, 0, 2}, {2, 1, 1, 0}});
    EXPECT_EQ(idsOf(manager.levelsForRegionId(1)), (std::vector<int>{1, 2}));
}

TEST_F(CampaignTest, BeatingTheCurrentLevelsEnemyMovesThePlayerOn) {
    campaign->levelData = chain({{1, 1, 0, 2}, {2, 1, 1, 3}, {3, 2, 2, 4}, {5, 2, 0, 0}});
    campaign->regionData = parsed(R"({"1": {"type": "RegionBase", "id": 1}, "2": {"type": "RegionBase", "id": 2}})");
    CampaignServices& services = CampaignServices::instance();

    EXPECT_FALSE(services.completeLevelForEnemy(*enemyOfLevel(2))) << "another level's enemy";
    EXPECT_EQ(campaign->mapLevel, 1);
    EXPECT_TRUE(campaign->completed.empty());

    EXPECT_TRUE(services.completeLevelForEnemy(*enemyOfLevel(1)));
    EXPECT_EQ(campaign->mapLevel, 2);
    EXPECT_EQ(campaign->regionId, 1);
    EXPECT_TRUE(services.completeLevelForEnemy(*enemyOfLevel(2)));
    EXPECT_EQ(campaign->mapLevel, 3);
    EXPECT_EQ(campaign->regionId, 2) << "the child's region";

    // The child 4 is not sent yet: the level moves, the region stays.
    EXPECT_TRUE(services.completeLevelForEnemy(*enemyOfLevel(3)));
    EXPECT_EQ(campaign->mapLevel, 4);
    EXPECT_EQ(campaign->regionId, 2);
    EXPECT_FALSE(services.completeLevelForEnemy(*enemyOfLevel(4))) << "the current level names no level";

    // The last level (child 0) is completed and the player stays on it.
    campaign->mapLevel = 5;
    EXPECT_TRUE(services.completeLevelForEnemy(*enemyOfLevel(5)));
    EXPECT_EQ(campaign->mapLevel, 5);
    EXPECT_EQ(campaign->completed, (std::vector<int32_t>{1, 2, 3, 5}));
}

TEST_F(CampaignTest, ALevelsRewardsSumItsItemsAndItsLootAndAreCappedOnce) {
    campaign->levelData = parsed(R"({
        "4": {"type": "Level", "id": 4, "rewards": {"itemIds": {"901": 3, "902": 5}, "lootIds": [70, 71]}},
        "5": {"type": "Level", "id": 5, "rewards": {"itemIds": {"903": 2}}}})");
    campaign->loot = Dictionary::mutableWith({{"901", 4}, {"904", 1}});
    campaign->limits[901] = 6;  // 3 + 4 rolled = 7, capped once to 6
    campaign->limits[902] = 0;  // a material at its limit: still stored and answered as 0

    Ref<Dictionary> granted = CampaignServices::instance().giveRewardsForLevel(4, "hash");
    EXPECT_EQ(granted->count(), 3u);
    EXPECT_EQ(granted->intForKey("901"), 6);
    EXPECT_EQ(granted->intForKey("904"), 1);
    bool found = false;
    EXPECT_EQ(granted->intForKey("902", &found), 0);
    EXPECT_TRUE(found);
    EXPECT_EQ(campaign->lootHashes, std::vector<std::string>{"2@hash"});
    EXPECT_EQ(campaign->stored, (std::map<int32_t, int64_t>{{901, 6}, {902, 0}, {904, 1}}));

    EXPECT_EQ(CampaignServices::instance().giveRewardsForLevel(5, "h")->intForKey("903"), 2);
    EXPECT_EQ(campaign->lootHashes.size(), 1u) << "no loot ids, no roll";
    EXPECT_TRUE(CampaignServices::instance().giveRewardsForLevel(99, "h")->isEmpty());
}

}  // namespace
