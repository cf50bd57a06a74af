#pragma once
// The game's message dialog and its forms: a header (text and picture), a description,
// one main button with an optional action for the dialog manager, a close button, the
// guide character, seasonal decorations, and a full-picture form; filled from a server
// dictionary or by the prepared failure, success, congratulation and quit dialogs. The
// alert form calls a target from its main button; the failure form shows an item or a
// creature; the information forms scroll one to three sections. Main thread only.

#include "base/platform/foundation/Array.h"
#include "base/platform/ui/UIScrollView.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"
#include "vannic/framework/UIToolkit/Q7Button.h"
#include "vannic/framework/UIToolkit/XibDialogView.h"

class Dictionary;
class UILabel;

#define MESSAGE_DIALOG_VIEW_FIELDS(F)                                     \
    F(Ref<Q7Label>, headerLabelView, setHeaderLabelView)                  \
    F(Ref<UIImageView>, headerImageView, setHeaderImageView)              \
    F(Ref<UILabel>, descriptionLabel, setDescriptionLabel)                \
    F(Ref<UIImageView>, dialogBackground, setDialogBackground)            \
    F(Ref<UIView>, topLevelView, setTopLevelView)                         \
    F(Ref<UIView>, fullDialogView, setFullDialogView)                     \
    F(Ref<Q7Button>, mainButton, setMainButton)                           \
    F(Ref<UIButton>, closeButton, setCloseButton)                         \
    F(Ref<Q7ImageView>, dialogImageView, setDialogImageView)              \
    F(Ref<Q7ImageView>, guideImageView, setGuideImageView)                \
    F(Ref<UIImageView>, messageBubbleImageView, setMessageBubbleImageView) \
    F(Ref<UIView>, contentView, setContentView)                           \
    F(Ref<Q7ImageView>, contentImageView, setContentImageView)            \
    F(Ref<Q7Label>, contentDescriptionLabel, setContentDescriptionLabel)  \
    F(Ref<Array>, seasonalOverlays, setSeasonalOverlays)

class MessageDialogView : public XibDialogView {
    DECLARE_MODEL(MessageDialogView, XibDialogView, MESSAGE_DIALOG_VIEW_FIELDS)
public:
    MessageDialogView() = default;
    void init() override;
    // Text values that are not text read as empty; a "notice" that is no DisplayNotice is
    // left out.
    void initWithDictionary(const Dictionary* dictionary);
    void initWithHeaderImage(const String& headerImage, const String& description, const String& buttonText,
                             const String& buttonImage, const String& action);
    void initWithHeaderImage(const String& headerImage, const String& description, const String& buttonText,
                             const String& buttonImage, const String& backgroundImage, const String& action);
    void initWithHeaderLabel(const String& header, const String& headerImage, const String& description,
                             const String& buttonText, const String& buttonImage, const String& backgroundImage,
                             const String& action);
    void setupWithHeaderImage(const String& headerImage, const String& description, const String& buttonText,
                              const String& buttonImage, const String& backgroundImage, const String& action);
    void setGuideImage(const String& name);
    void showFullScreenImage(bool fullScreen);
    void showTextAndHeader() { showFullScreenImage(false); }
    void showForDictionary(const Dictionary* dictionary, Object* delegate);

    static Ref<MessageDialogView> viewWithDictionary(const Dictionary* dictionary);
    static Ref<MessageDialogView> viewWithFailureMessage(const String& message);
    static Ref<MessageDialogView> viewWithSuccessMessage(const String& message);
    static Ref<MessageDialogView> viewWithFailureMessage(const String& message, const String& action);
    static Ref<MessageDialogView> viewWithCongratsMessage(const String& message, const String& action);
    static Ref<MessageDialogView> viewWithFailureMessage(const String& message, const String& action, Object* delegate);
    static Ref<MessageDialogView> quitDialog();

    virtual void mainButtonClicked(Object* sender);
    void closeButtonClicked(Object* sender);
    void viewDidAppear() override;

    const String& action() const { return action_; }
    const String& closeButtonAction() const { return closeButtonAction_; }
    void setCloseButtonAction(const String& action) { closeButtonAction_ = action; }
    const Ref<Object>& notice() const { return notice_; }
    // Only a DisplayNotice is kept.
    void setNotice(const Value& notice);

private:
    String action_;
    String closeButtonAction_;
    Ref<Object> notice_;
};

#define MESSAGE_ALERT_DIALOG_VIEW_FIELDS(F) F(Ref<UIImageView>, dialogBackgroundImageView, setDialogBackgroundImageView)

class MessageAlertDialogView : public MessageDialogView {
    DECLARE_MODEL(MessageAlertDialogView, MessageDialogView, MESSAGE_ALERT_DIALOG_VIEW_FIELDS)
public:
    MessageAlertDialogView() = default;
    void initWithHeaderImage(const String& headerImage, const String& description, const String& buttonText, Object* target,
                             const String& selector, Object* object);
    // The dialog itself, for callers that make it by name.
    Ref<Object> initWithHeaderLabel(const String& header, const String& headerImage, const String& description,
                                    const String& buttonText, Object* target, const String& selector, Object* object);
    // With a call: closes, then the call (only when this closed the dialog); else as the
    // message dialog.
    void mainButtonClicked(Object* sender) override;

    const Ref<Object>& target() const { return target_; }
    const String& selector() const { return selector_; }
    const Ref<Object>& object() const { return object_; }
    void setCall(Object* target, const String& selector, Object* object);

private:
    Ref<Object> target_;
    String selector_;
    Ref<Object> object_;
};

#define MESSAGE_FAILURE_DIALOG_VIEW_FIELDS(F)                    \
    F(Ref<Q7ImageView>, itemImageView, setItemImageView)         \
    F(Ref<UILabel>, itemDescriptionLabel, setItemDescriptionLabel) \
    F(Ref<UIView>, messageOnlyView, setMessageOnlyView)          \
    F(Ref<UIView>, messageItemView, setMessageItemView)

class MessageFailureDialogView : public MessageAlertDialogView {
    DECLARE_MODEL(MessageFailureDialogView, MessageAlertDialogView, MESSAGE_FAILURE_DIALOG_VIEW_FIELDS)
public:
    MessageFailureDialogView() = default;
    void initWithDescription(const String& description, const String& buttonText = String(), const String& action = String());
    // The item is any object with an "imagePath" (an item definition).
    void initWithItem(Object* item, const String& description, const String& buttonText, const String& action);
    void initWithItem(Object* item, const String& description, const String& buttonText, Object* target,
                      const String& selector, Object* object);
    void initWithCitizenId(long long citizenId, const String& description, const String& buttonText, const String& action);
    void initWithCitizenId(long long citizenId, const String& description, const String& buttonText, Object* target,
                           const String& selector, Object* object);

    static Ref<MessageFailureDialogView> viewWithDescription(const String& description, const String& buttonText = String(),
                                                             const String& action = String());
    static Ref<MessageFailureDialogView> viewWithItem(Object* item, const String& description, const String& buttonText,
                                                      const String& action);
    static Ref<MessageFailureDialogView> viewWithCitizenId(long long citizenId, const String& description,
                                                           const String& buttonText, Object* target,
                                                           const String& selector, Object* object);

private:
    void initFailure(const String& description, const String& buttonText, const String& action);
    void showPicture(const String& imagePath, const String& description);
};

#define MESSAGE_INFO_DIALOG_VIEW_FIELDS(F)                                               \
    F(Ref<UIImageView>, dialogBackgroundImageView, setDialogBackgroundImageView)         \
    F(Ref<UIImageView>, infoSeparatedContainerImageView, setInfoSeparatedContainerImageView) \
    F(Ref<UILabel>, infoHeaderLabel, setInfoHeaderLabel)                                 \
    F(Ref<Q7Label>, infoContentLabel, setInfoContentLabel)                               \
    F(Ref<UIScrollView>, detailsScrollView, setDetailsScrollView)                        \
    F(Ref<UIImageView>, typeIcon1, setTypeIcon1)                                         \
    F(Ref<UIImageView>, typeIcon2, setTypeIcon2)                                         \
    F(Ref<UIImageView>, typeIcon3, setTypeIcon3)                                         \
    F(Ref<UIImageView>, typeIcon4, setTypeIcon4)

class MessageInfoDialogView : public MessageDialogView {
    DECLARE_MODEL(MessageInfoDialogView, MessageDialogView, MESSAGE_INFO_DIALOG_VIEW_FIELDS)
public:
    MessageInfoDialogView() = default;
    void initWithImageName(const String& imageName, const String& header, const String& content);
    static Ref<MessageInfoDialogView> dialogWithImageName(const String& imageName, const String& header, const String& content);
    // The content label's width, and its bottom edge, in whole points.
    Size calculateContentSizeForScrollView() const;

protected:
    // The close button, background and section container pictures of the board.
    void setBackgrounds(const char* container);
};

#define MESSAGE_INFO2_DIALOG_VIEW_FIELDS(F)             \
    F(Ref<UILabel>, infoHeaderLabel2, setInfoHeaderLabel2) \
    F(Ref<UILabel>, infoContentLabel2, setInfoContentLabel2)

class MessageInfo2DialogView : public MessageInfoDialogView {
    DECLARE_MODEL(MessageInfo2DialogView, MessageInfoDialogView, MESSAGE_INFO2_DIALOG_VIEW_FIELDS)
public:
    MessageInfo2DialogView() = default;
    void initWithImageName(const String& imageName, const String& header, const String& content, const String& header2,
                           const String& content2);
    static Ref<MessageInfo2DialogView> dialogWithImageName(const String& imageName, const String& header, const String& content,
                                                           const String& header2, const String& content2);
};

#define MESSAGE_INFO3_DIALOG_VIEW_FIELDS(F)                \
    F(Ref<UILabel>, infoHeaderLabel3, setInfoHeaderLabel3) \
    F(Ref<UILabel>, infoContentLabel3, setInfoContentLabel3) \
    F(Ref<UIImageView>, boostedBadge, setBoostedBadge)

class MessageInfo3DialogView : public MessageInfo2DialogView {
    DECLARE_MODEL(MessageInfo3DialogView, MessageInfo2DialogView, MESSAGE_INFO3_DIALOG_VIEW_FIELDS)
public:
    MessageInfo3DialogView() = default;
    void initWithImageName(const String& imageName, const String& header, const String& content, const String& header2,
                           const String& content2, const String& header3, const String& content3);
    static Ref<MessageInfo3DialogView> dialogWithImageName(const String& imageName, const String& header, const String& content,
                                                           const String& header2, const String& content2,
                                                           const String& header3, const String& content3);
    // Boosted: the capacity in the third section and the badge shown.
    void setBoosted(bool boosted, int capacity);
    // The tap sound, then the close.
    void dismissed(Object* sender) override;
};

#define MESSAGE_SUCCESS_DIALOG_VIEW_FIELDS(F)            \
    F(Ref<UIView>, singleRewardView, setSingleRewardView)   \
    F(Ref<UIView>, doubleRewardsView, setDoubleRewardsView) \
    F(Ref<UILabel>, cashRewardLabel, setCashRewardLabel)    \
    F(Ref<UILabel>, cashRewardLabel2, setCashRewardLabel2)  \
    F(Ref<UILabel>, expRewardLabel, setExpRewardLabel)

class MessageSuccessDialogView : public MessageDialogView {
    DECLARE_MODEL(MessageSuccessDialogView, MessageDialogView, MESSAGE_SUCCESS_DIALOG_VIEW_FIELDS)
public:
    MessageSuccessDialogView() = default;
};
