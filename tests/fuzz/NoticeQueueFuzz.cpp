// Arbitrary bytes as JSON from the game server: an object whose "mandatoryNotices" is the
// game data's list of notices (entries of any kind, typed by "type") and whose
// "boardVersion" is the current board's, worked through by the root controller's notice
// queue until it stops shrinking, then shown as the request-error notices. Nothing may
// crash, leak or read out of bounds.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tests/test_support/GameDataSetUp.h"
#include "base/PAL/JsonParser.h"
#include "base/PAL/ModelObject.h"
#include "base/platform/foundation/Clock.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/foundation/RunLoop.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/GameController/GameControllerServices.h"
#include "vannic/framework/UIToolkit/DialogDecks.h"
#include "vannic/lumora/Board/Board.h"
#include "vannic/lumora/Lumora.h"
#include "vannic/lumora/Shell/AppInit.h"
#include "vannic/lumora/Shell/GameContext.h"
#include "vannic/lumora/ShellScreens/MasterViewController.h"

namespace {
// Every screen takes notices, so ready notices reach their dialogs.
class NoticeQueueScreens : public GameControllerServices {
public:
    bool inModeThatSupportsNotices(const String&) override { return true; }
};

Ref<MasterViewController>& noticeQueueRoot() {
    static Ref<MasterViewController> root;
    return root;
}

void makeNoticeQueueGame() {
    setUpGameData();
    Clock::setCurrent(make<ManualClock>(1000));
    RunLoop::setMainThread();
    SingletonSlot<GameControllerServices>::install(make<NoticeQueueScreens>());
    GameControllerBase::instance().setMessageCenterShownBefore(true);
    noticeQueueRoot() = make<MasterViewController>();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static const bool ready = (makeNoticeQueueGame(), true);
    (void)ready;
    Ref<Dictionary> data = JsonParser::JSONValue(std::string_view(reinterpret_cast<const char*>(bytes), size)).as<Dictionary>();
    if (!data) return 0;
    Ref<Array> notices = data->objectForKey("mandatoryNotices").as<Array>();
    GameContext& context = GameContext::instance();
    Ref<Board> board = make<Board>();
    board->setBoardVersion(data->intForKey("boardVersion"));
    context.setBoard(board);
    context.setMandatoryNotices(notices ? Array::withVector(std::vector<Value>(notices->begin(), notices->end()), true) : nullptr);
    MasterViewController& root = *noticeQueueRoot();
    for (size_t left = SIZE_MAX; context.mandatoryNotices() && context.mandatoryNotices()->count() < left;) {
        left = context.mandatoryNotices()->count();
        root.processOneMandatoryNotice();
    }
    root.displayErrorMandatoryNotices();
    for (const Ref<XibDialogDeck>& deck : std::vector<Ref<XibDialogDeck>>(DialogDeckTracker::instance().decks()))
        DialogDeckTracker::instance().removeMe(deck.get());
    context.setMandatoryNotices(nullptr);
    return 0;
}
