// The game's answers to the framework's ports, over the real game context: storage, the
// material limit, the API client's last method for notices, the content version of
// guide images, the device identifier and the item class operations asked by name.

#include <gtest/gtest.h>

#include "base/PAL/AppConstants.h"
#include "base/PAL/GameConstantsPort.h"
#include "base/platform/foundation/Dictionary.h"
#include "tests/test_support/LogCapture.h"
#include "tests/vannic/framework/Shell/ShellFixture.h"
#include "vannic/framework/Api/TavrelApi.h"
#include "vannic/framework/Items/UserItem.h"
#include "vannic/lumora/Shell/GameContext.h"
#include "vannic/lumora/Items/Item.h"
#include "vannic/lumora/Api/LumoraApiServices.h"
#include "vannic/lumora/Content/LumoraContentServices.h"
#include "vannic/lumora/Shell/LumoraGameContextServices.h"
#include "vannic/lumora/Items/LumoraItemServices.h"

namespace {

class GameServicesTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        SingletonSlot<GameContextServices>::install(make<LumoraGameContextServices>());
        SingletonSlot<ItemServices>::install(make<LumoraItemServices>());
        SingletonSlot<GameConstantsPort>::install(make<LumoraGameConstantsServices>());
        SingletonSlot<RootGameContext>::install(make<GameContext>());
        context().setItems(Dictionary::mutableDictionary());
        givePlayer();
    }
    void TearDown() override {
        SingletonSlot<TavrelApi>::reset();
        SingletonSlot<GameConstantsPort>::reset();
        SingletonSlot<ItemServices>::reset();
        ShellTest::TearDown();
    }
    Ref<Item> addItem(int32_t id, int32_t category = 2) {
        Ref<Item> item = make<Item>();
        item->setId(id);
        item->setCategory(category);
        item->setFlags(0x8);  // storable
        context().items()->setObject(Value(item), format("%d", id));
        return item;
    }
    ItemServices& storage() { return ItemServices::instance(); }
};

TEST_F(GameServicesTest, StorageKeepsOneRecordPerUnrotatedItemAndRefusesWhatWouldLoseItems) {
    addItem(1201);
    addItem(1301)->setGroup(1201);  // 1201 turned once
    clock_->advance(5);

    EXPECT_TRUE(storage().storeItem(1201, 2, true));
    EXPECT_TRUE(storage().storeItem(1301, 3, false));
    EXPECT_EQ(storage().numberOfItemsInStorage(1201), 5);
    EXPECT_EQ(storage().numberOfItemsInStorage(1301), 5);
    Ref<UserItem> record = context().storedItems()->objectForKey("1201").as<UserItem>();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->itemId(), 1201);
    EXPECT_EQ(record->giftName().str(), "");
    EXPECT_DOUBLE_EQ(record->lastStoredTime(), context().now());
    EXPECT_EQ(context().storedItems()->count(), 1u);

    LogCapture log;
    struct Refused {
        int32_t itemId;
        int64_t quantity;
    };
    for (const Refused& r : {Refused{1201, 0}, Refused{1201, -4}, Refused{9999, 1}})
        EXPECT_FALSE(storage().storeItem(r.itemId, r.quantity, true)) << r.itemId << " x" << r.quantity;
    EXPECT_FALSE(context().userInfo()->unstoreItem(1201, -3));
    EXPECT_EQ(storage().numberOfItemsInStorage(1201), 5);
    EXPECT_EQ(log.lines().size(), 4u);

    EXPECT_TRUE(context().userInfo()->unstoreItem(1301, 5));
    EXPECT_EQ(storage().numberOfItemsInStorage(1201), 0);
}

TEST_F(GameServicesTest, OnlyConstructionPartsAreCutToTheirMaterialLimit) {
    Ref<Item> part = addItem(5001, 22);
    part->setMaxAllowed(10);
    Ref<Item> unlimited = addItem(5002, 22);
    Ref<Item> food = addItem(1201);
    food->setMaxAllowed(1);
    ASSERT_TRUE(storage().storeItem(5001, 7, false));
    EXPECT_EQ(storage().quantityWithMaterialLimit(5, *part), 3);
    EXPECT_EQ(storage().quantityWithMaterialLimit(2, *part), 2);
    ASSERT_TRUE(storage().storeItem(5001, 5, false));
    EXPECT_EQ(storage().quantityWithMaterialLimit(5, *part), 0);
    EXPECT_EQ(storage().quantityWithMaterialLimit(5, *unlimited), 5);
    EXPECT_EQ(storage().quantityWithMaterialLimit(5, *food), 5);
}

TEST_F(GameServicesTest, NoticesAreReplacedByALogInAnswerAndAppendedOtherwise) {
    auto notices = [](std::initializer_list<const char*> texts) {
        Ref<Array> list = Array::mutableArray();
        for (const char* t : texts) list->addObject(Value(t));
        return list;
    };
    context().setMandatoryNotices(notices({"a"}));
    TavrelApi::instance().setLastCalledMethod("applyChanges");
    context().setMandatoryNotices(notices({"b"}));
    EXPECT_EQ(context().mandatoryNotices()->count(), 2u);
    TavrelApi::instance().setLastCalledMethod("login");
    context().setMandatoryNotices(notices({"c"}));
    ASSERT_EQ(context().mandatoryNotices()->count(), 1u);
    EXPECT_EQ(context().mandatoryNotices()->objectAtIndex(0).string().str(), "c");
}

TEST_F(GameServicesTest, GuideImagesCarryTheContentVersion) {
    Ref<AppConstants> constants = make<AppConstants>();
    constants->setCharacterImagePath("http://cdn/chars/");
    context().setAppConstants(constants);
    context().setContentCdnVersion("42");
    EXPECT_EQ(constants->guideImagePath().str(), "http://cdn/chars/guide_01_popup.png?v=42");
}

TEST_F(GameServicesTest, TheDeviceIdentifierIsTheGameContexts) {
    const String uuid = LumoraApiServices().deviceUuid();
    EXPECT_FALSE(uuid.isEmpty());
    EXPECT_EQ(uuid, RootGameContext::instance().uuid());
}

TEST_F(GameServicesTest, NoItemIsAFactoryForTheClassOperation) {
    const ClassInfo* cls = ClassRegistry::classNamed("Item");
    ASSERT_TRUE(cls);
    addItem(2001, 3)->setSubcategory(2);  // a factory building when asked as an instance
    ASSERT_TRUE(cls->classMethodForSelector("isFactory:"));
    const Value answer = cls->invokeClassMethod("isFactory:", {Value(2001)});
    EXPECT_FALSE(answer.isNil());
    EXPECT_FALSE(answer.boolValue());
}

}  // namespace
