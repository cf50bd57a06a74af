#include "vannic/lumora/ShellScreens/ConnectionErrorViewController.h"

#include "base/PAL/AppConstants.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/ClassFactory.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/ShellScreens/MasterViewControllerBase.h"
#include "vannic/framework/UIToolkit/DialogServices.h"
#include "vannic/framework/UIToolkit/ViewArrangement.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"

BEGIN_METHODS(ConnectionErrorViewController)
METHOD("tryAgain", &ConnectionErrorViewController::tryAgain)
METHOD("hiddenButtonPressed", &ConnectionErrorViewController::hiddenButtonPressed)
METHOD("playTapSound", &ConnectionErrorViewController::playTapSound)
METHOD("viewDidUnload", &ConnectionErrorViewController::viewDidUnload)
END_METHODS

namespace {
// An empty text means the page's own; no text at all (a request that got no answer) the
// plain one, so that the page always has words.
String localizedOrDefault(const String& text, const char* emptyKey, const char* noneKey, const char* plain) {
    if (!text.isEmpty()) return text;
    String shown = DialogSupport::localizedText(text.isNil() ? noneKey : emptyKey);
    return shown.isEmpty() ? String(plain) : shown;
}

Ref<Object> tutorialService() { return ClassFactory::instance().objectWithName("TutorialHelper"); }
}  // namespace

ConnectionErrorViewController::ConnectionErrorViewController()
    : VannicViewController("ConnectionErrorViewController", nullptr) {}

void ConnectionErrorViewController::viewDidLoad() {
    if (!DialogSupport::gameGuide().isEmpty() && guideImageView_) guideImageView_->setImageUrl(DialogSupport::guideImagePath());
    if (UIView* panel = dialogView_.get()) {
        ViewArrangement::setScaledSize(*panel, panel->frame().size);
        if (UIView* parent = panel->superview()) panel->setCenter(Point{parent->bounds().size.width / 2, parent->bounds().size.height / 2});
    }
    VannicViewController::viewDidLoad();
}

void ConnectionErrorViewController::willJumpIntoPage() {
    view();  // the outlets come with the view
    if (errorHeaderLabel_) errorHeaderLabel_->setText(localizedOrDefault(headerText_, "S_HEADER_FAILURE", "S_HEADER_FAILURE", "Oops!"));
    if (errorMessageLabel_)
        errorMessageLabel_->setText(localizedOrDefault(messageText_, "S_XIB_CONNECTION_ERROR", "S_CONNECTION_NO_ANSWER",
                                                       "The game server did not answer. Check your connection and try again."));
}

void ConnectionErrorViewController::viewWillAppear(bool animated) {
    VannicViewController::viewWillAppear(animated);
    performSelector(tutorialService().get(), "hideGuideOverlay");
    Ref<BoardBase> board = BoardBase::currentBoard();
    String name = board ? board->stringWithBoardPrefix("dialog_backgr_medium.png") : String();
    if (name.isEmpty()) name = "dialog_backgr_medium.png";
    if (dialogBackgroundImageView_) dialogBackgroundImageView_->setImage(UIImage::imageNamed(name));
}

void ConnectionErrorViewController::viewWillDisappear(bool animated) {
    performSelector(tutorialService().get(), "showGuideOverlay");
    VannicViewController::viewWillDisappear(animated);
}

void ConnectionErrorViewController::viewDidUnload() {
    hiddenButton_ = nullptr;
    errorHeaderLabel_ = nullptr;
    errorMessageLabel_ = nullptr;
    guideImageView_ = nullptr;
    dialogView_ = nullptr;
    dialogBackgroundImageView_ = nullptr;
    setView(nullptr);
}

void ConnectionErrorViewController::tryAgain() {
    ViewUtilOverlays::setProcessing(true);
    performSelector(sharedInstanceOfClassNamed("GameController").get(), "tryingToReconnect");
    performSelector(MasterViewControllerBase::instance(), "login");
}

void ConnectionErrorViewController::hiddenButtonPressed() {
    if (!hiddenButton_) return;
    hiddenButton_->setTitle(errorCode_, UIControl::StateNormal);
    hiddenButton_->sizeToFit();
}

void ConnectionErrorViewController::playTapSound() {
    if (MasterViewControllerBase* root = MasterViewControllerBase::existingInstance()) root->playTapSound();
}
