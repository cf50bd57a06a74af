// Arbitrary bytes as game data from the server: items (their "info" entries such as
// "repowerSpan", "repowerDescription" and "favor_income", lifespans, maturities, parts and
// upgrade links of any kind) and the board's cells (start, creation and powered times,
// held items, crafts, trades), through the set-up, every tick and every button of the cell
// timer dialogs, the upgrade dialog and the upgrade page, with rank bars of any size.
// Nothing may crash, hang, divide by zero, wrap or read out of bounds.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tests/test_support/GameDataSetUp.h"
#include "base/PAL/AppConstants.h"
#include "base/PAL/ConfigManager.h"
#include "base/PAL/JsonParser.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Clock.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/foundation/RunLoop.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/BoardDialogs/FertilizeBuildingDialogView.h"
#include "vannic/framework/BoardDialogs/FertilizeView.h"
#include "vannic/framework/BoardDialogs/GemTreeDialogView.h"
#include "vannic/framework/BoardDialogs/RepowerView.h"
#include "vannic/framework/BoardDialogs/UpgradeDialogView.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"
#include "vannic/lumora/BoardDialogs/BuildingUpgradeViewController.h"
#include "vannic/lumora/Lumora.h"
#include "vannic/lumora/Shell/AppInit.h"
#include "vannic/lumora/Shell/GameContext.h"

namespace {
Ref<ManualClock> cellDialogsClock;
Ref<UIView> cellDialogsTop;

void makeCellDialogsGame() {
    setUpGameData();
    cellDialogsClock = make<ManualClock>(1400000000);
    Clock::setCurrent(cellDialogsClock);
    RunLoop::setMainThread();
    Bundle::setMainBundlePath(BOARD_DIALOG_RESOURCES);
    ConfigManager::instance().setC_SCALING_FACTOR(1);
    cellDialogsTop = make<UIView>(makeRect(0, 0, 480, 320));
    ViewUtilOverlays::setTopLevelView(cellDialogsTop.get());
    GameContext::instance().setAppConstants(make<AppConstants>());
}

int32_t clampedMember(const Dictionary& data, const char* key, int32_t low, int32_t high) {
    const Value value = data.objectForKey(Value(key));
    if (!value.isNumber()) return 0;
    const int64_t number = value.longLongValue();
    return static_cast<int32_t>(number < low ? low : number > high ? high : number);
}

void tapEverything(const Ref<CellBase>& cell) {
    Ref<FertilizeView> fertilize = make<FertilizeView>();
    fertilize->initWithCell(cell);
    fertilize->setProgressBarWithMaturity(0);
    fertilize->completeOrRestore(nullptr);
    fertilize->cancelFertilize(nullptr);

    Ref<FertilizeBuildingDialogView> building = FertilizeBuildingDialogView::viewWithCell(cell, "%@ %@ %d %s %n");
    building->instantComplete(nullptr);
    building->closeButtonClicked(nullptr);

    Ref<RepowerView> repower = make<RepowerView>();
    repower->initWithCell(cell);
    repower->updateProgress();
    repower->repowerCell(nullptr);

    Ref<GemTreeDialogView> gems = make<GemTreeDialogView>();
    gems->initWithCell(cell);
    gems->show();
    gems->collectGems(nullptr);

    Ref<UpgradeDialogView> upgrade = UpgradeDialogView::dialogWithCell(cell);
    upgrade->confirmButtonPressed(nullptr);

    Ref<BuildingUpgradeViewController> page = make<BuildingUpgradeViewController>();
    page->setCell(cell);
    page->view();
    page->upgrade(nullptr);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static const bool ready = (makeCellDialogsGame(), true);
    (void)ready;
    Ref<Dictionary> data = JsonParser::parseWithString(String(std::string_view(reinterpret_cast<const char*>(bytes), size))).as<Dictionary>();
    if (!data) return 0;
    GameContext& context = GameContext::instance();
    context.update(data);
    if (Ref<BoardBase> board = BoardBase::ownBoard()) {
        const std::vector<Ref<CellBase>> cells = board->cells();
        for (const Ref<CellBase>& cell : cells) tapEverything(cell);
    }
    // A rank bar of any size on a page without a cell.
    Ref<BuildingUpgradeViewController> bar = make<BuildingUpgradeViewController>();
    bar->view();
    std::set<int32_t> upgradeRanks;
    if (Ref<Array> ranks = data->objectForKey(Value("upgradeRanks")).as<Array>())
        for (size_t i = 0; i < ranks->count() && i < 64; ++i) upgradeRanks.insert(ranks->objectAtIndex(i).intValue());
    bar->setBarProgressWithNumberOfRanks(clampedMember(*data, "ranks", -8, 64), clampedMember(*data, "completed", -8, 80), upgradeRanks);
    // Two seconds of a clock that jumps from timer to timer: pop-ins, ticks and fades end.
    RunLoop::main().runUntilDate(cellDialogsClock->now() + 2);
    ViewUtilOverlays::dismissAllNonSliderDialogs();
    RunLoop::main().cancelAll();
    context.setBoard(nullptr);
    context.setChangeEvents(nullptr);
    return 0;
}
