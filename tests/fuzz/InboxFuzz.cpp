// Arbitrary bytes as the server's game data and answers for the inbox, the news feed and the
// wall: the bytes as game data (news with gifts, requests, news entries, attacks and the other
// consumed lists, "deltaChange", group invites, blocked players), then the inbox's fetch,
// unread count and marking read twice over, the bytes as the news and comments answers, and
// every row of the inbox's, the feed's, the wall's and the blocked players' tables, including
// rows past the end. Nothing may crash, hang, leak or read out of bounds.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/PAL/JsonParser.h"
#include "base/platform/foundation/RunLoop.h"
#include "tests/test_support/GameDataSetUp.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"
#include "vannic/framework/Social/BlockedUsers.h"
#include "vannic/framework/Social/MessageCenterViewControllerBase.h"
#include "vannic/framework/Social/ProfileViews.h"
#include "vannic/framework/UIToolkit/TableDelegate.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"

namespace {
bool makeGame() {
    setUpGameWithInterfaceFiles("inbox-fuzz", {UI_TOOLKIT_RESOURCES, SOCIAL_RESOURCES, GAME_SOCIAL_RESOURCES});
    return true;
}

// Every row of every section, two past the end, with heights and headers.
void walk(UITableView* table) {
    if (!table) return;
    auto* source = dynamic_cast<UITableViewDataSource*>(table->dataSource().get());
    auto* delegate = dynamic_cast<UITableViewDelegate*>(table->dataSource().get());
    if (!source || !delegate) return;
    const long sections = source->numberOfSectionsInTableView(*table);
    for (long section = 0; section < sections; ++section) {
        const Ref<UIView> header = delegate->tableViewViewForHeaderInSection(*table, section);
        delegate->tableViewHeightForHeaderInSection(*table, section);
        const long rows = source->tableViewNumberOfRowsInSection(*table, section);
        for (long row = 0; row < rows + 2 && row < 64; ++row) {
            const Ref<UITableViewCell> cell = source->tableViewCellForRowAtIndexPath(*table, IndexPath{section, row});
            delegate->tableViewHeightForRowAtIndexPath(*table, IndexPath{section, row});
        }
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static const bool ready = makeGame();
    (void)ready;
    applyGameDataBytes(bytes, size);
    const Ref<Dictionary> answer =
        JsonParser::parseWithString(String(std::string_view(reinterpret_cast<const char*>(bytes), size))).as<Dictionary>();

    Ref<MessageCenterViewControllerBase> inbox = make<MessageCenterViewControllerBase>();
    inbox->hasNewMessages();
    inbox->unreadNewsCount();
    inbox->didJumpIntoPage();
    applyGameDataBytes(bytes, size);
    inbox->gameDataDidUpdate("news");
    inbox->fetchAll();
    inbox->unreadNewsCount();
    Ref<UITableView> inboxTable = make<UITableView>(makeRect(0, 0, 440, 270), 0);
    setTableViewDelegate(*inboxTable, inbox.get());
    walk(inboxTable.get());

    for (const char* owner : {"me", "p7", ""}) {
        Ref<ProfileNewsFeedView> feed = ProfileNewsFeedView::viewWithProfileId(owner);
        walk(feed->wallTable().get());
        feed->refreshFromServerCallResult(answer);
        walk(feed->wallTable().get());
        Ref<ProfileCommentsView> wall = ProfileCommentsView::viewWithProfileId(owner);
        walk(wall->wallTable().get());
        wall->refreshFromServerCallResult(answer);
        walk(wall->wallTable().get());
    }
    Ref<BlockedUserListDialogView> blocked = BlockedUserListDialogView::dialog();
    blocked->setList(GameContextBase::instance().blockedUsers());
    walk(blocked->listTable().get());

    ViewUtilOverlays::dismissAllDialogs();
    if (Ref<Array> events = GameContextBase::instance().changeEvents()) events->removeAllObjects();
    RunLoop::main().cancelAll();
    return 0;
}
