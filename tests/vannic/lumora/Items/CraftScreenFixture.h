#pragma once
// The game's crafting and production screens over a loaded creature game: a workshop of
// three levels with recipes at each, a chain of factories with their crops, a current and
// a future quest, the screens' interface files and our texts in a bundle of the test's.

#include <filesystem>
#include <fstream>
#include <string>

#include "base/PAL/ConfigManager.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Files.h"
#include "tests/test_support/TempDirectory.h"
#include "tests/vannic/lumora/Board/CreatureBoardFixture.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/Items/ItemUpgradeHelper.h"
#include "vannic/framework/Quests/QuestManagerBase.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/UIToolkit/XibView.h"
#include "vannic/lumora/Items/CraftViewController.h"
#include "vannic/lumora/Items/ProductionViewController.h"

namespace {

// Workshop 3100 < 3101 < 3102 (upgrades), each offering recipes; products 7101 (category 5,
// subcategory 2) and 7102 (category 22). Factories 3200 < 3201 < 3202 (each requires the one
// before) with crops 8200, 8201, 8202, and a crop 8300 of an unrelated factory.
const char* const kCraftGameData = R"({"userInfo": {"type": "UserInfo", "id": 12345, "experience": 0},
    "appConstants": {"type": "AppConstants", "craftCategories": {"1": "5-2", "2": "22-x", "3": "x"}},
    "items": {
      "3100": {"type": "Item", "id": 3100, "category": 3, "info": {"craft": [1, 2]}},
      "3101": {"type": "Item", "id": 3101, "category": 3, "requirementItemId": 3100, "info": {"craft": [3]}},
      "3102": {"type": "Item", "id": 3102, "category": 3, "requirementItemId": 3101, "info": {"craft": [4, 5, 6, 99]}},
      "7101": {"type": "Item", "id": 7101, "category": 5, "subcategory": 2, "name": "Lamp", "namePlural": "Lamps",
               "favorCost": 2},
      "7102": {"type": "Item", "id": 7102, "category": 22, "subcategory": 1, "name": "Plank", "namePlural": "Planks"},
      "7103": {"type": "Item", "id": 7103, "category": 22, "flags": 8, "name": "Nail", "namePlural": "Nails"},
      "3200": {"type": "Item", "id": 3200, "category": 3, "subcategory": 2},
      "3201": {"type": "Item", "id": 3201, "category": 3, "subcategory": 2, "requirementItemId": 3200},
      "3202": {"type": "Item", "id": 3202, "category": 3, "subcategory": 2, "requirementItemId": 3201},
      "3300": {"type": "Item", "id": 3300, "category": 3, "subcategory": 2},
      "8200": {"type": "Item", "id": 8200, "category": 12, "subcategory": 1, "requirementItemId": 3200, "displayOrder": 3,
               "cost": 5, "maturity": 60},
      "8201": {"type": "Item", "id": 8201, "category": 12, "subcategory": 1, "requirementItemId": 3201, "displayOrder": 1,
               "cost": 5, "maturity": 60},
      "8202": {"type": "Item", "id": 8202, "category": 12, "subcategory": 1, "requirementItemId": 3202, "displayOrder": 2,
               "cost": 5, "maturity": 60},
      "8300": {"type": "Item", "id": 8300, "category": 12, "subcategory": 1, "requirementItemId": 3300, "cost": 5}},
    "crafts": {
      "1": {"type": "Craft", "id": 1, "minLevel": 2, "recipe": {"name": "Lamp", "cost": 10, "parts": [{"itemId": 7103, "quantity": 5}]},
            "products": {"itemId": 7101}},
      "2": {"type": "Craft", "id": 2, "recipe": {"name": "Plank"}, "products": {"itemId": 7102}},
      "3": {"type": "Craft", "id": 3, "minLevel": 12, "recipe": {"name": "Big plank"}, "products": {"itemId": 7102}},
      "4": {"type": "Craft", "id": 4, "minLevel": 1000, "recipe": {"name": "Quest plank"}, "products": {"itemId": 7102}},
      "5": {"type": "Craft", "id": 5, "recipe": {"name": "Now", "activeQuests": [70]}, "products": {"itemId": 7101}},
      "6": {"type": "Craft", "id": 6, "recipe": {"name": "Later", "activeQuests": ["71"]}, "products": {"itemId": 7101}}},
    "quests": {"70": {"type": "Quest", "questId": 70}, "71": {"type": "Quest", "questId": 71, "minLevel": 99}},
    "board": {"type": "Board", "width": 2400, "height": 2400}})";

class CraftScreenTest : public CreatureBoardFixture {
protected:
    void SetUp() override {
        CreatureBoardFixture::SetUp();
        SingletonSlot<QuestManagerBase>::reset();
        ConfigManager::instance().setC_SCALING_FACTOR(1);
        ASSERT_TRUE(bundle_.valid());
        ASSERT_TRUE(Files::createDirectories(bundle_ / "res/en.lproj"));
        for (const auto& entry : std::filesystem::directory_iterator(GAME_ITEM_RESOURCES))
            std::filesystem::copy_file(entry.path(), bundle_ / ("res/" + entry.path().filename().string()));
        std::filesystem::copy_file(std::string(UI_TOOLKIT_RESOURCES) + "/EmptyRowView.nib", bundle_ / "res/EmptyRowView.nib");
        std::ofstream(bundle_ / "res/en.lproj/Localizable.strings")
            << "\"S_LOCKED_BY_LEVEL\" = \"Level %d\";\n\"S_LOCKED_QUEST\" = \"Quest\";\n\"S_CRAFT_NO_SPELLS\" = \"Nothing\";\n"
               "\"S_CASH\" = \"coins\";\n\"S_BASE_CURRENCY_SEPARATOR\" = \",\";\n";
        Bundle::setMainBundlePath(bundle_ / "res");
        XibView::resetNibNameCaches();
        Ref<Dictionary> data = JsonParser::parseWithString(kCraftGameData).as<Dictionary>();
        ASSERT_TRUE(data);
        GameContext::instance().update(data);
        ItemUpgradeHelper::instance().buildUpgradeMap();
        QuestManagerBase::instance().updateCurrentQuests();
        CallCenter::resetInstance();
    }
    void TearDown() override {
        CallCenter::resetInstance();
        SingletonSlot<QuestManagerBase>::reset();
        XibView::resetNibNameCaches();
        Bundle::setMainBundlePath("");
        CreatureBoardFixture::TearDown();
    }
    static std::vector<int32_t> ids(const std::vector<Ref<Craft>>& crafts) {
        std::vector<int32_t> out;
        for (const Ref<Craft>& craft : crafts) out.push_back(craft->id());
        return out;
    }
    static UserInfoBase& player() { return *GameContext::instance().userInfo(); }

    TempDirectory bundle_;
};

}  // namespace

namespace {
// The records of the change events queued so far of the kind ("sfc", "startcraft").
inline size_t queuedEventsOfKind(const std::string& kind) {
    size_t count = 0;
    if (Ref<Array> events = GameContextBase::instance().changeEvents())
        for (const Value& event : *events)
            if (event.ptr<ChangeEvent>()->csv().str().find("," + kind + ",") != std::string::npos) ++count;
    return count;
}
}  // namespace
