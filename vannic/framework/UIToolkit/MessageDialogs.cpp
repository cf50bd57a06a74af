#include "vannic/framework/UIToolkit/MessageDialogs.h"

#include <cmath>

#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/ui/UIImage.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/UIToolkit/ConfirmDialogs.h"
#include "vannic/framework/UIToolkit/DialogServices.h"
#include "vannic/framework/UIToolkit/ViewArrangement.h"

BEGIN_METHODS(MessageDialogView)
    METHOD("mainButtonClicked:", &MessageDialogView::mainButtonClicked)
    METHOD("closeButtonClicked:", &MessageDialogView::closeButtonClicked)
    METHOD("setGuideImage:", &MessageDialogView::setGuideImage)
    METHOD("showFullScreenImage:", &MessageDialogView::showFullScreenImage)
    METHOD("setCloseButtonAction:", &MessageDialogView::setCloseButtonAction)
    METHOD("setNotice:", &MessageDialogView::setNotice)
    CLASS_METHOD("viewWithDictionary:", &MessageDialogView::viewWithDictionary)
END_METHODS

BEGIN_METHODS(MessageAlertDialogView)
METHOD("initWithHeaderLabel:image:description:withButtonText:withTarget:withSelector:withObject:",
       &MessageAlertDialogView::initWithHeaderLabel)
END_METHODS
DEFINE_CLASS(MessageFailureDialogView)
DEFINE_CLASS(MessageInfoDialogView)
DEFINE_CLASS(MessageInfo2DialogView)
BEGIN_METHODS(MessageInfo3DialogView)
    METHOD("setBoosted:withCapacity:", &MessageInfo3DialogView::setBoosted)
END_METHODS
DEFINE_CLASS(MessageSuccessDialogView)

namespace {

constexpr const char* kNoticeClass = "DisplayNotice";

// A text value of the dictionary; anything else reads as empty.
String textFor(const Dictionary* dictionary, const char* key) {
    const Value value = dictionary ? dictionary->objectForKey(key) : Value();
    return value.isString() ? value.string() : String("");
}

void setText(UILabel* label, const String& text) {
    if (label) label->setText(text);
}

void hideView(UIView* view, bool hidden) {
    if (view) view->setHidden(hidden);
}

Ref<UIImage> boardImage(const char* name) {
    return DialogSupport::resourceImage(DialogServices::instance().stringWithBoardPrefix(name));
}

}  // namespace

// ---- message dialog ----

void MessageDialogView::init() {
    XibDialogView::init();
    showSeasonalOverlaysOnlyOnFirstBoardVersion(seasonalOverlays_.get());
}

void MessageDialogView::setNotice(const Value& notice) {
    Ref<Object> object = notice.as<Object>();
    notice_ = object && object->isKindOfClassNamed(kNoticeClass) ? object : nullptr;
}

void MessageDialogView::initWithDictionary(const Dictionary* dictionary) {
    initWithHeaderLabel(textFor(dictionary, "title"), textFor(dictionary, "headerImage"), textFor(dictionary, "description"),
                        textFor(dictionary, "buttonText"), textFor(dictionary, "buttonImage"),
                        textFor(dictionary, "backgroundImage"), textFor(dictionary, "action"));
    setNotice(dictionary ? dictionary->objectForKey("notice") : Value());
    const String contentImage = textFor(dictionary, "contentImage");
    if (contentImage.isEmpty()) return;
    hideView(contentView_.get(), false);
    hideView(descriptionLabel_.get(), true);
    if (contentDescriptionLabel_ && descriptionLabel_) contentDescriptionLabel_->setText(descriptionLabel_->text());
    if (contentImageView_) contentImageView_->setImageUrl(contentImage);
}

void MessageDialogView::initWithHeaderImage(const String& headerImage, const String& description, const String& buttonText,
                                            const String& buttonImage, const String& action) {
    initWithHeaderImage(headerImage, description, buttonText, buttonImage, String(), action);
}

void MessageDialogView::initWithHeaderImage(const String& headerImage, const String& description, const String& buttonText,
                                            const String& buttonImage, const String& backgroundImage, const String& action) {
    init();
    if (dynamicCloseButton()) dynamicCloseButton()->setBackgroundImage(boardImage("close_button.png"), UIControl::StateNormal);
    if (dynamicBgImageView()) dynamicBgImageView()->setImage(boardImage("dialog_backgr_medium.png"));
    setupWithHeaderImage(headerImage, description, buttonText, buttonImage, backgroundImage, action);
}

void MessageDialogView::initWithHeaderLabel(const String& header, const String& headerImage, const String& description,
                                            const String& buttonText, const String& buttonImage,
                                            const String& backgroundImage, const String& action) {
    initWithHeaderImage(headerImage, description, buttonText, buttonImage, backgroundImage, action);
    if (headerLabelView_) headerLabelView_->setText(header);
}

void MessageDialogView::setupWithHeaderImage(const String& headerImage, const String& description, const String& buttonText,
                                             const String& buttonImage, const String& backgroundImage, const String& action) {
    if (!backgroundImage.isEmpty()) {
        if (Ref<UIImage> picture = DialogServices::instance().cachedImage(backgroundImage)) {
            const Size size = picture->size();
            if (topLevelView_) {
                const Rect frame = topLevelView_->frame();
                const double dx = std::trunc((frame.size.width - size.width) / 2);
                const double dy = std::trunc((frame.size.height - size.height) / 2);
                topLevelView_->setFrame(makeRect(frame.origin.x + dx, frame.origin.y + dy, size.width, size.height));
            }
            if (dialogImageView_) {
                dialogImageView_->setFrame(makeRect(0, 0, size.width, size.height));
                dialogImageView_->setImage(picture);
            }
        } else if (dialogImageView_) {
            dialogImageView_->setImageUrl(backgroundImage);
        }
        showFullScreenImage(true);
    } else {
        if (headerImageView_) headerImageView_->setImage(DialogSupport::resourceImage(headerImage));
        setText(descriptionLabel_.get(), description);
        if (!DialogSupport::gameGuide().isEmpty() && guideImageView_) guideImageView_->setImageUrl(DialogSupport::guideImagePath());
        showFullScreenImage(false);
    }
    if (mainButton_) {
        if (!buttonImage.isEmpty()) mainButton_->setBackgroundImageUrl(buttonImage, UIControl::StateNormal);
        if (!buttonText.isEmpty()) mainButton_->UIButton::setTitle(buttonText, UIControl::StateNormal);
    }
    action_ = action;
    if (action.isEmpty()) hideView(closeButton_.get(), true);
}

void MessageDialogView::setGuideImage(const String& name) {
    if (!name.isEmpty() && guideImageView_) guideImageView_->setImageUrl(DialogSupport::guidePopupImageUrl(name));
}

void MessageDialogView::showFullScreenImage(bool fullScreen) {
    for (UIView* view : std::initializer_list<UIView*>{headerImageView_.get(), descriptionLabel_.get(), dialogBackground_.get(),
                                                       guideImageView_.get(), messageBubbleImageView_.get()})
        hideView(view, fullScreen);
    hideView(dialogImageView_.get(), !fullScreen);
    if (!fullScreen || !mainButton_ || !dialogImageView_) return;
    const Rect picture = dialogImageView_->frame();
    Rect button = mainButton_->frame();
    button.origin.x = picture.origin.x + (picture.size.width - button.size.width) / 2;
    mainButton_->setFrame(button);
}

void MessageDialogView::showForDictionary(const Dictionary* dictionary, Object* delegate) {
    setupWithHeaderImage(textFor(dictionary, "headerImage"), textFor(dictionary, "description"), textFor(dictionary, "buttonText"),
                         textFor(dictionary, "buttonImage"), textFor(dictionary, "backgroundImage"), textFor(dictionary, "action"));
    showWithDelegate(delegate);
}

Ref<MessageDialogView> MessageDialogView::viewWithDictionary(const Dictionary* dictionary) {
    Ref<MessageDialogView> view = make<MessageDialogView>();
    view->initWithDictionary(dictionary);
    return view;
}

namespace {
Ref<MessageDialogView> prepared(const char* headerKey, const char* headerImage, const String& message, const String& action) {
    Ref<MessageDialogView> view = make<MessageDialogView>();
    view->initWithHeaderLabel(DialogSupport::localizedText(headerKey), headerImage, message, String(), String(), String(), action);
    return view;
}
}  // namespace

Ref<MessageDialogView> MessageDialogView::viewWithFailureMessage(const String& message) {
    return prepared("S_HEADER_FAILURE", "header_failure.png", message, String());
}

Ref<MessageDialogView> MessageDialogView::viewWithSuccessMessage(const String& message) {
    return prepared("S_HEADER_SUCCESS", "header_success.png", message, String());
}

Ref<MessageDialogView> MessageDialogView::viewWithFailureMessage(const String& message, const String& action) {
    return prepared("S_HEADER_FAILURE", "header_failure.png", message, action);
}

Ref<MessageDialogView> MessageDialogView::viewWithCongratsMessage(const String& message, const String& action) {
    return prepared("S_HEADER_CONGRATS", "header_congrats.png", message, action);
}

Ref<MessageDialogView> MessageDialogView::viewWithFailureMessage(const String& message, const String& action, Object* delegate) {
    Ref<MessageDialogView> view = viewWithFailureMessage(message, action);
    view->setDelegate(delegate);
    return view;
}

Ref<MessageDialogView> MessageDialogView::quitDialog() {
    Ref<MessageDialogView> view = make<MessageDialogView>();
    view->initWithHeaderLabel(DialogSupport::mainBundleText("S_BASE_CASUAL_QUIT_TITLE"), String(),
                              DialogSupport::mainBundleText("S_BASE_CASUAL_QUIT_MESSAGE"),
                              DialogSupport::mainBundleText("S_BASE_CASUAL_QUIT_BUTTON"), String(), String(), "confirmQuitDialog");
    view->setCloseButtonAction("cancelQuitDialog");
    return view;
}

// Only the tap that closes the dialog acts: a second tap, or one after any close, would
// buy or spend again. A closed dialog's button only takes it off the screen again.
void MessageDialogView::mainButtonClicked(Object*) {
    Ref<MessageDialogView> keep(this);
    if (alreadyDismissed()) {
        dismissed(nullptr);
        return;
    }
    performSelector(notice_.get(), "wasAccepted");
    DialogSupport::handleAction(action_);
    if (Ref<Object> tutorial = DialogSupport::tutorialWhileInTutorial())
        performSelector(tutorial.get(), "messageDialogViewButtonClicked");
    dismissed(nullptr);
}

void MessageDialogView::closeButtonClicked(Object*) {
    Ref<MessageDialogView> keep(this);
    if (alreadyDismissed()) {
        dismissed(nullptr);
        return;
    }
    DialogSupport::handleAction(closeButtonAction_);
    dismissed(nullptr);
}

void MessageDialogView::viewDidAppear() { performSelector(notice_.get(), "wasViewed"); }

// ---- alert ----

void MessageAlertDialogView::initWithHeaderImage(const String& headerImage, const String& description, const String& buttonText,
                                                 Object* target, const String& selector, Object* object) {
    MessageDialogView::initWithHeaderImage(headerImage, description, buttonText, String(), String());
    if (dialogBackgroundImageView_) dialogBackgroundImageView_->setImage(boardImage("dialog_backgr_small.png"));
    setCall(target, selector, object);
}

Ref<Object> MessageAlertDialogView::initWithHeaderLabel(const String& header, const String& headerImage, const String& description,
                                                        const String& buttonText, Object* target, const String& selector,
                                                        Object* object) {
    MessageDialogView::initWithHeaderLabel(header, headerImage, description, buttonText, String(), String(), String());
    setCall(target, selector, object);
    return Ref<Object>(this);
}

void MessageAlertDialogView::setCall(Object* target, const String& selector, Object* object) {
    target_ = Ref<Object>(target);
    selector_ = selector;
    object_ = Ref<Object>(object);
}

void MessageAlertDialogView::mainButtonClicked(Object* sender) {
    if (!target_ || selector_.isEmpty()) {
        MessageDialogView::mainButtonClicked(sender);
        return;
    }
    Ref<MessageAlertDialogView> keep(this);
    const bool open = !alreadyDismissed();
    dismissed(nullptr);
    if (open) performSelector(target_.get(), selector_.view(), {Value(object_)});
}

// ---- failure ----

void MessageFailureDialogView::initFailure(const String& description, const String& buttonText, const String& action) {
    MessageDialogView::initWithHeaderLabel(DialogSupport::localizedText("S_HEADER_FAILURE"), "header_failure.png", description,
                                           buttonText, String(), String(), action);
    if (dialogBackgroundImageView()) dialogBackgroundImageView()->setImage(boardImage("dialog_backgr_medium.png"));
    setCall(nullptr, String(), nullptr);
}

void MessageFailureDialogView::showPicture(const String& imagePath, const String& description) {
    // The text stands beside the picture only, not a second time over it.
    hideView(descriptionLabel_.get(), true);
    hideView(messageOnlyView_.get(), true);
    hideView(messageItemView_.get(), false);
    setText(itemDescriptionLabel_.get(), description);
    if (itemImageView_) itemImageView_->setImageUrl(DialogServices::instance().itemThumbnailImageUrl(imagePath));
}

void MessageFailureDialogView::initWithDescription(const String& description, const String& buttonText, const String& action) {
    initFailure(description, buttonText, action);
    hideView(messageOnlyView_.get(), false);
    hideView(messageItemView_.get(), true);
}

void MessageFailureDialogView::initWithItem(Object* item, const String& description, const String& buttonText,
                                            const String& action) {
    initFailure(description, buttonText, action);
    const Value path = item ? valueForKey(*item, "imagePath") : Value();
    showPicture(path.isString() ? path.string() : String(""), description);
}

void MessageFailureDialogView::initWithItem(Object* item, const String& description, const String& buttonText, Object* target,
                                            const String& selector, Object* object) {
    initWithItem(item, description, buttonText, String());
    setCall(target, selector, object);
}

void MessageFailureDialogView::initWithCitizenId(long long citizenId, const String& description, const String& buttonText,
                                                 const String& action) {
    initFailure(description, buttonText, action);
    showPicture(DialogServices::instance().citizenThumbnailImagePath(citizenId), description);
}

void MessageFailureDialogView::initWithCitizenId(long long citizenId, const String& description, const String& buttonText,
                                                 Object* target, const String& selector, Object* object) {
    initWithCitizenId(citizenId, description, buttonText, String());
    setCall(target, selector, object);
}

Ref<MessageFailureDialogView> MessageFailureDialogView::viewWithDescription(const String& description, const String& buttonText,
                                                                            const String& action) {
    Ref<MessageFailureDialogView> view = make<MessageFailureDialogView>();
    view->initWithDescription(description, buttonText, action);
    return view;
}

Ref<MessageFailureDialogView> MessageFailureDialogView::viewWithItem(Object* item, const String& description,
                                                                     const String& buttonText, const String& action) {
    Ref<MessageFailureDialogView> view = make<MessageFailureDialogView>();
    view->initWithItem(item, description, buttonText, action);
    return view;
}

Ref<MessageFailureDialogView> MessageFailureDialogView::viewWithItem(Object* item, const String& description,
                                                                     const String& buttonText, Object* target,
                                                                     const String& selector, Object* object) {
    Ref<MessageFailureDialogView> view = make<MessageFailureDialogView>();
    view->initWithItem(item, description, buttonText, target, selector, object);
    return view;
}

Ref<MessageFailureDialogView> MessageFailureDialogView::viewWithCitizenId(long long citizenId, const String& description,
                                                                          const String& buttonText, Object* target,
                                                                          const String& selector, Object* object) {
    Ref<MessageFailureDialogView> view = make<MessageFailureDialogView>();
    view->initWithCitizenId(citizenId, description, buttonText, target, selector, object);
    return view;
}

// ---- information ----

void MessageInfoDialogView::setBackgrounds(const char* container) {
    if (closeButton()) closeButton()->setBackgroundImage(boardImage("close_button.png"), UIControl::StateNormal);
    if (dialogBackgroundImageView_) dialogBackgroundImageView_->setImage(boardImage("dialog_backgr_medium.png"));
    if (infoSeparatedContainerImageView_) infoSeparatedContainerImageView_->setImage(boardImage(container));
}

void MessageInfoDialogView::initWithImageName(const String& imageName, const String& header, const String& content) {
    MessageDialogView::init();
    setBackgrounds("dialog_info_container.png");
    if (dialogImageView()) dialogImageView()->setImageUrl(DialogServices::instance().itemThumbnailImageUrl(imageName));
    setText(infoHeaderLabel_.get(), header);
    if (infoContentLabel_) {
        infoContentLabel_->setText(content);
        ViewArrangement::verticalAlignTop(*infoContentLabel_);
    }
    if (detailsScrollView_) {
        detailsScrollView_->setScrollEnabled(true);
        detailsScrollView_->setContentSize(calculateContentSizeForScrollView());
    }
}

Size MessageInfoDialogView::calculateContentSizeForScrollView() const {
    if (!infoContentLabel_) return {};
    const Rect frame = infoContentLabel_->frame();
    return {std::trunc(frame.size.width), std::trunc(frame.origin.y + frame.size.height)};
}

Ref<MessageInfoDialogView> MessageInfoDialogView::dialogWithImageName(const String& imageName, const String& header,
                                                                      const String& content) {
    Ref<MessageInfoDialogView> view = make<MessageInfoDialogView>();
    view->initWithImageName(imageName, header, content);
    return view;
}

void MessageInfo2DialogView::initWithImageName(const String& imageName, const String& header, const String& content,
                                               const String& header2, const String& content2) {
    MessageInfoDialogView::initWithImageName(imageName, header, content);
    setText(infoHeaderLabel2_.get(), header2);
    setText(infoContentLabel2_.get(), content2);
}

Ref<MessageInfo2DialogView> MessageInfo2DialogView::dialogWithImageName(const String& imageName, const String& header,
                                                                        const String& content, const String& header2,
                                                                        const String& content2) {
    Ref<MessageInfo2DialogView> view = make<MessageInfo2DialogView>();
    view->initWithImageName(imageName, header, content, header2, content2);
    return view;
}

void MessageInfo3DialogView::initWithImageName(const String& imageName, const String& header, const String& content,
                                               const String& header2, const String& content2, const String& header3,
                                               const String& content3) {
    MessageInfo2DialogView::initWithImageName(imageName, header, content, header2, content2);
    setBackgrounds("dialog_info_separated_container.png");
    setText(infoHeaderLabel3_.get(), header3);
    setText(infoContentLabel3_.get(), content3);
}

Ref<MessageInfo3DialogView> MessageInfo3DialogView::dialogWithImageName(const String& imageName, const String& header,
                                                                        const String& content, const String& header2,
                                                                        const String& content2, const String& header3,
                                                                        const String& content3) {
    Ref<MessageInfo3DialogView> view = make<MessageInfo3DialogView>();
    view->initWithImageName(imageName, header, content, header2, content2, header3, content3);
    return view;
}

void MessageInfo3DialogView::setBoosted(bool boosted, int capacity) {
    if (infoContentLabel3_) {
        if (boosted) infoContentLabel3_->setText(format("%d", capacity));
        infoContentLabel3_->setHighlighted(boosted);
    }
    hideView(boostedBadge_.get(), !boosted);
}

void MessageInfo3DialogView::dismissed(Object* sender) {
    playTapSound();
    MessageInfoDialogView::dismissed(sender);
}
