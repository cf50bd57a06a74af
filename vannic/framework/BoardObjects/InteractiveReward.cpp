#include "vannic/framework/BoardObjects/InteractiveReward.h"

#include "base/PAL/ConfigManager.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/RunLoop.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Board/BoardServices.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Items/ItemServices.h"
#include "vannic/framework/Shell/ClassFactory.h"
#include "vannic/framework/Shell/GameContextBase.h"

DEFINE_CLASS(InteractiveReward)

namespace {
constexpr int64_t kItemKeyOffset = 0x10000;

// The key a reward is summed under, and the amount it adds.
std::pair<int64_t, int64_t> summaryEntry(int32_t type, int64_t value, int64_t quantity) {
    if (type == 4 || type == 32) return {value + kItemKeyOffset, quantity};
    if (type == 128) return {128, quantity};
    return {type, value};
}
}  // namespace

InteractiveReward::InteractiveReward()
    : delegate_(&BoardManagerBase::instance()), pendingRewards_(Array::mutableArray()) {}

InteractiveReward::~InteractiveReward() = default;

bool InteractiveReward::isEnabled(int32_t type) {
    return (type & GameContextBase::instance().appConstantForKey("rewardEnableFlags").intValue()) != 0;
}

void InteractiveReward::addReward(int32_t type, int64_t value, const CellBase* cell, int64_t quantity,
                                  bool checkStorageCapacity) {
    Rect rect;
    if (cell) {
        const Vertex point = cell->point();
        Ref<ItemBase> item = cell->item();
        rect = makeRect(point.x, point.z, item ? item->width() / 120.0 : 0, item ? item->height() / 120.0 : 0);
    }
    addReward(type, value, rect, quantity, checkStorageCapacity);
}

void InteractiveReward::addReward(int32_t type, int64_t value, const Rect& rect, int64_t quantity,
                                  bool checkStorageCapacity) {
    if (value == 0 || quantity == 0) return;
    if (!apply(type, value, quantity, checkStorageCapacity)) return;
    if (pendingRewards_->isEmpty()) {
        const bool centred = ConfigManager::instance().C_CAMERA_VIEW() == 1;
        pendingRewardsPoint_.x = static_cast<float>(centred ? rect.origin.x + rect.size.width * 0.5 : rect.origin.x);
        pendingRewardsPoint_.z = static_cast<float>(centred ? rect.origin.y + rect.size.height * 0.5 : rect.origin.y);
        // Everything one action grants ends up in one summary.
        WeakRef<InteractiveReward> weak(this);
        RunLoop::main().perform([weak] {
            if (Ref<InteractiveReward> self = weak.lock()) self->collectPendingRewards();
        });
    }
    pendingRewards_->addObject(Value(Dictionary::mutableWith({{"type", type}, {"value", value}, {"quantity", quantity}})));
    if (delegate_) delegate_->rewardCollected(type, value);
}

bool InteractiveReward::apply(int32_t type, int64_t value, int64_t quantity, bool checkStorageCapacity) {
    GameContextBase& context = GameContextBase::instance();
    Ref<UserInfoBase> player = context.userInfo();
    if (!player) return true;
    const int64_t level = player->level();
    switch (type) {
        case 1:
        case 512:
            if (value >= 0) player->setCash(player->cash() + value, false);
            else player->adjustCashAmount(-value, false);
            break;
        case 2:
            player->setExperience(player->experience() + value, false);
            BoardServices::instance().playSoundForAction("gainExperience");
            break;
        case 32: {
            if (!ItemBase::loadById(value)) return false;
            if (quantity >= 1) ItemServices::instance().storeItem(static_cast<int32_t>(value), quantity, checkStorageCapacity);
            else player->unstoreItem(static_cast<int32_t>(value), -quantity);
            break;
        }
        case 64:
            if (value >= 0) player->setFavorAmount(player->favorAmount() + value, false);
            else player->adjustFavorAmount(-value, false);
            break;
        case 128: {
            Ref<Object> mastery = ClassFactory::instance().objectWithName("ItemMasteryProtocol");
            if (!performSelector(mastery.get(), "hasItemMastery:", {Value(value)}).boolValue()) return false;
            performSelector(mastery.get(), "gainItemMasteryAndShowDialog:withProgressBonus:", {Value(value), Value(quantity)});
            if (level < context.appConstantForKey("minimumLevelForItemMastery").longLongValue()) return false;
            break;
        }
        case 256: player->addToEnergy(value, true, false); break;
        case 2048: player->addToSkillScore(quantity, value); break;
        case 4096: player->setHappiness(player->happiness() + value); break;
        default: break;
    }
    return true;
}

void InteractiveReward::collectPendingRewards() {
    Ref<Dictionary> amounts = Dictionary::mutableDictionary();
    for (const Value& element : *pendingRewards_) {
        auto* entry = element.ptr<Dictionary>();
        if (!entry) continue;
        const auto [key, amount] = summaryEntry(entry->intForKey("type"), entry->longLongForKey("value"), entry->longLongForKey("quantity"));
        const Value keyValue(static_cast<long long>(key));
        amounts->setObject(Value(amounts->longLongForKey(keyValue) + amount), keyValue);
    }
    if (!amounts->isEmpty()) BoardServices::instance().showRewardSummary(amounts, pendingRewardsPoint_);
    pendingRewards_->removeAllObjects();
    pendingRewardsPoint_ = Vertex{};
}
