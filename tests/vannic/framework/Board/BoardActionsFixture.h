#pragma once
// The board tests' game with the player's actions in view: the clock at 1400000000, the
// change-event counter at 56, cell ids off, a player record that finds items, and what an
// action recorded and granted as text.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/platform/foundation/Array.h"
#include "tests/vannic/framework/Board/BoardFixture.h"
#include "vannic/framework/BoardObjects/InteractiveReward.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/Shell/GameContextServices.h"
#include "vannic/framework/Shell/ShellModel.h"

namespace {

// The item flag that lets an item go into storage.
constexpr int32_t kStorable = 0x8;

class BoardActionsTest : public BoardTest {
protected:
    static constexpr int32_t kClock = 1400000000;

    void SetUp() override {
        BoardTest::SetUp();
        SingletonSlot<InteractiveReward>::reset();
        SingletonSlot<GameContextServices>::install(make<ItemLookup>());
        setNow(kClock);
        player_->setChangeEventVersion(56);
        config().setC_ENABLE_CELL_IDS(false);
    }

    void TearDown() override {
        SingletonSlot<GameContextServices>::reset();
        SingletonSlot<InteractiveReward>::reset();
        BoardTest::TearDown();
    }

    std::vector<std::string> records() const { return changeEventRecords(); }

    // What the last action granted, as "type:value" (with "xquantity" when not 1), in order.
    std::vector<std::string> grants() const {
        std::vector<std::string> out;
        for (const Value& element : *InteractiveReward::instance().pendingRewards()) {
            auto* entry = element.ptr<Dictionary>();
            std::string line = std::to_string(entry->intForKey("type")) + ":" + std::to_string(entry->longLongForKey("value"));
            if (entry->longLongForKey("quantity") != 1) line += "x" + std::to_string(entry->longLongForKey("quantity"));
            out.push_back(line);
        }
        return out;
    }

    void clearGrants() { InteractiveReward::instance().collectPendingRewards(); }
};

using Strings = std::vector<std::string>;

}  // namespace
