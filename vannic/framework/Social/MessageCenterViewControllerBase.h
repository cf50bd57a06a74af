#pragma once
// The player's inbox page: received gifts, neighbour requests, material and boost requests
// and the news, each in a section under a line counting every message. It keeps the unread
// count the game screen's gifts button shows (in memory only) and is opened once after log-in
// when there is something to read. Attacks, protection events and hit-list news are counted
// but have no section; the server sends them once ("deltaChange" adds them to the held ones),
// so they are taken out of the news data when read. Main thread only.

#include <cstdint>

#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UITableView.h"
#include "vannic/framework/ShellScreens/ViewControllerBase.h"
#include "vannic/framework/Social/ProfileViews.h"

#define MESSAGE_CENTER_VIEW_CONTROLLER_BASE_FIELDS(F)    \
    F(Ref<UITableView>, mainView, setMainView)           \
    F(Ref<UIButton>, backButton, setBackButton)          \
    F(Ref<UIView>, promotionBarView, setPromotionBarView) \
    F(String, source, setSource)                         \
    F(Ref<Array>, groupInvites, setGroupInvites)         \
    F(Ref<Array>, receivedGifts, setReceivedGifts)       \
    F(Ref<Array>, partRequests, setPartRequests)         \
    F(Ref<Array>, boostRequests, setBoostRequests)       \
    F(Ref<Array>, waterEvents, setWaterEvents)           \
    F(Ref<Array>, attacks, setAttacks)                   \
    F(Ref<Array>, protectionEvents, setProtectionEvents) \
    F(Ref<Array>, hitlistNews, setHitlistNews)

class MessageCenterViewControllerBase : public VannicViewController, public UITableViewDataSource, public UITableViewDelegate,
                                        public ReceivedGiftRowViewPageSource {
    DECLARE_MODEL(MessageCenterViewControllerBase, VannicViewController, MESSAGE_CENTER_VIEW_CONTROLLER_BASE_FIELDS)
public:
    MessageCenterViewControllerBase();
    explicit MessageCenterViewControllerBase(const String& nibName);
    ~MessageCenterViewControllerBase() override;
    bool isFullScreen() const override { return true; }
    void viewDidLoad() override;
    void didJumpIntoPage() override;
    void didJumpOutOfPage() override;
    void backPressed() override { goBack(); }

    // Fetches every list the first time only.
    bool hasNewMessages();
    long newMessagesCount() const;
    int32_t unreadNewsCount();
    void refresh() override;
    void fetchAll();
    void fetchGroupData();
    void fetchGiftData();
    void fetchPartRequests();
    void fetchBoostRequests();
    void fetchWaterEvents();
    void fetchAttacks();
    void fetchProtectionEvents();
    void fetchHitListNews();
    void reset();
    void gameDataDidUpdate(const String& key);
    void goBack();
    void dismissed(Object* source) override;
    String pageNameToReturn(Object* source, int32_t actionType) override;
    void playTapSound();

    // The last-read times: the newest entry the player has seen in each counted list.
    int32_t lastReadTime(const char* list) const;

    long numberOfSectionsInTableView(UITableView&) override { return 6; }
    long tableViewNumberOfRowsInSection(UITableView& tableView, long section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const IndexPath& indexPath) override;
    double tableViewHeightForRowAtIndexPath(UITableView& tableView, const IndexPath& indexPath) override;
    Ref<UIView> tableViewViewForHeaderInSection(UITableView& tableView, long section) override;
    double tableViewHeightForHeaderInSection(UITableView& tableView, long section) override;
    long tableViewEditingStyleForRowAtIndexPath(UITableView&, const IndexPath&) override { return EditingStyleNone; }

private:
    void fetchConsumed(const char* key, Ref<Array>& list);
    const Ref<Array>& sectionList(long section) const;

    int32_t unreadNewsCount_ = -1;
    int32_t lastReadPartRequestTime_ = 0;
    int32_t lastReadBoostRequestTime_ = 0;
    int32_t lastReadReceivedGiftTime_ = 0;
    int32_t lastReadReceivedAttackTime_ = 0;
    int32_t lastReadProtectionTime_ = 0;
    int32_t lastReadHitListTime_ = 0;
    int32_t lastReadWaterTime_ = 0;
    double headerHeight_ = 32;
    Size neighborRequestNormalCellSize_{};
    Size pendingGiftNormalCellSize_{};
    Size newsFeedNormalCellSize_{};
    Size separatorCellSize_{};
    bool registered_ = false;
};
