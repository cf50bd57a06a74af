#include "vannic/framework/Market/ShopViewControllerBase.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/ui/CALayer.h"
#include "base/platform/ui/UIImage.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Market/ShopItemViews.h"
#include "vannic/framework/Market/StorePages.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/TutorialHelper.h"
#include "vannic/framework/ShellScreens/MasterViewControllerBase.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/framework/Store/StoreManager.h"
#include "vannic/framework/UIToolkit/DialogServices.h"
#include "vannic/framework/UIToolkit/Q7Button.h"

BEGIN_METHODS(ShopViewControllerBase)
    METHOD("refresh", &ShopViewControllerBase::refresh)
    METHOD("dismissed", &ShopViewControllerBase::dismissed)
    METHOD("goBack", &ShopViewControllerBase::goBack)
    METHOD("updateCoinsAndGems", &ShopViewControllerBase::updateCoinsAndGems)
    METHOD("goToCashStore", &ShopViewControllerBase::goToCashStore)
    METHOD("goToFPStore", &ShopViewControllerBase::goToFPStore)
    METHOD("categorySelected:", &ShopViewControllerBase::categorySelected)
    METHOD("subcategorySelected:", &ShopViewControllerBase::subcategorySelected)
    METHOD("scrollToItemId:", &ShopViewControllerBase::scrollToItemId)
    METHOD("scrollToItemRewardType:", &ShopViewControllerBase::scrollToItemRewardType)
    METHOD("setCurrentCategory:", &ShopViewControllerBase::setCurrentCategory)
    METHOD("setCurrentSubcategory:", &ShopViewControllerBase::setCurrentSubcategory)
END_METHODS

namespace {

// A slot key is a decimal number; anything else is server damage.
bool isSlotKey(const String& key) {
    const std::string_view text = key.view();
    if (text.empty() || text.size() > 9) return false;
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

constexpr double kSubcategorySlideSeconds = 0.2;

bool inTutorial() { return TutorialHelper::service()->isUserInTutorial(); }

void jump(const String& page, uint32_t animation) {
    if (MasterViewControllerBase* root = MasterViewControllerBase::existingInstance()) root->jumpToPageNamed(page, animation);
}

// A copy of the template: its class, frame, label and insets.
Ref<UIButton> buttonLike(UIButton& sample, int32_t index) {
    const ClassInfo* kind = ClassRegistry::classNamed(sample.className());
    Ref<UIButton> button = kind ? cast<UIButton>(kind->createInstance()) : Ref<UIButton>();
    if (!button) button = make<UIButton>();
    Rect frame = sample.frame();
    frame.origin.y = frame.size.height * index;
    button->setFrame(frame);
    const double scaling = ConfigManager::instance().C_SCALING_FACTOR();
    if (UILabel* sampleLabel = sample.titleLabel()) {
        UILabel* label = button->titleLabel();
        Rect labelFrame = sampleLabel->frame();
        labelFrame.origin.y *= scaling;
        labelFrame.size.width *= scaling;
        labelFrame.size.height *= scaling;
        label->setFrame(labelFrame);
        if (Ref<UIFont> font = sampleLabel->font()) label->setFont(font);
        label->setLineBreakMode(UILabel::LineBreakByTruncatingTail);
        label->setAdjustsFontSizeToFitWidth(true);
    }
    button->setTitleEdgeInsets(sample.titleEdgeInsets());
    button->setTitleColor(sample.titleColorForState(UIControl::StateNormal), UIControl::StateNormal);
    return button;
}

void addToColumn(UIScrollView* column, UIButton* button, int32_t index) {
    if (!column) return;
    column->addSubview(button);
    column->setContentSize(Size{column->bounds().size.width, (index + 1) * button->frame().size.height});
}

void setImages(UIButton* button, const String& normal, const String& selected) {
    auto* pictured = dynamic_cast<Q7Button*>(button);
    if (!pictured) return;
    pictured->setBackgroundImageUrl(ImageUtil::itemCategoryImageUrlWithFileName(normal), UIControl::StateNormal);
    pictured->setBackgroundImageUrl(ImageUtil::itemCategoryImageUrlWithFileName(selected), UIControl::StateSelected);
}
}  // namespace

ShopViewControllerBase::ShopViewControllerBase(const String& nibName) : VannicViewController(nibName, nullptr) {}

ShopViewControllerBase::~ShopViewControllerBase() {
    if (itemTableView_) itemTableView_->setDataSource(nullptr);
}

void ShopViewControllerBase::viewDidLoad() {
    VannicViewController::viewDidLoad();
    if (itemTableView_) {
        itemTableView_->setDataSource(this);
        itemTableView_->setDelegate(this);
    }
    if (sampleCategoryButton_) sampleCategoryButton_->setHidden(true);
    if (sampleSubcategoryButton_) sampleSubcategoryButton_->setHidden(true);
    if (subcategoryScrollViewContainer_) subcategoryOriginX_ = subcategoryScrollViewContainer_->frame().origin.x;
}

void ShopViewControllerBase::refresh() {
    if (itemTableView_) itemTableView_->setScrollEnabled(true);
    reloadCategories();
    updateCategoryButtons();
    updateCoinsAndGems();
    showSaleTag();
}

void ShopViewControllerBase::refreshPageWithParams(const Ref<Dictionary>& params) {
    if (params) {
        currentCategory_ = params->objectForKey("category").intValue();
        currentSubcategory_ = params->objectForKey("subcategory").intValue();
    }
    VannicViewController::refreshPageWithParams(params);
}

void ShopViewControllerBase::dismissed() {
    currentItem_ = 0;
    if (onClosePageName().isEmpty()) setOnClosePageName(String("GameViewController"));
    jump(onClosePageName(), static_cast<uint32_t>(onCloseAnimation()));
}

void ShopViewControllerBase::goBack() { jump(onBackPageName(), static_cast<uint32_t>(onBackAnimation())); }

void ShopViewControllerBase::showSaleTag() {
    if (gemSaleOverlayContainer_) gemSaleOverlayContainer_->setHidden(!StoreManager::instance().hasProductsOnSale());
}

void ShopViewControllerBase::goToCashStore() { StorePages::openCoins(String("ShopViewController")); }

void ShopViewControllerBase::goToFPStore() {
    const bool fromShop = dynamic_cast<ShopViewControllerBase*>(CallCenter::getInstanceOfViewController("ShopViewController").get()) == this;
    StorePages::openPremium(fromShop ? String("ShopViewController") : String());
}

// ---- tabs ----

void ShopViewControllerBase::reloadCategories() {
    for (const Ref<UIButton>& button : categoryButtons_) button->removeFromSuperview();
    categoryButtons_.clear();
    const Ref<Dictionary>& slots = GameContextBase::instance().categorySlots();
    std::vector<std::pair<int64_t, Ref<CategorySlot>>> ordered;
    if (slots) {
        for (const Dictionary::Entry& entry : *slots) {
            Ref<CategorySlot> slot = entry.value.as<CategorySlot>();
            if (!slot || !entry.key.isString() || !isSlotKey(entry.key.string())) {
                LOG_DIAG("shop: category slot %@ skipped", entry.key.description());
                continue;
            }
            ordered.emplace_back(entry.key.string().longLongValue(), slot);
        }
    }
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    int32_t index = 0;
    for (const auto& [key, slot] : ordered) {
        if (index == 0 && currentCategory_ == 0) currentCategory_ = slot->id();
        if (Ref<UIButton> button = buttonAtIndexWithCategorySlot(index, *slot)) {
            addToColumn(categoryScrollView_.get(), button.get(), index);
            categoryButtons_.push_back(button);
        }
        ++index;
    }
    reloadSubcategories();
}

Ref<UIButton> ShopViewControllerBase::buttonAtIndexWithCategorySlot(int32_t index, const CategorySlot& slot) {
    if (!sampleCategoryButton_) return {};
    Ref<UIButton> button = buttonLike(*sampleCategoryButton_, index);
    const GameContextBase& context = GameContextBase::instance();
    if (Ref<Dictionary> titles = context.appConstantForKey("categoryTypeMap").as<Dictionary>(); titles && titles->count() > 0) {
        button->setTitle(titles->objectForKey(format("%d", slot.id())).stringValue(), UIControl::StateNormal);
        button->titleLabel()->setHidden(false);
    }
    String normal = slot.iconImagePath().stringByReplacingOccurrencesOfString("category", "shop_category");
    String selected = normal.stringByReplacingOccurrencesOfString(".png", "_selected.png");
    if (Ref<Array> alternate = context.appConstantForKey("shopCategoryAlternateViews").as<Array>())
        for (const Value& listed : *alternate)
            if (listed.intValue() == slot.id()) {
                normal = DialogServices::instance().stringWithBoardPrefix(normal);
                selected = DialogServices::instance().stringWithBoardPrefix(selected);
            }
    setImages(button.get(), normal, selected);
    button->addTarget(this, String("categorySelected:"), UIControl::TouchUpInside);
    button->setTag(slot.id());
    button->setEnabled(TutorialHelper::service()->categoryAllowed(slot.id()));
    return button;
}

Ref<UIButton> ShopViewControllerBase::buttonAtIndexWithSubcategory(int32_t index, const Dictionary& subcategory) {
    if (!sampleSubcategoryButton_) return {};
    Ref<UIButton> button = buttonLike(*sampleSubcategoryButton_, index);
    const int32_t id = subcategory.objectForKey("id").intValue();
    button->setTag(id);
    button->addTarget(this, String("subcategorySelected:"), UIControl::TouchUpInside);
    if (id != 0) {
        setImages(button.get(), subcategory.objectForKey("imagePath").stringValue().stringByReplacingOccurrencesOfString("category", "shop"),
                  subcategory.objectForKey("imagePathSelected").stringValue().stringByReplacingOccurrencesOfString("category", "shop"));
    } else {
        button->setTitle(sampleSubcategoryButton_->titleForState(UIControl::StateNormal), UIControl::StateNormal);
        button->titleLabel()->setHidden(false);
        setImages(button.get(), String("shop1-0_button.png"), String("shop1-0_button_selected.png"));
    }
    return button;
}

Ref<CategorySlot> ShopViewControllerBase::currentCategorySlot() const { return CategorySlot::loadById(currentCategory_); }

std::vector<String> ShopViewControllerBase::getSubcategoryKeys(const CategorySlot& slot) const {
    std::set<std::pair<int64_t, String>> keys;
    const Ref<Dictionary>& items = GameContextBase::instance().items();
    const Mutable<Dictionary>& subcategories = slot.subcategories();
    if (!items || !subcategories) return {};
    for (const Dictionary::Entry& entry : *items) {
        const ItemBase* item = entry.value.ptr<ItemBase>();
        if (!item || !item->isCurrentBoard() || item->category() != slot.id() || !isItemVisible(*item)) continue;
        for (const Dictionary::Entry& sub : *subcategories) {
            Ref<Dictionary> record = sub.value.as<Dictionary>();
            if (!record || !record->containsKey("id") || !sub.key.isString()) {
                LOG_DIAG("shop: subcategory %@ of category %d has no id; skipped", sub.key.description(), slot.id());
                continue;
            }
            if (record->objectForKey("id").intValue() != item->subcategory()) continue;
            keys.emplace(sub.key.string().longLongValue(), sub.key.string());
            break;
        }
    }
    std::vector<String> ordered;
    for (const auto& [value, key] : keys) ordered.push_back(key);
    return ordered;
}

void ShopViewControllerBase::reloadSubcategories() {
    for (const Ref<UIButton>& button : subcategoryButtons_) button->removeFromSuperview();
    subcategoryButtons_.clear();
    if (shouldShowSubcategories()) {
        if (Ref<UIButton> all = buttonAtIndexWithSubcategory(0, *Dictionary::with({{"id", 0}}))) {
            addToColumn(subcategoryScrollView_.get(), all.get(), 0);
            subcategoryButtons_.push_back(all);
        }
        if (Ref<CategorySlot> slot = currentCategorySlot()) {
            int32_t index = 1;
            for (const String& key : getSubcategoryKeys(*slot)) {
                Ref<Dictionary> record = slot->subcategories()->objectForKey(key).as<Dictionary>();
                if (!record) continue;
                if (Ref<UIButton> button = buttonAtIndexWithSubcategory(index, *record)) {
                    addToColumn(subcategoryScrollView_.get(), button.get(), index);
                    subcategoryButtons_.push_back(button);
                    ++index;
                }
            }
        }
        slideSubcategories(true);
    } else {
        currentSubcategory_ = 0;
        slideSubcategories(false);
    }
    reloadItemViewsForCategory();
}

void ShopViewControllerBase::slideSubcategories(bool shown) {
    Ref<UIView> container = subcategoryScrollViewContainer_;
    if (!container) return;
    // A slide still running gives way to the new one, from where the column stands.
    container->layer()->removeAllAnimations();
    Rect frame = container->frame();
    frame.origin.x = shown ? subcategoryOriginX_ : subcategoryOriginX_ - frame.size.width;
    if (shown) container->setHidden(false);
    UIView::animateWithDuration(
        kSubcategorySlideSeconds, 0, UIView::AnimationOptionCurveEaseIn, [container, frame] { container->setFrame(frame); },
        [container, shown](bool finished) {
            if (finished && !shown) container->setHidden(true);
        });
}

void ShopViewControllerBase::categorySelected(Object* sender) {
    const auto* button = dynamic_cast<const UIView*>(sender);
    if (!button) return;
    currentCategory_ = static_cast<int32_t>(button->tag());
    currentSubcategory_ = 0;
    reloadSubcategories();
    updateCategoryButtons();
    TutorialHelper::service()->marketCategorySelected(currentCategory_);
}

void ShopViewControllerBase::subcategorySelected(Object* sender) {
    const auto* button = dynamic_cast<const UIView*>(sender);
    if (!button) return;
    currentSubcategory_ = static_cast<int32_t>(button->tag());
    reloadItemViewsForCategory();
    updateSubcategoryButtons();
}

void ShopViewControllerBase::updateCategoryButtons() {
    for (const Ref<UIButton>& button : categoryButtons_) {
        const bool current = button->tag() == currentCategory_;
        button->setSelected(current);
        button->setUserInteractionEnabled(!current);
    }
    updateSubcategoryButtons();
}

void ShopViewControllerBase::updateSubcategoryButtons() {
    for (const Ref<UIButton>& button : subcategoryButtons_) {
        const bool current = button->tag() == currentSubcategory_;
        button->setSelected(current);
        button->setUserInteractionEnabled(!current);
    }
}

void ShopViewControllerBase::updateCoinsAndGems() {
    const UserInfoBase* player = GameContextBase::instance().userInfo().get();
    if (!player) return;
    if (coinsButton_) coinsButton_->setTitle(StringFormats::stringWithAmount(player->cash()), UIControl::StateNormal);
    if (gemsButton_) gemsButton_->setTitle(StringFormats::stringWithAmount(player->favorAmount()), UIControl::StateNormal);
}

void ShopViewControllerBase::reloadItemTable() {
    resetUsedCells();
    if (!itemTableView_) return;
    itemTableView_->setContentOffset(Point{0, 0}, false);
    itemTableView_->reloadData();
}

Ref<XibView> ShopViewControllerBase::itemViewForClassName(const String& className) {
    std::vector<Ref<XibView>>& idle = idleCards_[className];
    Ref<XibView> card;
    if (!idle.empty()) {
        card = idle.back();
        idle.pop_back();
    } else if (const ClassInfo* info = ClassRegistry::classNamed(className.view())) {
        card = cast<XibView>(info->createInstance());
        if (card) card->init();
    }
    if (card) usedCards_[className].push_back(card);
    return card;
}

bool ShopViewControllerBase::isItemViewInViewport(const XibView& card) const {
    if (!itemTableView_) return true;
    const UITableView& table = *itemTableView_;
    const Rect shown = table.bounds();
    const auto* placed = dynamic_cast<const ShopItemView*>(&card);
    const int64_t row = placed ? placed->row() : ShopItemView::kNoRow;
    bool anyVisible = false;
    for (long section = 0; section < table.numberOfSections(); ++section)
        for (long r = 0, rows = table.numberOfRowsInSection(section); r < rows; ++r) {
            const Rect rect = table.rectForRowAtIndexPath(IndexPath{section, r});
            if (rect.origin.y >= shown.origin.y + shown.size.height || rect.origin.y + rect.size.height <= shown.origin.y) continue;
            anyVisible = true;
            // One row of slack either side: a card about to scroll in keeps its place.
            if (row != ShopItemView::kNoRow && row - 1 <= r && r <= row + 1) return true;
        }
    return !anyVisible;
}

void ShopViewControllerBase::unuseNonVisibleCellsForClassName(const String& className) {
    std::vector<Ref<XibView>>& used = usedCards_[className];
    std::vector<Ref<XibView>>& idle = idleCards_[className];
    for (auto it = used.begin(); it != used.end();) {
        if (!isItemViewInViewport(**it)) {
            idle.push_back(*it);
            it = used.erase(it);
        } else {
            ++it;
        }
    }
}

void ShopViewControllerBase::resetUsedCells() {
    for (auto& [className, used] : usedCards_) {
        std::vector<Ref<XibView>>& idle = idleCards_[className];
        for (const Ref<XibView>& card : used) {
            card->removeFromSuperview();
            idle.push_back(card);
        }
        used.clear();
    }
}

Size ShopViewControllerBase::cardSizeForClassName(const String& className) {
    auto found = cardSizes_.find(className);
    if (found != cardSizes_.end()) return found->second;
    Size size{};
    if (const ClassInfo* info = ClassRegistry::classNamed(className.view()))
        if (Ref<XibView> sample = cast<XibView>(info->createInstance())) {
            sample->init();
            size = sample->frame().size;
            idleCards_[className].push_back(sample);
        }
    cardSizes_[className] = size;
    return size;
}

ShopGrid ShopViewControllerBase::grid() {
    const double width = itemTableView_ ? itemTableView_->bounds().size.width : 0;
    return ShopGrid::forTable(width, cardSizeForClassName(defaultCardClassName()).width, static_cast<int64_t>(currentItems_.size()));
}

long ShopViewControllerBase::tableViewNumberOfRowsInSection(UITableView&, long) { return static_cast<long>(grid().rows); }

double ShopViewControllerBase::tableViewHeightForRowAtIndexPath(UITableView&, const IndexPath&) {
    return cardSizeForClassName(defaultCardClassName()).height;
}

ShopItemGrid ShopViewControllerBase::itemGrid() {
    const Size card = cardSizeForClassName(defaultCardClassName());
    return ShopItemGrid::forTable(itemTableView_ ? itemTableView_->bounds().size.width : 0, card.width, card.height);
}

void ShopViewControllerBase::scrollToOffset(int64_t index) {
    const ShopItemGrid layout = itemGrid();
    const ShopItemGrid::Place place = layout.placeOfIndex(index, shouldShowBannerView());
    if (tutorialArrow_) tutorialArrow_->removeFromSuperview();
    if (tutorialOverlay_) tutorialOverlay_->removeFromSuperview();
    if (!itemTableView_) return;
    itemTableView_->layoutIfNeeded();
    if (place.section < itemTableView_->numberOfSections() && place.row < itemTableView_->numberOfRowsInSection(place.section)) {
        const Rect row = itemTableView_->rectForRowAtIndexPath(IndexPath{place.section, place.row});
        const double visible = itemTableView_->bounds().size.height;
        const double highest = std::max(0.0, itemTableView_->contentSize().height - visible);
        const double y = std::clamp(row.origin.y + row.size.height / 2 - visible / 2, 0.0, highest);
        itemTableView_->setContentOffset(Point{0, y}, false);
    }
    if (!inTutorial() || layout.itemsPerRow < 1) return;
    // The tutorial dims the page but for the item, points at it, and the table holds still
    // until the next refresh.
    const int64_t column = (index - (shouldShowBannerView() ? 1 : 0)) % layout.itemsPerRow;
    const Rect row = itemTableView_->rectForRowAtIndexPath(IndexPath{place.section, place.row});
    if (UIView* page = view()) {
        const Rect inPage = itemTableView_->superview() ? itemTableView_->convertRectToView(row, itemTableView_->superview()) : row;
        const Rect inner{Point{inPage.origin.x + static_cast<double>(column * layout.itemWidth) + layout.margin / 2, inPage.origin.y - layout.margin / 2},
                         Size{static_cast<double>(layout.itemWidth), static_cast<double>(layout.itemHeight)}};
        const Rect outer = page->frame();
        if (!tutorialOverlay_) {
            tutorialOverlay_ = make<TutorialOverlayView>(outer, inner);
        } else {
            tutorialOverlay_->setFrame(outer);
            tutorialOverlay_->setupWithOuterFrame(outer, inner);
        }
        page->addSubview(tutorialOverlay_.get());
        if (tutorialArrow_) {
            const Point anchor = itemTableView_->convertPointToView(
                Point{static_cast<double>(layout.itemWidth * (column + 1)), row.origin.y + row.size.height / 5}, page);
            Rect frame = tutorialArrow_->frame();
            frame.origin = anchor;
            // Past the page's right edge the arrow turns and points from the card's left.
            if (anchor.x + frame.size.width > page->bounds().size.width) {
                if (Ref<UIImage> rightward = UIImage::imageNamed("tutorialVisitorHomeArrow.png")) tutorialArrow_->setImage(rightward);
                frame.origin.x -= static_cast<double>(layout.itemWidth);
            } else if (Ref<UIImage> leftward = UIImage::imageNamed("tutorialVisitorHomeArrowLeft.png")) {
                tutorialArrow_->setImage(leftward);
            }
            tutorialArrow_->setFrame(frame);
            tutorialArrow_->setHidden(false);
            page->addSubview(tutorialArrow_.get());
            TutorialHelper::service()->flashArrow(tutorialArrow_, 11);
        }
    }
    itemTableView_->setScrollEnabled(false);
}

void ShopViewControllerBase::scrollToItemId(int32_t itemId) {
    currentItem_ = itemId;
    for (size_t i = 0; i < currentItems_.size(); ++i)
        if (const ItemBase* item = currentItems_[i].ptr<ItemBase>(); item && item->id() == itemId) {
            scrollToOffset(static_cast<int64_t>(i));
            return;
        }
}

void ShopViewControllerBase::scrollToItemRewardType(int32_t rewardType) {
    for (size_t i = 0; i < currentItems_.size(); ++i)
        if (const ItemBase* item = currentItems_[i].ptr<ItemBase>(); item && item->rewardType() == rewardType) {
            scrollToOffset(static_cast<int64_t>(i));
            return;
        }
}
