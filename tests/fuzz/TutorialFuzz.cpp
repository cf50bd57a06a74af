// Arbitrary bytes as the tutorial's game data and a player's session: a JSON object with the
// script ("tutorialData"), its table of contents ("tutorialTOC"), the second board's script
// ("vuriraTutorialData") and the saved state ("state"), then, after a zero byte, one
// operation per byte (reports with any action word, data and cell, ticks, queries, ends,
// saves, resumes, board switches and board versions, and what a step shows: the HUD, arrows,
// camera, guide messages, context-menu and production questions). Nothing may crash, hang,
// leak or read out of bounds, and every save that comes back into the machine ends.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string_view>

#include "tests/test_support/GameDataSetUp.h"
#include "base/PAL/AppConstants.h"
#include "base/PAL/JsonParser.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Clock.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/UIView.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/GameController/ActionWrapper.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/GameController/InputRoad.h"
#include "vannic/framework/Shell/ClassFactory.h"
#include "vannic/lumora/Lumora.h"
#include "vannic/lumora/Shell/AppInit.h"
#include "vannic/lumora/Shell/GameContext.h"
#include "vannic/lumora/Shell/UserInfo.h"
#include "vannic/framework/UIToolkit/DialogDecks.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"
#include "vannic/lumora/Board/CreatureBoard.h"
#include "vannic/lumora/Tutorial/TutorialParse.h"

namespace {
constexpr const char* kWords[] = {
    "tapOnAcceptButton", "tapOnItemId", "tapOnSameItem", "tapThatDidNotConfirm", "emptyClick", "tapOnScreen", "openMarket",
    "closeMarket", "selectFromMarketItemId", "placeItem", "watered", "harvestIt", "plowIt", "setUserNameAction", "visitNeighbor",
    "goHome", "feedCitizen", "x"};
constexpr const char* kQueries[] = {
    "questButtonAllowed", "canMoveCamera", "marketAllowed", "isMarketInSingleItemMode", "onlyCategory", "doneButtonAllowed",
    "canExitEditMode", "itemModifyViewAllowed", "watchOnlyStep", "hasItemCoordinates", "itemCoordinates", "firstArrowPoint",
    "allowedItemId", "convertTap", "gameViewControllerDidLoad", "displayedMenuItems", "craftClosedNoSelection"};
constexpr const char* kCellQueries[] = {"harvestAllowedForCell:", "patchAllowed:", "prepareAllowedForCell:", "waterAllowedForCell:",
                                        "shouldBeHighlighted:", "selectCellAllowed:", "tappedOnCell:", "harvestCell:", "feedAnimal:"};

Ref<ManualClock> fuzzClock;
Ref<UIView> fuzzTop;

void makeGame() {
    // The step views' fades and pop-ins run on a clock that moves only when told.
    fuzzClock = make<ManualClock>(1000);
    Clock::setCurrent(fuzzClock);
    RunLoop::setMainThread();
    fuzzTop = make<UIView>(Rect{Point{0, 0}, Size{480, 320}});
    setUpGameData();
    Ref<AppConstants> constants = make<AppConstants>();
    constants->setTutorialFinishState(65536);
    GameContext::instance().setAppConstants(constants);
}

class Reader {
public:
    Reader(const uint8_t* bytes, size_t size) : bytes_(bytes), size_(size) {}
    bool more() const { return at_ < size_; }
    uint8_t next() { return at_ < size_ ? bytes_[at_++] : 0; }
    int32_t number() {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v = (v << 8) | next();
        return static_cast<int32_t>(v);
    }

private:
    const uint8_t* bytes_;
    size_t size_;
    size_t at_ = 0;
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static const bool ready = (makeGame(), true);
    (void)ready;
    const uint8_t* split = static_cast<const uint8_t*>(std::memchr(bytes, 0, size));
    const size_t jsonSize = split ? static_cast<size_t>(split - bytes) : size;
    Ref<Dictionary> data = JsonParser::parseWithString(String(std::string_view(reinterpret_cast<const char*>(bytes), jsonSize))).as<Dictionary>();
    GameContext& context = GameContext::instance();
    Ref<Array> steps = data ? data->objectForKey("tutorialData").as<Array>() : nullptr;
    Ref<Dictionary> toc = data ? data->objectForKey("tutorialTOC").as<Dictionary>() : nullptr;
    context.setTutorialData(steps ? steps->mutableCopy() : nullptr);
    context.setTutorialTOC(toc ? toc->mutableCopy() : nullptr);
    Ref<Array> second = data ? data->objectForKey("vuriraTutorialData").as<Array>() : nullptr;
    context.setVuriraTutorialData(second ? second->mutableCopy() : nullptr);
    Ref<CreatureBoard> board = make<CreatureBoard>();
    context.setBoard(board);
    Ref<UserInfo> player = make<UserInfo>();
    player->setTutorialState(data ? data->intForKey("state") : 0);
    context.setUserInfo(player);
    context.setBoardType(0);
    context.setIsCurrentBoardForeign(false);

    ViewUtilOverlays::setTopLevelView(fuzzTop.get());
    Ref<TutorialParse> tutorial = make<TutorialParse>();
    SingletonSlot<TutorialParseBase>::install(tutorial);
    ClassFactory::instance().setObject(tutorial, "TutorialHelper");
    tutorial->resumeTutorialIfNeeded();

    Reader ops(split ? split + 1 : bytes + size, split ? size - jsonSize - 1 : 0);
    for (int count = 0; ops.more() && count < 256; ++count) {
        const uint8_t op = ops.next();
        Ref<CellBase> cell = ops.next() % 2 ? CellBase::cellWithX(ops.next() * 120, ops.next() * 120, ops.next(), 0) : nullptr;
        switch (op % 15) {
        case 0:
            tutorial->tick();
            break;
        case 1:
            tutorial->actionPerformedWithData(kWords[ops.next() % std::size(kWords)], static_cast<int8_t>(ops.next()), cell);
            break;
        case 2:
            performSelector(tutorial.get(), kQueries[ops.next() % std::size(kQueries)]);
            break;
        case 3:
            performSelector(tutorial.get(), kCellQueries[ops.next() % std::size(kCellQueries)], {Value(cell)});
            break;
        case 4:
            tutorial->clickAllowedForPoint(InputRoad::boxed(Vertex{ops.next() / 3.0f, 0, ops.next() / 3.0f}));
            tutorial->categoryAllowed(ops.number());
            break;
        case 5:
            tutorial->endTutorial();
            break;
        case 6:
            tutorial->setTutorialState(ops.number());
            break;
        case 7:
            tutorial->resumeTutorialIfNeeded();
            break;
        case 8:
            context.setBoardType(ops.next() % 2);
            context.setIsCurrentBoardForeign(context.boardType() == 1);
            tutorial->farmVisited();
            break;
        case 9: {
            Ref<ActionWrapper> wrapper = ActionWrapper::wrapperWithAction(ops.next() % 14, Vertex{1, 0, 1}, ops.next());
            wrapper->setCell(cell);
            tutorial->wrapperEnqueued(wrapper);
            break;
        }
        case 10:
            tutorial->messageDialogViewButtonClicked();
            break;
        case 11:
            board->setBoardVersion(ops.next() % 4);
            break;
        case 12:
            tutorial->refreshViews();
            tutorial->showArrows();
            tutorial->TutorialParseBase::showArrows();
            tutorial->setCamera();
            tutorial->TutorialParseBase::setCamera(ops.next() % 2);
            break;
        case 13: {
            const uint8_t length = ops.next() % 8;
            std::string text;
            for (uint8_t i = 0; i < length; ++i) text += static_cast<char>(ops.next());
            tutorial->showMessage(String(text));
            tutorial->showVisitNeighborDialog();
            break;
        }
        case 14: {
            Ref<Array> items = Array::mutableArray();
            items->addObject(Value(Dictionary::with({{Value("id"), Value(kWords[ops.next() % std::size(kWords)])}})));
            tutorial->canShowContextMenu(items);
            tutorial->keepSelectionAllowed();
            tutorial->canProduceItem(ops.number());
            tutorial->selectCellAllowed(cell);
            break;
        }
        default:
            tutorial->updateTutorialUI();
            break;
        }
    }
    GameControllerBase::instance().endTutorial();
    GameControllerBase::instance().updateGameState(0);
    // The guide and the step dialogs leave the screen and their animations end.
    tutorial->showMessage(String());
    ViewUtilOverlays::dismissAllDialogs();
    RunLoop::main().runUntilDate(fuzzClock->now() + 2);
    RunLoop::main().cancelAll();
    tutorial->releaseTutorial();
    context.setUserInfo(nullptr);
    context.setBoard(nullptr);
    context.removeAllChangeEvents();
    SingletonSlot<ViewUtilOverlays>::reset();
    SingletonSlot<DialogDeckTracker>::reset();
    return 0;
}
