#pragma once
// The storage screens against the game's own board manager: their interface files from the
// game's resources, a recording game screen and creature board services, and a board of
// roosts, a silo and stored items the test gives.

#include <string>
#include <vector>

#include "base/platform/foundation/Bundle.h"
#include "base/platform/ui/UIImage.h"
#include "tests/test_support/FakeCreatureBoardServices.h"
#include "tests/vannic/lumora/Board/CreatureActionsFixture.h"
#include "vannic/framework/BoardObjects/GameScreenServices.h"
#include "vannic/framework/Items/UserItem.h"
#include "vannic/framework/UIToolkit/XibView.h"

// What the storage screens ask of the game screen, in order.
class StorageRecordingGameScreen : public GameScreenServices {
public:
    std::vector<std::string> calls;
    void showNoRoostDialog() override { calls.push_back("noRoost"); }
    void enterPlaceCitizenMode(int32_t mode, int32_t citizenId, int32_t itemId, const Ref<Object>&, const Ref<Object>& target) override {
        const auto* cell = dynamic_cast<const CellBase*>(target.get());
        calls.push_back("placeCitizen " + std::to_string(mode) + " " + std::to_string(citizenId) + " " + std::to_string(itemId) +
                        " at " + (cell ? std::to_string(static_cast<int>(cell->point().x)) : std::string("none")));
    }
};

// Items: an egg (2001), roosts (3006), a silo holding storage types 1 and 2 (3070), parts
// (900 of storage type 2 in the tests' maps; 901 cannot be crafted) and a decoration (501).
inline const char* const kStorageScreenItems = R"(
    "2001": {"type": "Item", "id": 2001, "category": 1},
    "3006": {"type": "Item", "id": 3006, "category": 3, "subcategory": 6},
    "3070": {"type": "Item", "id": 3070, "category": 3, "width": 240, "height": 240,
             "info": {"isSilo": 1, "capacity": {"1": 50, "2": 120}}},
    "900": {"type": "Item", "id": 900, "category": 22, "subcategory": 1},
    "901": {"type": "Item", "id": 901, "category": 22, "subcategory": 2},
    "903": {"type": "Item", "id": 903, "category": 22, "subcategory": 1},
    "501": {"type": "Item", "id": 501, "category": 5})";

class StorageScreensTest : public CreatureActionsTest {
protected:
    void SetUp() override {
        CreatureActionsTest::SetUp();
        SingletonSlot<GameScreenServices>::install(gameScreen_);
        SingletonSlot<CreatureBoardServices>::install(creatureServices_);
        Bundle::setMainBundlePath(LUMORA_SOURCE_DIR "/vannic/lumora/Items/resources");
        XibView::resetNibNameCaches();
        UIImage::clearCache();
    }
    void TearDown() override {
        XibView::resetNibNameCaches();
        UIImage::clearCache();
        Bundle::setMainBundlePath("");
        SingletonSlot<CreatureBoardServices>::reset();
        SingletonSlot<GameScreenServices>::reset();
        CreatureActionsTest::TearDown();
    }

    // The constants' members, and the board's serialized cells.
    Ref<Board> loadStorage(const std::string& constants, const std::string& cells, const std::string& userInfo = "") {
        return load(userInfo, constants, kStorageScreenItems, cells.empty() ? "" : R"("serializedCells": ")" + cells + "\"");
    }
    void store(int32_t itemId, int64_t count, double time = 0) {
        Ref<UserItem> record = make<UserItem>();
        record->setItemId(itemId);
        record->setCount(count);
        record->setLastStoredTime(time);
        context().storedItems()->setObject(Value(record), Value(std::to_string(itemId)));
    }

    Ref<StorageRecordingGameScreen> gameScreen_ = make<StorageRecordingGameScreen>();
    Ref<FakeCreatureBoardServices> creatureServices_ = make<FakeCreatureBoardServices>();
};
