// Arbitrary bytes as the group data of the social lists: as JSON game data (group members,
// requests, suggested players, the group bonus, gift items) handed to the neighbour list, the
// invitation list and the friend list, every row of each filled and measured; when an array,
// as row dictionaries of the neighbour, request and suggested-player rows and of the
// leaderboard. Nothing may crash, hang, leak or read out of bounds.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/PAL/JsonParser.h"
#include "tests/test_support/GameDataSetUp.h"
#include "vannic/framework/Social/Invitations.h"
#include "vannic/framework/Social/LeaderList.h"
#include "vannic/framework/Social/NeighborLists.h"
#include "vannic/lumora/Social/NeighborRowViews.h"

namespace {
bool makeGame() {
    setUpGameWithInterfaceFiles("social-lists-fuzz", {UI_TOOLKIT_RESOURCES, SOCIAL_RESOURCES, GAME_SOCIAL_RESOURCES});
    return true;
}

// Every row of every section asked for, as the table would.
void walk(UITableViewDataSource& source, UITableViewDelegate& delegate, UITableView& table) {
    const long sections = source.numberOfSectionsInTableView(table);
    for (long section = 0; section < sections; ++section) {
        delegate.tableViewHeightForHeaderInSection(table, section);
        delegate.tableViewViewForHeaderInSection(table, section);
        const long rows = source.tableViewNumberOfRowsInSection(table, section);
        for (long row = 0; row < rows && row < 64; ++row) {
            source.tableViewCellForRowAtIndexPath(table, IndexPath{section, row});
            delegate.tableViewHeightForRowAtIndexPath(table, IndexPath{section, row});
        }
    }
}

template <class View>
Ref<View> made() {
    Ref<View> view = make<View>();
    view->init();
    return view;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static const bool ready = makeGame();
    (void)ready;
    const Value parsed = JsonParser::JSONValue(std::string_view(reinterpret_cast<const char*>(bytes), size));
    if (const Dictionary* data = parsed.ptr<Dictionary>()) {
        GameContext::instance().update(Ref<Dictionary>(const_cast<Dictionary*>(data)));
        Ref<NeighborListView> neighbours = made<NeighborListView>();
        neighbours->fetchGroupData();
        if (neighbours->neighborsListTable()) {
            walk(*neighbours, *neighbours, *neighbours->neighborsListTable());
            neighbours->neighborsListTable()->setEditing(true, false);
            walk(*neighbours, *neighbours, *neighbours->neighborsListTable());
        }
        Ref<SocialInviteView> invitations = made<SocialInviteView>();
        invitations->fetchGroupData();
        if (invitations->friendsListTable()) walk(*invitations, *invitations, *invitations->friendsListTable());
        Ref<FriendListView> friends = made<FriendListView>();
        friends->fetchGroupData();
        if (friends->friendsListTable()) walk(*friends, *friends, *friends->friendsListTable());
    }
    if (const Array* rows = parsed.ptr<Array>()) {
        Ref<NeighborRowView> neighbour = made<NeighborRowView>();
        Ref<NeighborRequestRowView> request = made<NeighborRequestRowView>();
        Ref<FriendRequestRowView> suggested = made<FriendRequestRowView>();
        Ref<LeaderListViewBase> leaders = made<LeaderListViewBase>();
        for (const Value& entry : *rows) {
            const Ref<Dictionary> item = entry.as<Dictionary>();
            neighbour->setWithNeighborItem(item);
            request->setWithRequestItem(item);
            suggested->setWithRequestItem(item);
            leaders->leaderboardRowObjects()->addObject(entry);
        }
        if (leaders->leaderListTable()) walk(*leaders, *leaders, *leaders->leaderListTable());
    }
    return 0;
}
