#include "vannic/framework/Market/CategoryViewController.h"

#include <cmath>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/ScreenMetrics.h"
#include "base/PAL/ViewUtil.h"
#include "base/platform/foundation/Format.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Board/Expansion.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Items/ItemsSupport.h"
#include "vannic/framework/Market/CategorySlot.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/TutorialHelper.h"
#include "vannic/framework/ShellScreens/PageSupport.h"
#include "vannic/framework/UIToolkit/ViewArrangement.h"

BEGIN_METHODS(CategoryViewController)
METHOD("refresh", &CategoryViewController::refresh)
METHOD("categoryButtonPressed:", &CategoryViewController::categoryButtonPressed)
METHOD("offerButtonPressed", &CategoryViewController::offerButtonPressed)
METHOD("backPressed", &CategoryViewController::backPressed)
METHOD("dismissed", &CategoryViewController::dismissed)
METHOD("playTapSound", &CategoryViewController::playTapSound)
METHOD("setHint:", &CategoryViewController::setHint)
END_METHODS

namespace {
void hideCategoryView(UIView* view, bool hidden) {
    if (view) view->setHidden(hidden);
}

Ref<Object> marketCategoryOffer() {
    const Ref<Dictionary>& offers = GameContextBase::instance().offerItems();
    return offers ? offers->objectForKey("marketCategoryOffer").as<Object>() : Ref<Object>();
}
}  // namespace

CategoryViewController::CategoryViewController() : VannicViewController("CategoryViewController", nullptr) {}

namespace {
// The widest phone a file is laid out for.
constexpr double kTallPhoneWidth = 568;
}  // namespace

CategoryViewController::Layout CategoryViewController::layoutFor(size_t slotCount, bool hasOffer, bool fourColumns) {
    Layout layout;
    const size_t twoRowLimit = fourColumns ? 8 : 6;
    layout.rows = slotCount > twoRowLimit ? 3 : 2;
    layout.columns = static_cast<int32_t>((slotCount + layout.rows - 1) / layout.rows) + (hasOffer ? 1 : 0);
    layout.firstColumnX = hasOffer ? 168 : 23;
    layout.contentWidth = layout.columns * kColumnWidth + 15;
    return layout;
}

CategoryViewController::Layout CategoryViewController::centredIn(Layout layout, double width) {
    const double shift = std::trunc((width - layout.columns * kColumnWidth) / 2) - layout.offerX;
    if (shift <= 0) return layout;
    layout.offerX += shift;
    layout.firstColumnX += shift;
    return layout;
}

Point CategoryViewController::originForSlot(const Layout& layout, int32_t k) {
    if (layout.rows == 3) {
        static constexpr double kRowY[] = {262, 6, 134};
        return {layout.firstColumnX + (k - 1) / 3 * kColumnWidth, kRowY[k % 3]};
    }
    return {layout.firstColumnX + (k - 1) / 2 * kColumnWidth, k % 2 == 1 ? 6.0 : 134.0};
}

void CategoryViewController::viewDidLoad() {
    VannicViewController::viewDidLoad();
    if (scrollView_) scrollView_->setDelegate(this);
}

void CategoryViewController::refresh() {
    view();
    refreshCategories();
    Ref<TutorialHelper> tutorial = TutorialHelper::service();
    const bool animal = hint_ == "animal", attraction = hint_ == "attraction";
    hideCategoryView(hintArrowImageView1_.get(), !animal);
    hideCategoryView(hintArrowImageView2_.get(), !attraction);
    if (animal) tutorial->flashArrow(Ref<Object>(hintArrowImageView1_), 10.5f);
    if (attraction) tutorial->flashArrow(Ref<Object>(hintArrowImageView2_), 10.5f);
}

Ref<Q7Button> CategoryViewController::makeCategoryButton(const CategorySlot& slot) {
    Ref<Q7Button> button;
    if (sampleCategoryButtonForStyle_) {
        button = cast<Q7Button>(sampleCategoryButtonForStyle_->classInfo().createInstance());
        if (button) {
            button->setup();
            UILabel* sampleLabel = sampleCategoryButtonForStyle_->titleLabel();
            UILabel* label = button->titleLabel();
            if (sampleLabel && label) {
                ViewArrangement::copyLabelProperties(*label, *sampleLabel);
                const float scale = ConfigManager::instance().C_SCALING_FACTOR();
                Rect frame = sampleLabel->frame();
                frame.origin.y *= scale;
                frame.size.width *= scale;
                frame.size.height *= scale;
                label->setFrame(frame);
                label->setFont(sampleLabel->font());
            }
            button->setTitleEdgeInsets(sampleCategoryButtonForStyle_->titleEdgeInsets());
        }
    }
    if (!button) button = Q7Button::buttonWithFrame(Rect{});
    return button;
}

void CategoryViewController::addUnlockBadge(const Q7Button& button, int32_t count) {
    const Point base = sampleCategoryButtonForStyle_->frame().origin;
    const Point at = button.frame().origin;
    Ref<UIImageView> image = make<UIImageView>();
    Rect imageFrame = unlockItemCountImageView_->frame();
    image->setImage(unlockItemCountImageView_->image());
    image->setFrame({at.x + imageFrame.origin.x - base.x, at.y + imageFrame.origin.y - base.y, imageFrame.size.width, imageFrame.size.height});
    scrollView_->addSubview(image.get());
    Ref<UILabel> label = cast<UILabel>(unlockItemCountLabel_->classInfo().createInstance());
    if (!label) return;
    const Rect labelFrame = unlockItemCountLabel_->frame();
    label->setFrame({at.x + labelFrame.origin.x - base.x, at.y + labelFrame.origin.y - base.y, labelFrame.size.width, labelFrame.size.height});
    label->setText(format("%d", count));
    label->setTextColor(unlockItemCountLabel_->textColor());
    label->setTextAlignment(unlockItemCountLabel_->textAlignment());
    label->setFont(unlockItemCountLabel_->font());
    label->setBackgroundColor(unlockItemCountLabel_->backgroundColor());
    scrollView_->addSubview(label.get());
}

void CategoryViewController::refreshCategories() {
    categoryButtons_.clear();
    offerButton_ = nullptr;
    if (!scrollView_) return;
    ConfigManager& config = ConfigManager::instance();
    const bool tabSwitch = config.C_MARKET_TAB_SWITCH();
    const Ref<Dictionary>& slotTable = GameContextBase::instance().categorySlots();
    const std::vector<Ref<CategorySlot>> slots = CategorySlot::slotsInKeyOrder(slotTable.get());
    Ref<Object> offer = marketCategoryOffer();
    Layout layout = layoutFor(slotTable ? slotTable->count() : 0, static_cast<bool>(offer), config.C_4_COLUMN_MARKET_CATEGORIES());
    // A phone wider than the tall phone's file shows the grid in its middle, not against the left.
    if (!ViewUtil::isTablet() && ScreenMetrics::width() > kTallPhoneWidth) layout = centredIn(layout, ScreenMetrics::width());
    for (const Ref<UIView>& view : std::vector<Ref<UIView>>(scrollView_->subviews())) view->removeFromSuperview();
    if (offer) {
        Ref<Q7Button> button = Q7Button::buttonWithFrame(Rect{});
        const String url = valueForKey(*offer, "imageUrl").string();
        if (tabSwitch) button->setBackgroundImageUrl(url, UIButton::StateNormal);
        else button->setImageUrl(url, UIButton::StateNormal);
        ViewArrangement::setScaledFrame(*button, {layout.offerX, 6, kColumnWidth, 254});
        button->addTarget(this, "offerButtonPressed", UIControl::TouchUpInside);
        button->addTarget(this, "playTapSound", UIControl::TouchDown);
        scrollView_->addSubview(button.get());
        offerButton_ = button;
    }
    Ref<TutorialHelper> tutorial = TutorialHelper::service();
    Ref<Dictionary> titles = items_detail::appConstant("categoryTypeMap").as<Dictionary>();
    Ref<BoardBase> board = BoardBase::currentBoard();
    int32_t k = 0;
    for (const Ref<CategorySlot>& slot : slots) {
        ++k;
        Ref<Q7Button> button = makeCategoryButton(*slot);
        button->setTag(slot->id());
        button->setEnabled(tutorial->categoryAllowed(slot->id()));
        const String icon = ImageUtil::itemCategoryImageUrlWithFileName(slot->iconImagePath());
        if (tabSwitch) button->setBackgroundImageUrl(icon, UIButton::StateNormal);
        else button->setImageUrl(icon, UIButton::StateNormal);
        const Point origin = originForSlot(layout, k);
        ViewArrangement::setScaledFrame(*button, {origin.x, origin.y, kColumnWidth, 124});
        if (config.C_USE_BLOCK_EXPANSION() && ItemBase::isExpansionItem(slot->id())) {
            Ref<Expansion> next = board ? board->nextExpansion() : Ref<Expansion>();
            const bool open = board && (board->incompleteUserExpansion() || next);
            button->setHidden(!open);
            if (open && next && items_detail::playerLevel() < next->minLevel()) button->setAlpha(0.5);
        }
        button->addTarget(this, "categoryButtonPressed:", UIControl::TouchUpInside);
        button->addTarget(this, "playTapSound", UIControl::TouchDown);
        if (sampleCategoryButtonForStyle_ && titles && titles->count() > 0 && button->titleLabel()) {
            button->titleLabel()->setText(titles->stringForKey(format("%ld", static_cast<long>(slot->id()))));
            button->titleLabel()->setHidden(false);
        }
        scrollView_->addSubview(button.get());
        const int32_t unlockable = BoardManagerBase::instance().getUnlockItemCount(slot->id());
        if (unlockable != 0 && sampleCategoryButtonForStyle_ && unlockItemCountLabel_ && unlockItemCountImageView_ && !tutorial->isUserInTutorial())
            addUnlockBadge(*button, unlockable);
        categoryButtons_.push_back(button);
    }
    scrollView_->setContentSize({layout.contentWidth, scrollView_->frame().size.height});
    for (UIView* view : {tutorialOverlayView_.get(), tutorialResidenceOverlay_.get(), tutorialBusinessOverlay_.get()}) hideCategoryView(view, true);
    if (tutorial->isMarketInSingleItemMode()) {
        if (UIView* holder = scrollView_->superview()) {
            for (UIView* view : {tutorialView_.get(), static_cast<UIView*>(tutorialArrow_.get())})
                if (view) {
                    Ref<UIView> kept(view);
                    view->removeFromSuperview();
                    holder->addSubview(view);
                }
        }
        if (ViewUtil::isTablet() && tutorialOverlayImage_) tutorialOverlayImage_->setFrame({-152, -144, 1024, 768});
        hideCategoryView(tutorialOverlayView_.get(), false);
        if (tutorialArrow_) tutorialArrow_->setTransform(AffineTransform::makeRotation(M_PI / 2));
        hideCategoryView(tutorialArrow_.get(), false);
        hideCategoryView(tutorialView_.get(), false);
        tutorial->flashArrow(Ref<Object>(tutorialArrow_), 11.0f);
        scrollView_->setScrollEnabled(false);
        tutorial->flashArrow(Ref<Object>(tutorialArrow_), 10.5f);
    } else {
        hideCategoryView(tutorialArrow_.get(), true);
        hideCategoryView(tutorialView_.get(), true);
        scrollView_->setScrollEnabled(true);
    }
}

void CategoryViewController::categoryButtonPressed(Object* sender) {
    auto* button = dynamic_cast<UIView*>(sender);
    if (!button) return;
    Ref<TutorialHelper> tutorial = TutorialHelper::service();
    if (tutorial->isUserInTutorial()) {
        tutorial->marketOpenedFromPlow();
        hideCategoryView(tutorialView_.get(), true);
        hideCategoryView(tutorialArrow_.get(), true);
    }
    tutorial->marketCategorySelected(static_cast<int32_t>(button->tag()));
    if (button->tag() == kExpansionCategory) {
        PageSupport::switchTo("GameViewController", 4);
        if (Ref<BoardBase> board = BoardBase::currentBoard()) board->completeOrExpandOnBoardExpansions();
        return;
    }
    Ref<Object> market = CallCenter::getInstanceOfViewController("MarketViewController");
    performSelector(market.get(), "setCurrentCategory:", {Value(static_cast<long long>(button->tag()))});
    performSelector(market.get(), "setCurrentSubcategory:", {Value(0)});
    PageSupport::switchTo("MarketViewController", 5);
}

void CategoryViewController::offerButtonPressed() {
    if (Ref<Object> offer = marketCategoryOffer()) performSelector(offer.get(), "getOffer");
}

void CategoryViewController::dismissed() {
    Ref<TutorialHelper> tutorial = TutorialHelper::service();
    if (tutorial->isMarketInSingleItemMode()) return;
    for (UIView* view : {static_cast<UIView*>(tutorialArrow_.get()), tutorialView_.get(), tutorialOverlayView_.get()}) hideCategoryView(view, true);
    if (tutorial->isUserInTutorial()) tutorial->marketClosedNoSelection();
    PageSupport::switchTo("GameViewController", 4);
    if (!GameContextBase::instance().isCurrentBoardHome()) return;
    Ref<Object> game = CallCenter::getInstanceOfViewController("GameViewController");
    performSelector(game.get(), "setMode:", {Value(0)});
    performSelector(game.get(), "setDisplayState:", {Value(0)});
}

void CategoryViewController::playTapSound() { PageSupport::playTapSound(); }

void CategoryViewController::scrollViewDidScroll(UIScrollView&) { hideCategoryView(nextPageImageView_.get(), true); }
