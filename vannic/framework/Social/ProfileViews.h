#pragma once
// The profile page's news feed (pending gifts, material requests, news entries) and wall
// (a header to write a comment, then the wall's comments), their rows and the received-gift
// row the message center shares. The lists are the game context's own arrays: accepting or
// answering removes entries in place, so a row asked for past a list's end shows nothing.
// Posting, removing and blocking go through the profile page. Main thread only.

#include <cstdint>

#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UILabel.h"
#include "base/platform/ui/UITableView.h"
#include "base/platform/ui/UITextField.h"
#include "vannic/framework/UIToolkit/Cells.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "vannic/framework/UIToolkit/XibView.h"

namespace social_news {
constexpr int64_t kNewsTimeout = 30;
// The news data's array of that key; nil when missing or not an array.
Ref<Array> newsArray(const char* key);
// The relative age of a server time, or the empty text for none or the future.
String ageText(int32_t serverTime);
// The localised failure message dialog.
void showFailure(const String& message);
// The page on show when it is a profile page, else nil.
Object* currentProfilePage();
// The size of "dialog_list_separator.png"; zero without the picture.
Size separatorSize();
// Lays a name button out: fitted to its name, the arrow views `gap` points after it (a view
// inside another of them stays where it is in it), then the button `widen` points wider, its
// name kept at its left edge by the interface file.
void layOutName(UIButton* nameButton, std::initializer_list<UIView*> arrows, double gap, double widen);
}  // namespace social_news

#define NEWS_FEED_ROW_VIEW_FIELDS(F)                                \
    F(Ref<UIButton>, nameButton, setNameButton)                     \
    F(Ref<UIButton>, visitButton, setVisitButton)                   \
    F(Ref<UIButton>, removeCommentButton, setRemoveCommentButton)   \
    F(Ref<UILabel>, messageLabel, setMessageLabel)                  \
    F(Ref<UILabel>, dateLabel, setDateLabel)                        \
    F(Ref<UIView>, arrowImageContainer, setArrowImageContainer)     \
    F(Ref<UIImageView>, arrowImage, setArrowImage)                  \
    F(String, messageId, setMessageId)                              \
    F(String, profileId, setProfileId)                              \
    F(String, fromId, setFromId)

class NewsFeedRowView : public XibView {
    DECLARE_MODEL(NewsFeedRowView, XibView, NEWS_FEED_ROW_VIEW_FIELDS)
public:
    NewsFeedRowView() = default;
    void init() override;
    void setWithProfileId(const String& profileId, const String& name, const String& fromId, const String& message,
                          const String& messageId, int32_t serverCreatedTime);
    void gotoFriendsFarm(Object* sender);
    void removeComment(Object* sender);
    void playTapSound();

private:
    Rect dateLabelRect_{};
};

#define RECEIVED_GIFT_ROW_VIEW_FIELDS(F)                            \
    F(Ref<UIButton>, acceptGiftButton, setAcceptGiftButton)         \
    F(Ref<UIButton>, ignoreGiftButton, setIgnoreGiftButton)         \
    F(Ref<UIButton>, giftBackButton, setGiftBackButton)             \
    F(Ref<UIButton>, useGiftButton, setUseGiftButton)               \
    F(Ref<Q7ImageView>, itemImageView, setItemImageView)            \
    F(Ref<UILabel>, firstMessageLabel, setFirstMessageLabel)        \
    F(Ref<UILabel>, secondMessageLabel, setSecondMessageLabel)      \
    F(Ref<UILabel>, dateLabel, setDateLabel)                        \
    F(Ref<UIButton>, nameButton, setNameButton)                     \
    F(Ref<UIView>, arrowImageContainer, setArrowImageContainer)     \
    F(Ref<UIImageView>, arrowImage, setArrowImage)                  \
    F(String, giftId, setGiftId)                                    \
    F(bool, hasAcceptedGift, setHasAcceptedGift)                    \
    F(bool, canSendGift, setCanSendGift)                            \
    F(int32_t, itemId, setItemId)                                   \
    F(int32_t, itemQuantity, setItemQuantity)                       \
    F(String, senderName, setSenderName)                            \
    F(String, senderProfileId, setSenderProfileId)                  \
    F(int32_t, senderAccountId, setSenderAccountId)                 \
    F(int32_t, serverCreatedTime, setServerCreatedTime)

// The page that hosts gift rows (the message center): where a row's follow-up page returns
// (action 0 using the gift, 1 a gift back) and that it leaves for a board visit.
class ReceivedGiftRowViewPageSource {
public:
    virtual ~ReceivedGiftRowViewPageSource() = default;
    virtual void dismissed(Object* row) = 0;
    virtual String pageNameToReturn(Object* row, int32_t actionType) = 0;
};

class ReceivedGiftItem;

class ReceivedGiftRowView : public XibView {
    DECLARE_MODEL(ReceivedGiftRowView, XibView, RECEIVED_GIFT_ROW_VIEW_FIELDS)
public:
    ReceivedGiftRowView() = default;
    void setWithReceivedGiftItem(const Ref<ReceivedGiftItem>& gift);
    void refresh();
    void updateButtonsState();
    void acceptGiftButtonPressed(Object* sender);
    void ignoreGiftButtonPressed(Object* sender);
    void giftBackButtonPressed(Object* sender);
    void useGiftButtonPressed(Object* sender);
    void gotoFriendsFarm(Object* sender);
    void dialogDidClose(Object*) {}
    void playTapSound();
    // Not kept: the host outlives its rows.
    void setPageSource(ReceivedGiftRowViewPageSource* source) { pageSource_ = source; }
    ReceivedGiftRowViewPageSource* pageSource() const { return pageSource_; }
    UIView* hitTest(const Point& point, UIEvent* event) override;

    // How long after an accept a tap on the buttons that replace Accept and Ignore is taken
    // for the accept's double tap, in game seconds.
    static constexpr double kDoubleTapInterval = 0.5;

private:
    ReceivedGiftRowViewPageSource* pageSource_ = nullptr;
    double acceptedAt_ = -1e9;
};

#define PROFILE_NEWS_FEED_VIEW_FIELDS(F)               \
    F(Ref<UITableView>, wallTable, setWallTable)       \
    F(String, profileId, setProfileId)                 \
    F(Ref<Array>, commentList, setCommentList)         \
    F(Ref<Array>, partRequests, setPartRequests)       \
    F(Ref<Array>, receivedGifts, setReceivedGifts)     \
    F(bool, loaded, setLoaded)

class ProfileNewsFeedView : public XibView, public UITableViewDataSource, public UITableViewDelegate {
    DECLARE_MODEL(ProfileNewsFeedView, XibView, PROFILE_NEWS_FEED_VIEW_FIELDS)
public:
    ProfileNewsFeedView() = default;
    static Ref<ProfileNewsFeedView> viewWithProfileId(const String& profileId);
    void initWithProfileId(const String& profileId);
    void refresh();
    void hardRefresh();
    void refreshFromServerCallResult(const Ref<Dictionary>& result);
    void playTapSound();

    long numberOfSectionsInTableView(UITableView&) override { return 3; }
    long tableViewNumberOfRowsInSection(UITableView& tableView, long section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const IndexPath& indexPath) override;
    double tableViewHeightForRowAtIndexPath(UITableView& tableView, const IndexPath& indexPath) override;
    Ref<UIView> tableViewViewForHeaderInSection(UITableView& tableView, long section) override;
    double tableViewHeightForHeaderInSection(UITableView& tableView, long section) override;

private:
    void takeLists();
    void reloadTable();
    long countOf(long section) const;

    Size normalCellSize_{};
    Size separatorCellSize_{};
};

#define WALL_COMMENT_HEADER_FIELDS(F)             \
    F(Ref<UITextField>, messageLabel, setMessageLabel) \
    F(Ref<UIButton>, button, setButton)           \
    F(String, profileId, setProfileId)

class WallCommentHeader : public XibView, public UITextFieldDelegate {
    DECLARE_MODEL(WallCommentHeader, XibView, WALL_COMMENT_HEADER_FIELDS)
public:
    WallCommentHeader() = default;
    void init() override;
    // The send button and the return key: a name first when the player has none.
    void sendMessageTapped(Object* sender);
    void sendMessage();
    void dialogDidClose(Object* dialog);
    bool textFieldShouldReturn(UITextField& textField) override;
    void playTapSound();
};

#define WALL_ROW_VIEW_FIELDS(F)                                     \
    F(Ref<UIButton>, nameButton, setNameButton)                     \
    F(Ref<UIButton>, removeCommentButton, setRemoveCommentButton)   \
    F(Ref<UIButton>, blockUserButton, setBlockUserButton)           \
    F(Ref<UIButton>, xButton, setXButton)                           \
    F(Ref<UILabel>, messageLabel, setMessageLabel)                  \
    F(Ref<UILabel>, arrowLabel, setArrowLabel)                      \
    F(Ref<UILabel>, dateLabel, setDateLabel)                        \
    F(Ref<UILabel>, xButtonDateLabel, setXButtonDateLabel)          \
    F(Ref<UIView>, arrowImageContainer, setArrowImageContainer)     \
    F(Ref<UIImageView>, arrowImage, setArrowImage)                  \
    F(Ref<UIView>, xButtonView, setXButtonView)                     \
    F(Ref<UIView>, blockButtonView, setBlockButtonView)             \
    F(String, messageId, setMessageId)                              \
    F(String, profileId, setProfileId)                              \
    F(String, fromId, setFromId)                                    \
    F(String, fromName, setFromName)

class WallRowView : public XibView {
    DECLARE_MODEL(WallRowView, XibView, WALL_ROW_VIEW_FIELDS)
public:
    WallRowView() = default;
    void init() override;
    void setWithProfileId(const String& profileId, const String& name, const String& fromId, const String& message,
                          const String& messageId, int32_t serverCreatedTime);
    void showBlockButton(Object* sender);
    void blockWithConfirm(Object* sender);
    void block(Object* sender);
    void removeComment(Object* sender);
    void gotoFriendsFarm(Object* sender);
    void showXButtonView(bool shown);
    void showBlockButtonView(bool shown);
    void resetBlockButtonView();
    void playTapSound();

private:
    Rect dateLabelRect_{};
};

#define PROFILE_COMMENTS_VIEW_FIELDS(F)          \
    F(Ref<UITableView>, wallTable, setWallTable) \
    F(String, profileId, setProfileId)           \
    F(Ref<Array>, commentList, setCommentList)

class ProfileCommentsView : public XibView, public UITableViewDataSource, public UITableViewDelegate {
    DECLARE_MODEL(ProfileCommentsView, XibView, PROFILE_COMMENTS_VIEW_FIELDS)
public:
    ProfileCommentsView() = default;
    static Ref<ProfileCommentsView> viewWithProfileId(const String& profileId);
    void initWithProfileId(const String& profileId);
    bool allowIPadScaling() const override { return false; }
    void refresh();
    void hardRefresh();
    void refreshFromServerCallResult(const Ref<Dictionary>& result);
    void playTapSound();
    // Game seconds of the last answer; negative before the first.
    double lastRefreshedTime() const { return lastRefreshedTime_; }

    long tableViewNumberOfRowsInSection(UITableView& tableView, long section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const IndexPath& indexPath) override;
    double tableViewHeightForRowAtIndexPath(UITableView& tableView, const IndexPath& indexPath) override;

private:
    long commentCount() const { return commentList_ ? static_cast<long>(commentList_->count()) : 0; }
    void reloadTable();

    double lastRefreshedTime_ = -1;
    bool awaitingComments_ = false;
    Size headerCellSize_{};
    Size normalCellSize_{};
    Size separatorCellSize_{};
};

void registerProfileViews();
