#pragma once
// Asking neighbours for a construction part: the recipient page with the request texts,
// every neighbour as a candidate and the "requestPart" call. A neighbour's request arrives
// in the news data ("partRequests", or "boostRequests"); sending the part or ignoring the
// request removes it there and records a change event, with or without the page on the
// screen. Main thread only.

#include <cstdint>

#include "base/platform/foundation/Dictionary.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UIImage.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/Social/GiftRecipientViewController.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"
#include "vannic/framework/UIToolkit/XibView.h"

class PartRequestViewController : public GiftRecipientViewController {
    DECLARE_CLASS(PartRequestViewController, GiftRecipientViewController)
public:
    PartRequestViewController();

    // Back goes to the constructable page unless named; no neighbour is favoured.
    void setUpWithItemId(int32_t itemId, const String& closePage, int32_t closeAnimation);
    void setUpWithItemId(int32_t itemId, const String& closePage, int32_t closeAnimation, const String& backPage);
    // With YES the back button is hidden and the system back closes the page.
    void setUpWithItemId(int32_t itemId, const String& closePage, int32_t closeAnimation, bool disableBackButton);

    bool shouldRequestFromNeighbors() const override { return true; }
    void setPotentialRecipients() override;
    void performSend() override;
    void refresh() override;

    // Removes the request of the story id, from "partRequests" first, else "boostRequests".
    bool processPartRequestWithStoryId(const String& storyId);
    void sendPartWithStoryId(const String& storyId);
    void ignorePartRequestWithStoryId(const String& storyId);

    bool disableBackButton() const { return disableBackButton_; }

private:
    bool disableBackButton_ = false;
};

#define PART_REQUEST_ROW_VIEW_FIELDS(F)                                 \
    F(Ref<UIButton>, acceptRequestButton, setAcceptRequestButton)       \
    F(Ref<UIButton>, ignoreRequestButton, setIgnoreRequestButton)       \
    F(Ref<Q7ImageView>, itemImageView, setItemImageView)                \
    F(Ref<UILabel>, requestedItemLabel, setRequestedItemLabel)          \
    F(Ref<UILabel>, dateLabel, setDateLabel)                            \
    F(Ref<UIButton>, nameButton, setNameButton)                         \
    F(Ref<UIView>, arrowImageContainer, setArrowImageContainer)         \
    F(Ref<UIImageView>, arrowImage, setArrowImage)

// A neighbour's request in a list: the part, who asks and when, send and ignore.
class PartRequestRowView : public XibView {
    DECLARE_MODEL(PartRequestRowView, XibView, PART_REQUEST_ROW_VIEW_FIELDS)
public:
    PartRequestRowView() = default;
    void setWithRequestItem(const Ref<Dictionary>& request);
    void updateViews();
    void acceptRequestButtonPressed(Object* sender);
    void ignoreRequestButtonPressed(Object* sender);
    void gotoFriendsFarm(Object* sender);
    void refresh() {}
    void dialogDidClose(Object*) {}

    int32_t partId() const { return partId_; }
    const String& senderName() const { return senderName_; }
    const String& senderProfileId() const { return senderProfileId_; }
    const String& storyId() const { return storyId_; }
    int32_t senderAccountId() const { return senderAccountId_; }
    int32_t serverCreatedTime() const { return serverCreatedTime_; }

private:
    int32_t partId_ = 0;
    String senderName_;
    String senderProfileId_;
    String storyId_;
    int32_t senderAccountId_ = 0;
    int32_t serverCreatedTime_ = 0;
};
