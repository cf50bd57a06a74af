// Arbitrary bytes as game data from the server: the active and previous world events with
// their ladders, received prizes and community counts, through counting, settling, buying
// and the menu's prices, bar and prize rows; the same data as a "bonusSpin" answer and as the
// wheel's constants, through the spin counters, the wheel's drawing, the spin dialog's answer
// and prize, and a landing. Nothing may crash, hang, leak or read out of bounds.

#include <climits>
#include <cstddef>
#include <cstdint>

#include "tests/test_support/GameDataSetUp.h"
#include "base/PAL/AppConstants.h"
#include "vannic/framework/Events/WorldEventManagerBase.h"
#include "vannic/framework/Events/SpinWheelMotion.h"
#include "vannic/framework/Events/SpinWheelRules.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"
#include "vannic/framework/Quests/QuestManagerBase.h"
#include "vannic/lumora/Board/Board.h"
#include "base/platform/ui/GraphicsContext.h"
#include "vannic/framework/Events/SpinWheelView.h"
#include "vannic/lumora/Events/SpinWheelDialogView.h"
#include "vannic/lumora/Events/WorldEventManager.h"
#include "vannic/lumora/Events/WorldEventPrizeItemViews.h"

namespace {
void makeGame() {
    setUpGameData();
    QuestManagerBase::instance();
}

void everyPrice(const WorldEvent& event, int64_t count) {
    const Array* thresholds = event.userThresholds().get();
    const int32_t tiers = event.userTierCount();
    (void)WorldEventManagerBase::overallProgress(thresholds, tiers, count);
    const Ref<ItemBase> resource = ItemBase::loadById(event.itemId());
    for (int32_t i = 0; i < tiers; ++i) {
        const int64_t threshold = static_cast<int64_t>(WorldEvent::numberAt(thresholds, i));
        const int64_t previous = i > 0 ? static_cast<int64_t>(WorldEvent::numberAt(thresholds, i - 1)) : 0;
        (void)WorldEventManagerBase::resourcePrice(WorldEvent::numberAt(event.instantCompleteFavorSchedule().get(), i), threshold,
                                                   previous, count, resource ? resource->favorCost() : 0);
    }
}

void wheel(const Dictionary* answer) {
    const auto* constants = dynamic_cast<const AppConstants*>(GameContext::instance().appConstants().get());
    const Ref<Array> wedges = constants ? constants->wedgesData() : nullptr;
    const int32_t count = wedges ? static_cast<int32_t>(std::min<size_t>(wedges->count(), 1000)) : 0;
    for (int32_t i = 0; i < count; ++i)
        if (const auto* wedge = wedges->objectAtIndex(static_cast<size_t>(i)).ptr<Dictionary>()) (void)spin_wheel::wedgeColor(wedge->objectForKey("color"));
    const Ref<Dictionary> saved = GameContext::instance().userInfo() ? GameContext::instance().userInfo()->savedState() : nullptr;
    if (constants) {
        (void)spin_wheel::remainingSpins(saved.get(), constants->freeSpinInterval(), constants->freeSpinNum(), 1700000000);
        (void)spin_wheel::secondsToFreeSpin(saved.get(), constants->freeSpinInterval(), INT64_MAX / 4);
        spin_wheel::buySpins(spin_wheel::spinPrice(constants->bonusSpinCost().get()), 1);
    }
    if (wedges && wedges->count() <= 64) {
        const Ref<SpinWheelView> view = SpinWheelView::initWithRadius(40, wedges);
        if (const Ref<GraphicsContext> canvas = GraphicsContext::bitmap({80, 80}, 1)) view->drawWedges(*canvas);
    }
    if (answer) {
        Ref<SpinWheelDialogView> dialog = make<SpinWheelDialogView>();
        dialog->init();
        dialog->receiveBonusSpinResponse(Value(Ref<Dictionary>(const_cast<Dictionary*>(answer))));
        dialog->showRewardOnLanding(nullptr);
        dialog->showBonus();
        dialog->dismissed(nullptr);
    }
    const spin_wheel::SpinAnswer spin = spin_wheel::readBonusSpinAnswer(answer, count);
    spin_wheel::Rotation rotation(count);
    rotation.finishStart();
    const spin_wheel::Flick flick{answer && answer->intForKey("direction") ? 1 : 0, 5.25, 2 * spin_wheel::kPi, 1};
    double target = 0;
    if (rotation.beginLanding(spin.landingIndex, flick, &target)) rotation.finishLanding();
    if (spin.accepted) spin_wheel::saveSpinCounters(answer);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static const bool ready = (makeGame(), true);
    (void)ready;
    GameContext& context = GameContext::instance();
    context.setActiveWorldEvent(nullptr);
    context.setPreviousWorldEvent(nullptr);
    context.setActiveWorldEventCommunityCount(nullptr);
    context.setPreviousWorldEventCommunityCount(nullptr);
    Ref<Board> board = make<Board>();
    board->setBoardVersion(1);
    context.setBoard(board);
    Ref<Dictionary> data =
        JsonParser::parseWithString(String(std::string_view(reinterpret_cast<const char*>(bytes), size))).as<Dictionary>();
    if (data) context.update(data);

    WorldEventManager& worlds = WorldEventManager::instance();
    worlds.checkRewards();
    if (const Ref<WorldEvent> event = cast<WorldEvent>(context.activeWorldEvent())) {
        const Ref<ItemBase> resource = ItemBase::loadById(event->itemId());
        for (int64_t value : {int64_t{1}, int64_t{-7}, int64_t{INT32_MAX}, int64_t{INT64_MIN}})
            worlds.incrementTasksOfType(event->taskType(), resource.get(), value);
        worlds.buyWorldEventResources(3, 1, static_cast<int32_t>(WorldEvent::numberAt(event->userThresholds().get(), 0)));
        everyPrice(*event, event->userCount());
        (void)event->isFinished();
        (void)event->getResourceIconUrl();
        (void)event->getBackgroundImageUrl();
        (void)worlds.isItemForFinishedWorldEvent(event->itemId());
        for (int32_t i = -1; i <= 3; ++i) {
            Ref<WorldEventIndividualPrizeItemView> personal = make<WorldEventIndividualPrizeItemView>();
            personal->setEvent(event);
            personal->setIndex(i);
            personal->refresh();
            Ref<WorldEventCommunityPrizeItemView> community = make<WorldEventCommunityPrizeItemView>();
            community->setProgressBarView(make<UIView>(Rect{{0, 0}, {40, 40}}));
            community->setEvent(event);
            community->setIndex(i);
            community->refresh();
        }
        worlds.checkRewards();
    }
    worlds.handleShowWorldEventAction();
    wheel(data ? data->dictionaryForKey("bonusSpin").get() : nullptr);
    context.removeAllChangeEvents();
    return 0;
}
