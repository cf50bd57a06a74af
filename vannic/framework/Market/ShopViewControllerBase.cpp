#include "vannic/framework/Market/ShopViewControllerBase.h"

#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Bundle.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/ShellScreens/MasterViewControllerBase.h"
#include "vannic/framework/Shell/UserInfoBase.h"

BEGIN_METHODS(ShopViewControllerBase)
    METHOD("refresh", &ShopViewControllerBase::refresh)
    METHOD("dismissed", &ShopViewControllerBase::dismissed)
    METHOD("updateCoinsAndGems", &ShopViewControllerBase::updateCoinsAndGems)
END_METHODS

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
}

void ShopViewControllerBase::refresh() {
    reloadCategories();
    updateCategoryButtons();
    updateCoinsAndGems();
}

void ShopViewControllerBase::dismissed() {
    MasterViewControllerBase* root = MasterViewControllerBase::existingInstance();
    if (!root) return;
    const String page = onClosePageName().isEmpty() ? String("GameViewController") : onClosePageName();
    root->jumpToPageNamed(page, static_cast<uint32_t>(onCloseAnimation()));
}

void ShopViewControllerBase::updateCoinsAndGems() {
    const UserInfoBase* player = GameContextBase::instance().userInfo().get();
    if (!player) return;
    if (coinsButton_) coinsButton_->setTitle(StringFormats::stringWithAmount(player->cash()), UIControl::StateNormal);
    if (gemsButton_) gemsButton_->setTitle(StringFormats::stringWithAmount(player->favorAmount()), UIControl::StateNormal);
}

void ShopViewControllerBase::reloadSubcategories() {
    if (!shouldShowSubcategories()) {
        currentSubcategory_ = 0;
        if (subcategoryScrollViewContainer_) subcategoryScrollViewContainer_->setHidden(true);
    }
    reloadItemViewsForCategory();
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

void ShopViewControllerBase::unuseNonVisibleCellsForClassName(const String& className) {
    std::vector<Ref<XibView>>& used = usedCards_[className];
    std::vector<Ref<XibView>>& idle = idleCards_[className];
    for (auto it = used.begin(); it != used.end();) {
        if (!(*it)->superview()) {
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
