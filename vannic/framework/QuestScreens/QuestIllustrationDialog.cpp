#include "vannic/framework/QuestScreens/QuestIllustrationDialog.h"

#include <algorithm>

#include "base/PAL/ViewUtil.h"
#include "base/platform/device/RectOperations.h"
#include "base/platform/foundation/NotificationCenter.h"
#include "base/platform/ui/UIFont.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/Animation/AnimUtils.h"
#include "vannic/framework/Animation/AnimUtilsBase.h"
#include "vannic/framework/Animation/Animator.h"
#include "vannic/framework/Board/BoardServices.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/QuestScreens/QuestPart.h"
#include "vannic/framework/QuestScreens/QuestScreenSupport.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/TutorialHelper.h"
#include "vannic/framework/Shell/UserInfoBase.h"

BEGIN_METHODS(QuestIllustrationDialogView)
METHOD("initWithQuest:", &QuestIllustrationDialogView::initWithQuest)
METHOD("actionClicked:", &QuestIllustrationDialogView::actionClicked)
METHOD("nextClicked:", &QuestIllustrationDialogView::nextClicked)
METHOD("skipButtonClicked:", &QuestIllustrationDialogView::skipButtonClicked)
METHOD("jumpToNextPage:", &QuestIllustrationDialogView::jumpToNextPage)
METHOD("exitView:", &QuestIllustrationDialogView::exitView)
END_METHODS

using quest_screens::screenNamed;

namespace {
constexpr const char* kAvatarPrefix = "[avatar]";
// "[avatar]:" comes before the position.
constexpr size_t kAvatarPositionStart = 9;
Ref<Object> gameScreen() { return screenNamed("GameViewController"); }
}  // namespace

Ref<QuestIllustrationDialogView> QuestIllustrationDialogView::viewWithQuest(const Ref<QuestBase>& quest) {
    Ref<QuestIllustrationDialogView> dialog = make<QuestIllustrationDialogView>();
    dialog->initWithQuest(quest);
    return dialog;
}

Ref<Object> QuestIllustrationDialogView::initWithQuest(const Ref<QuestBase>& quest) {
    init();
    quest_ = quest;
    currentIndex_ = 0;
    bool accepted = false;
    if (Ref<Object> screen = gameScreen())
        cachedCameraPosition_ = FieldTraits<Vertex>::fromValue(performSelector(screen.get(), "getCameraTarget"), accepted);
    nextButtonClicked_ = false;
    if (rightImageView_) rightImageView_->setTransform(AffineTransform::makeScale(-1, 1));
    if (leftView_) origLeftImageFrame_ = leftView_->frame();
    if (rightView_) origRightImageFrame_ = rightView_->frame();
    ViewUtil::setAnchorPoint(Point{0, 1}, leftView_.get());
    ViewUtil::setAnchorPoint(Point{1, 1}, rightView_.get());
    if (pageCount() == 0) {
        // Nothing to read: leave at once rather than show an empty page.
        RunLoop::main().perform([self = Ref<QuestIllustrationDialogView>(this)] { self->exitView(nullptr); });
        return Ref<Object>(this);
    }
    setupWithQuest();
    if (skipButton_ && TutorialHelper::service()->isUserInTutorial()) skipButton_->setHidden(true);
    if (illustrationTextView_) {
        if (const Ref<UIFont>& font = illustrationTextView_->font())
            illustrationTextView_->setFont(UIFont::fontWithName(font->fontName(), font->pointSize()));
        illustrationTextView_->setText("");
        if (nextButtonClicked_) illustrationTextView_->setText(curText_);
    }
    return Ref<Object>(this);
}

int32_t QuestIllustrationDialogView::pageCount() const {
    const Array* pages = quest_ ? quest_->illustrationViews().get() : nullptr;
    return pages ? static_cast<int32_t>(pages->count()) : 0;
}

String QuestIllustrationDialogView::characterImageFile(const String& name) {
    if (!name.hasPrefix(kAvatarPrefix)) return name;
    // The text's own reading saturates where atoi's overflow is undefined.
    const int32_t position = name.size() > kAvatarPositionStart ? name.substring(kAvatarPositionStart).intValue() : 0;
    const UserInfoBase* player = GameContextBase::instance().userInfo().get();
    return ImageUtil::avatarPopUpGuideImageWithAvatar(player ? player->avatar() : String(), position);
}

void QuestIllustrationDialogView::fillPicture(Q7ImageView* imageView, const String& name) {
    if (!imageView) return;
    if (name.isEmpty()) {
        imageView->setImage(nullptr);
    } else if (name.hasSuffix(".json")) {
        if (Ref<UIView> animation = AnimUtilsBase::animateKeyFramesGroupFromJson(name)) imageView->addSubview(animation.get());
    } else {
        imageView->setImageUrl(ImageUtil::characterImageUrlWithFileName(characterImageFile(name)));
    }
}

void QuestIllustrationDialogView::setupWithQuest() {
    if (currentIndex_ >= pageCount()) return;
    const Ref<Dictionary> page = quest_->illustrationViews()->objectAtIndex(static_cast<size_t>(currentIndex_)).as<Dictionary>();
    const Ref<Dictionary> p_ = page ? page : Dictionary::mutableDictionary();
    const Dictionary& p = *p_;
    if (const int item = p.intForKey("highlightItem"))
        performSelector(gameScreen().get(), "moveCameraToItem:", {Value(item)});
    else if (const int expansion = p.intForKey("highlightExpansion"))
        performSelector(gameScreen().get(), "moveCameraToExpansion:", {Value(expansion)});
    curText_ = p.stringForKey("text");
    if (nextButtonClicked_) {
        if (illustrationTextView_) illustrationTextView_->setText(curText_);
    } else {
        stopTyping();
        animTextViewText_ = AnimUtils::animateTextView(illustrationTextView_.get(), curText_);
    }
    for (Q7ImageView* view : {leftImageView_.get(), rightImageView_.get(), backgroundImageView_.get()})
        if (view)
            for (const Ref<UIView>& child : std::vector<Ref<UIView>>(view->subviews())) child->removeFromSuperview();
    fillPicture(leftImageView_.get(), p.stringForKey("leftImage"));
    fillPicture(rightImageView_.get(), p.stringForKey("rightImage"));
    const bool left = p.boolForKey("leftImageHighLighted");
    const bool right = p.boolForKey("rightImageHighLighted");
    left ? highlight(leftView_.get(), origLeftImageFrame_) : dim(leftView_.get(), origLeftImageFrame_);
    right ? highlight(rightView_.get(), origRightImageFrame_) : dim(rightView_.get(), origRightImageFrame_);
    if (leftArrowImageView_) leftArrowImageView_->setHidden(!left);
    if (rightArrowImageView_) rightArrowImageView_->setHidden(!right);
    const String background = p.stringForKey("backgroundImage");
    if (backgroundImageView_ && background.hasSuffix(".json"))
        fillPicture(backgroundImageView_.get(), background);
    else if (backgroundImageView_)
        background.isEmpty() ? backgroundImageView_->setImage(nullptr)
                             : backgroundImageView_->setImageUrl(ImageUtil::characterImageUrlWithFileName(background));
}

void QuestIllustrationDialogView::highlight(UIView* view, const Rect&) {
    if (view) Animator::animator()->durate(0.5).scale(1.0).fade(1.0).applyTo(view);
}

void QuestIllustrationDialogView::dim(UIView* view, const Rect&) {
    if (view) Animator::animator()->durate(0.5).scale(0.8).fade(0.7).applyTo(view);
}

void QuestIllustrationDialogView::stopTyping() {
    if (animTextViewText_) animTextViewText_->stopAnimation();
    animTextViewText_ = nullptr;
}

void QuestIllustrationDialogView::actionClicked(Object* sender) {
    nextButtonClicked_ = false;
    if (!illustrationTextView_ || illustrationTextView_->text() == curText_) {
        jumpToNextPage(sender);
        return;
    }
    if (animTextViewText_) animTextViewText_->stopAnimation();
    illustrationTextView_->setText(curText_);
}

void QuestIllustrationDialogView::nextClicked(Object* sender) {
    const bool typing = animTextViewText_ && animTextViewText_->isAnimating();
    if (animTextViewText_) animTextViewText_->stopAnimation();
    nextButtonClicked_ = true;
    if (typing)
        setupWithQuest();
    else
        jumpToNextPage(sender);
    animTextViewText_ = nullptr;
}

void QuestIllustrationDialogView::skipButtonClicked(Object* sender) { exitView(sender); }

void QuestIllustrationDialogView::jumpToNextPage(Object* sender) {
    ++currentIndex_;
    if (currentIndex_ >= pageCount())
        exitView(sender);
    else
        setupWithQuest();
}

void QuestIllustrationDialogView::exitView(Object* sender) {
    if (alreadyDismissed()) return;
    const Dictionary* intro = quest_ ? quest_->introView().get() : nullptr;
    if (intro && intro->boolForKey("backToOrigin"))
        performSelector(gameScreen().get(), "moveCameraToPosition:", {FieldTraits<Vertex>::toValue(cachedCameraPosition_)});
    Ref<QuestBase> partQuest;
    if (quest_) {
        const int32_t type = quest_->customType();
        if (type == 5) {
            const Array* children = quest_->childIds().get();
            const int64_t first = children && children->count() > 0 ? children->objectAtIndex(0).longLongValue() : 0;
            if (first != 0) partQuest = QuestBase::loadById(first);
        } else if (type != 6 && type != 12) {
            partQuest = quest_;
        }
    }
    if (partQuest) {
        if (auto* part = dynamic_cast<QuestPartViewController*>(screenNamed("QuestPartViewController").get())) part->setQuest(partQuest);
        quest_screens::jumpToPage("QuestPartViewController", 1);
    }
    stopTyping();
    accepted(sender);
    NotificationCenter::defaultCenter().post(kExitNotification);
}

void QuestIllustrationDialogView::displayWithUnderView(UIView* underView) {
    XibDialogView::displayWithUnderView(underView ? underView : this->underView());
    if (UIView* parent = superview()) {
        Rect frame = this->frame();
        frame.origin.y = parent->frame().size.height - frame.size.height;
        setFrame(frame);
    }
    BoardServices::instance().setSelectedCell(Ref<CellBase>());
}

UIView* QuestIllustrationDialogView::underView() const {
    Ref<Object> screen = CallCenter::currentInstanceOfViewController("GameViewController");
    return screen ? performSelector(screen.get(), "questIllustrationDialogUnderView").ptr<UIView>() : nullptr;
}

UIView* QuestIllustrationDialogView::hitTest(const Point& point, UIEvent* event) {
    if (actionButton_ && !actionButton_->isHidden() && !rectContainsPoint(Rect{{0, 0}, frame().size}, point) &&
        rectContainsPoint(actionButton_->frame(), point))
        return actionButton_.get();
    return XibDialogView::hitTest(point, event);
}
