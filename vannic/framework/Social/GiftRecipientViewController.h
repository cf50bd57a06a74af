#pragma once
// The second step of a gift: the neighbours who may get one now, two to a row under a
// header naming the item; ticked neighbours get the item with one server call ("sendGifts").
// A currency gift (reward type 14) goes to at most three at once. The part-request page
// reuses it with other hooks. Main thread only.

#include <cstdint>

#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UIImage.h"
#include "base/platform/ui/UILabel.h"
#include "base/platform/ui/UITableView.h"
#include "vannic/framework/ShellScreens/ViewControllerBase.h"
#include "vannic/framework/Social/ProfileAvatar.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"
#include "vannic/framework/UIToolkit/XibView.h"

#define GIFT_RECIPIENT_VIEW_CONTROLLER_FIELDS(F)                                  \
    F(Ref<UITableView>, tableView, setTableView)                                 \
    F(Ref<UIButton>, nextButton, setNextButton)                                  \
    F(Ref<UILabel>, emptyRowViewColorLabel, setEmptyRowViewColorLabel)           \
    F(Ref<UIButton>, backButton, setBackButton)                                  \
    F(Ref<UIButton>, closeButton, setCloseButton)                                \
    F(Ref<UIImageView>, dialogBackgroundImageView, setDialogBackgroundImageView) \
    F(Ref<UIImageView>, seasonalOverlay, setSeasonalOverlay)

class GiftRecipientViewController : public VannicViewController, public UITableViewDataSource, public UITableViewDelegate {
    DECLARE_MODEL(GiftRecipientViewController, VannicViewController, GIFT_RECIPIENT_VIEW_CONTROLLER_FIELDS)
public:
    GiftRecipientViewController();
    explicit GiftRecipientViewController(const String& nibName);
    bool isFullScreen() const override { return true; }

    // The item, the neighbour to favour (0: none) and where closing goes; back goes to the
    // gift page. Resets the page.
    void setUpWithItemId(int32_t itemId, int32_t accountId, const String& closePage, int32_t closeAnimation);
    // Nothing ticked, the list computed when the group data are younger than 30 s, else asked for.
    void reset();
    virtual void setPotentialRecipients();
    void selectAll();
    void deselectAll();
    // NO (with a failure dialog) when a currency gift already has three.
    bool selectRecipient(const String& profileId);
    void deselectRecipient(const String& profileId);
    void sendButtonClicked(Object* sender);
    virtual void performSend();
    void closeView();
    void backButtonClicked(Object* sender);
    void closeButtonClicked(Object* sender);
    void backPressed() override;
    void dialogDidClose(Object* dialog);
    void didReceiveNeighborInfo(const Ref<Dictionary>& result);
    void didReceiveSendGiftsResponse(const Ref<Dictionary>& result);
    void didReceiveRequestPartResponse(const Ref<Dictionary>& result);
    virtual bool shouldRequestFromNeighbors() const { return false; }

    int32_t itemId() const { return itemId_; }
    int32_t accountId() const { return accountId_; }
    const Ref<Array>& giftableNeighbors() const { return giftableNeighbors_; }
    void setGiftableNeighbors(const Ref<Array>& neighbors) { giftableNeighbors_ = neighbors; }
    const Ref<Dictionary>& allSelectedRecipientProfileIds() const { return allSelectedRecipientProfileIds_; }
    // Ticked profile ids, in no particular order.
    Ref<Array> selectedProfileIds() const;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void refresh() override;

    long numberOfSectionsInTableView(UITableView& tableView) override { return 2; }
    long tableViewNumberOfRowsInSection(UITableView& tableView, long section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const IndexPath& indexPath) override;
    double tableViewHeightForRowAtIndexPath(UITableView& tableView, const IndexPath& indexPath) override;

protected:
    void setItemId(int32_t itemId) { itemId_ = itemId; }
    void setAccountId(int32_t accountId) { accountId_ = accountId; }
    void reloadTable();
    // Closes now unless the answer's dialog closes the page later.
    void closeUnlessAnswerHasDialog(const Ref<Dictionary>& result);

private:
    int32_t itemId_ = 0;
    int32_t accountId_ = 0;
    Ref<Array> giftableNeighbors_;
    Ref<Dictionary> allSelectedRecipientProfileIds_ = Dictionary::mutableDictionary(5);
};

#define RECIPIENTS_HEADER_VIEW_FIELDS(F)                    \
    F(Ref<Q7ImageView>, itemImageView, setItemImageView)    \
    F(Ref<UILabel>, labelHeaderLine1, setLabelHeaderLine1)  \
    F(Ref<UILabel>, labelHeaderLine2, setLabelHeaderLine2)  \
    F(Ref<UIView>, iconAndLabelView, setIconAndLabelView)   \
    F(Ref<UIButton>, selectAllButton, setSelectAllButton)

// The list's header: the item and the sending or requesting texts, and select-all.
class RecipientsHeaderView : public XibView {
    DECLARE_MODEL(RecipientsHeaderView, XibView, RECIPIENTS_HEADER_VIEW_FIELDS)
public:
    RecipientsHeaderView() = default;
    void setWithItemId(int32_t itemId, bool shouldRequestFromNeighbors);
    void setWithItemId(int32_t itemId) { setWithItemId(itemId, false); }
    void setHeaderWithItemName(const String& name, bool shouldRequestFromNeighbors);
    void selectAllPressed();
    bool selectAllChecked() const { return selectAllChecked_; }

private:
    bool selectAllChecked_ = false;
};

#define RECIPIENTS_ROW_VIEW_FIELDS(F)                                       \
    F(Ref<UIImageView>, avatarImageView, setAvatarImageView)                \
    F(Ref<AvatarThumbDisplayView>, avatarDisplayView, setAvatarDisplayView) \
    F(Ref<UILabel>, levelLabel, setLevelLabel)                              \
    F(Ref<UILabel>, nameLabel, setNameLabel)                                \
    F(Ref<UIButton>, checkButton, setCheckButton)                           \
    F(Ref<UIView>, leftColumnSeparator, setLeftColumnSeparator)             \
    F(Ref<UIView>, rightColumnSeparator, setRightColumnSeparator)

// One neighbour column of a row: avatar (the dress-up thumbnail when rows draw it, else the
// neighbour's picture), level, name and the tick.
class RecipientsRowView : public XibView {
    DECLARE_MODEL(RecipientsRowView, XibView, RECIPIENTS_ROW_VIEW_FIELDS)
public:
    RecipientsRowView() = default;
    void setWithProfileId(const String& profileId, int32_t level, const String& name, const String& avatar, bool selected,
                          const String& fbuid);
    // The tick: the page selects or deselects the neighbour; a refused tick is taken back.
    void selectedStateChanged(Object* sender);
    void sendButtonTapped(Object*) {}
    const String& profileId() const { return profileId_; }

private:
    String profileId_;
};
