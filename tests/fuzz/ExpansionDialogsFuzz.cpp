// Arbitrary JSON as the server's definition of a land block, through every dialog that
// buys or finishes it: the price members ("cost", "favorCost", "numPermits", "groupSize",
// "maturity", of any kind), the "requirement" and "reward" dictionaries, the permits held
// and the seconds left of its build. Nothing may crash, and every dialog closes.

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "base/PAL/AppConstants.h"
#include "base/PAL/ConfigManager.h"
#include "base/PAL/JsonParser.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Clock.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/UI.h"
#include "tests/test_support/BoardModelClasses.h"
#include "tests/test_support/ClassStandIn.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/BoardDialogs/BlockExpansionDialogView.h"
#include "vannic/framework/BoardDialogs/BoardDialogs.h"
#include "vannic/framework/BoardDialogs/ExpansionDialogSupport.h"
#include "vannic/framework/BoardDialogs/ExpansionRewardDialogView.h"
#include "vannic/framework/BoardDialogs/FertilizeBlockExpansionDialogView.h"
#include "vannic/framework/BoardDialogs/LandExpansionDialogView.h"
#include "vannic/framework/BoardDialogs/PermitExpansionConfirmDialogViewBase.h"
#include "vannic/framework/Board/Expansion.h"
#include "vannic/framework/BoardObjects/BoardObjects.h"
#include "vannic/framework/BoardObjects/InteractiveReward.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Items/UserItem.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/framework/UIToolkit/UIToolkit.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"

// The base alone stands in for the game's permit dialog, which the base makes by name.
class FuzzPermitDialog : public PermitExpansionConfirmDialogViewBase {
    DECLARE_CLASS(FuzzPermitDialog, PermitExpansionConfirmDialogViewBase)
};
DEFINE_CLASS(FuzzPermitDialog)

namespace {
constexpr int32_t kPermit = 700;
Ref<ManualClock> fuzzClock;
Ref<UIView> fuzzTop;

void makeGame() {
    registerBoardModelClasses();
    registerBoardObjectClasses();
    registerUIClasses();
    registerUIToolkitClasses();
    registerBoardDialogClasses();
    standInClass<FuzzPermitDialog>("PermitExpansionConfirmDialogView");
    Log::setSink([](std::string_view) {});
    fuzzClock = make<ManualClock>(1400000000);
    Clock::setCurrent(fuzzClock);
    RunLoop::setMainThread();
    Bundle::setMainBundlePath(BOARD_DIALOG_RESOURCES);
    fuzzTop = make<UIView>(makeRect(0, 0, 480, 320));
    ViewUtilOverlays::setTopLevelView(fuzzTop.get());
    SingletonSlot<RootGameContext>::install(make<GameContextBase>());
    ConfigManager::instance().setC_USE_BLOCK_EXPANSION(true);
    ConfigManager::instance().setC_SCALING_FACTOR(1);
    GameContextBase& context = GameContextBase::instance();
    Ref<ItemBase> permit = make<ItemBase>();
    permit->setId(kPermit);
    permit->setFavorCost(4);
    permit->setFlags(0x8);
    context.setItems(Dictionary::mutableWith({{std::to_string(kPermit), Value(permit)}}));
    Ref<UserInfoBase> player = make<UserInfoBase>();
    context.setUserInfo(player);
    Ref<AppConstants> constants = make<AppConstants>();
    constants->setExpansionPermitId(kPermit);
    context.setAppConstants(constants);
}

int32_t clampedInt(const Dictionary& data, const char* key) {
    const Value value = data.objectForKey(Value(key));
    return value.isNumber() ? value.intValue() : 0;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static const bool ready = (makeGame(), true);
    (void)ready;
    const Value parsed = JsonParser::parseWithString(String(std::string_view(reinterpret_cast<const char*>(bytes), size)));
    Ref<Dictionary> data = parsed.as<Dictionary>();
    if (!data) return 0;
    GameContextBase& context = GameContextBase::instance();
    Ref<UserInfoBase> player = context.userInfo();
    player->setCash(clampedInt(*data, "cash"));
    player->setFavorAmount(clampedInt(*data, "favor"));
    player->setGroupSize(clampedInt(*data, "groupSize"));
    Ref<UserItem> held = make<UserItem>();
    held->setItemId(kPermit);
    held->setCount(clampedInt(*data, "held"));
    context.setStoredItems(Dictionary::mutableWith({{std::to_string(kPermit), Value(held)}}));
    Ref<BoardBase> board = make<BoardBase>();
    board->setWidth(1200);
    board->setHeight(1200);
    context.setBoard(board);

    const ExpansionDialogs::Price price = ExpansionDialogs::priceFromDictionary(data->objectForKey(Value("price")).as<Dictionary>().get());
    Ref<Expansion> expansion = make<Expansion>();
    expansion->setId(5);
    expansion->setX(1200);
    expansion->setWidth(600);
    expansion->setHeight(600);
    expansion->setBoardVersion(1);
    expansion->setCost(price.cost);
    expansion->setFavorCost(price.favorCost);
    expansion->setNumPermits(price.permits);
    expansion->setGroupSize(price.groupSize);
    expansion->setMaturity(price.maturity);
    expansion->setRequirement(data->objectForKey(Value("requirement")).as<Dictionary>());
    expansion->setReward(data->objectForKey(Value("reward")).as<Dictionary>());
    context.setExpansions(Dictionary::mutableWith({{"5", Value(expansion)}}));

    Ref<BlockExpansionDialogView> block = BlockExpansionDialogView::viewWithBlockExpansion(5);
    block->show();
    block->buyExpansion(block->buyButton().get());
    block->buyExpansion(block->buyWithGemsButton().get());
    ViewUtilOverlays::dismissAllNonSliderDialogs();

    if (Ref<PermitExpansionConfirmDialogViewBase> permit = PermitExpansionConfirmDialogViewBase::viewWithBlockExpansion(5)) {
        permit->show();
        permit->buyPermits(nullptr);
        permit->buyExpansion(nullptr);
        permit->dismissed(nullptr);
    }
    Ref<LandExpansionDialogView> land = LandExpansionDialogView::dialogWithExpansionId(5);
    land->show();
    land->buyExpansion(nullptr);

    // The build under way with the seconds left the input gives.
    // A server's time is any 32-bit number: the sum is kept in that range.
    const int64_t matureTime = static_cast<int64_t>(fuzzClock->now()) + clampedInt(*data, "left");
    board->addUserExpansion(UserExpansion::userExpansionWithId(
        5, static_cast<int32_t>(std::clamp<int64_t>(matureTime, INT32_MIN, INT32_MAX)), 0));
    Ref<ExpansionRewardDialogView> reward = ExpansionRewardDialogView::viewWithId(5, true);
    reward->show();
    reward->accepted(nullptr);
    Ref<FertilizeBlockExpansionDialogView> finish = FertilizeBlockExpansionDialogView::viewWithId(5, false);
    finish->setMaturityTimingLabel();
    finish->instantComplete(nullptr);
    finish->closeButtonClicked(nullptr);
    ViewUtilOverlays::dismissAllNonSliderDialogs();
    // Two seconds of a clock that jumps from timer to timer: pop-ins, ticks and fades end.
    RunLoop::main().runUntilDate(fuzzClock->now() + 2);
    InteractiveReward::instance().collectPendingRewards();
    RunLoop::main().cancelAll();
    context.setBoard(nullptr);
    context.setChangeEvents(nullptr);
    return 0;
}
