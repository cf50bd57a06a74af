#include "vannic/lumora/Social/ProfilePages.h"

#include "base/PAL/ConfigManager.h"
#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/Log.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/ProfileInfo.h"
#include "vannic/framework/ShellScreens/PageSupport.h"
#include "vannic/framework/UIToolkit/DialogServices.h"
#include "vannic/framework/UIToolkit/ViewArrangement.h"

DEFINE_CLASS(ProfileViewController)
BEGIN_METHODS(VisitingViewController)
METHOD("reset", &VisitingViewController::reset)
METHOD("refresh", &VisitingViewController::refresh)
METHOD("dismissed", &VisitingViewController::dismissed)
END_METHODS
DEFINE_CLASS(MessageCenterViewController)

void ProfileViewController::viewWillAppear(bool animated) {
    ProfileViewControllerBase::viewWillAppear(animated);
    PageSupport::setBoardBackground(backButton().get(), "back_button.png");
    PageSupport::setBoardBackground(closeButton_.get(), "close_button.png");
    PageSupport::setBoardImage(dialogBackgroundImageView_.get(), "dialog_backgr_large.png");
    PageSupport::setBoardImage(flexibleTabBevelImageView_.get(), "flexible_tab_bevel.png");
    PageSupport::setBoardImage(dialogBackgroundFoliageImageView_.get(), "dialog_backgr_top_foliage.png");
    PageSupport::setBoardImage(backgroundBorderImageView_.get(), "dialog_combat_plan_border_9sliced.png");
    PageSupport::setBoardImage(dialogBevelInsideImageView_.get(), "dialog_bevel_inside_tabbed.png");
    const bool seasonal = DialogServices::instance().boardVersion() == 1;
    if (seasonalOverlays_)
        for (const Value& entry : *seasonalOverlays_)
            if (auto* overlay = entry.ptr<UIView>()) overlay->setHidden(!seasonal);
}

void VisitingViewController::reset() {
    if (!viewWasLoaded_) return;
    const Ref<ProfileInfo> visited = cast<ProfileInfo>(GameContextBase::instance().foreignProfileInfo());
    Ref<ProfileCommentsView> comments = ProfileCommentsView::viewWithProfileId(visited ? visited->profileId() : String(""));
    setCommentsView(comments);
    if (nameLabel_)
        nameLabel_->setText(format(StringFormats::localizedString("S_BASE_OBJ_OWNS_WALL").c_str(), visited ? visited->name() : String("")));
    setCurrentXibView(comments);
    if (UIView* container = xibContainer().get()) {
        while (!container->subviews().empty()) container->subviews().back()->removeFromSuperview();
        container->addSubview(comments.get());
        const double factor = ConfigManager::instance().C_SCALING_FACTOR() > 0 ? ConfigManager::instance().C_SCALING_FACTOR() : 1.0;
        const Rect frame = comments->frame();
        const Size area = container->frame().size;
        ViewArrangement::setScaledFrame(*comments, makeRect(frame.origin.x, frame.origin.y, area.width / factor - 4, area.height / factor));
    }
    comments->refresh();
    LOG_DIAG("profile: wall of %s", visited ? visited->profileId().c_str() : "nobody");
    if (seasonalOverlay_) seasonalOverlay_->setHidden(DialogServices::instance().boardVersion() != 1);
}

void VisitingViewController::refresh() {
    view();
    reset();
}

void VisitingViewController::dismissed() { PageSupport::switchTo("GameViewController", 4); }

void MessageCenterViewController::viewWillAppear(bool animated) {
    MessageCenterViewControllerBase::viewWillAppear(animated);
    PageSupport::setBoardBackground(prevButton_.get(), "back_button.png");
    PageSupport::setBoardBackground(closeButton_.get(), "close_button.png");
    PageSupport::setBoardImage(dialogBackgroundImageView_.get(), "dialog_backgr_large.png");
    PageSupport::setBoardImage(dialogBevelInsideImageView_.get(), "dialog_bevel_inside.png");
    if (seasonalOverlay_) seasonalOverlay_->setHidden(DialogServices::instance().boardVersion() != 1);
}

void registerProfilePages() {
    registerProfilePageBase();
    registerClass<ProfileViewController>();
    registerClass<VisitingViewController>();
    registerClass<MessageCenterViewControllerBase>();
    registerClass<MessageCenterViewController>();
    CallCenter::registerViewControllerClass(ProfileViewController::staticClassInfo());
    CallCenter::registerViewControllerClass(VisitingViewController::staticClassInfo());
    CallCenter::registerViewControllerClass(MessageCenterViewController::staticClassInfo());
}
