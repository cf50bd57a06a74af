#include "vannic/lumora/Items/PartsViewController.h"

#include "base/PAL/ConfigManager.h"
#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Content/ContentServices.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/UIToolkit/DialogServices.h"
#include "vannic/lumora/Items/StorageScreenSupport.h"

BEGIN_METHODS(PartsViewController)
    METHOD("setupWithItems:onBackPageName:onBackAnimation:onClosePageName:onCloseAnimation:",
           static_cast<void (PartsViewController::*)(const Ref<Array>&, const String&, int32_t, const String&, int32_t)>(
               &PartsViewController::setupWithItems))
    METHOD("closeView", &PartsViewController::closeView)
    METHOD("goBack", &PartsViewController::goBack)
END_METHODS
BEGIN_METHODS(PartItemView)
    METHOD("requestPart:", &PartItemView::requestPart)
    METHOD("craftPart:", &PartItemView::craftPart)
    METHOD("buyItem", &PartItemView::buyItem)
    METHOD("buyCashOrFavor", &PartItemView::buyCashOrFavor)
END_METHODS

namespace {
String boardPrefixed(const char* name) { return DialogServices::instance().stringWithBoardPrefix(String(name)); }

void hideView(UIView* view, bool hidden) {
    if (view) view->setHidden(hidden);
}
}  // namespace

// ---------------------------------------------------------------- screen

PartsViewController::PartsViewController() : MarketViewControllerBase(String("PartsViewController"), nullptr) {}

std::vector<Ref<Dictionary>> PartsViewController::listedEntries(const Array* items) {
    std::vector<Ref<Dictionary>> listed;
    if (!items) return listed;
    for (const Value& value : *items) {
        Ref<Dictionary> entry = value.as<Dictionary>();
        if (entry && !entry->containsKey("cannotAsk")) listed.push_back(entry);
    }
    return listed;
}

void PartsViewController::setupWithItems(const Ref<Array>& items, const String& backPage, int32_t backAnimation,
                                         const String& closePage, int32_t closeAnimation) {
    items_ = items;
    setOnBackPageName(backPage);
    setOnBackAnimation(backAnimation);
    setOnClosePageName(closePage);
    setOnCloseAnimation(closeAnimation);
}

void PartsViewController::setupWithItems(const Ref<Array>& items, const String& closePage, int32_t closeAnimation) {
    setupWithItems(items, String(""), 0, closePage, closeAnimation);
}

void PartsViewController::refreshForCategoryHelper(int32_t category, int32_t subcategory) {
    setCurrentCategory(category);
    setCurrentSubcategory(subcategory);
    for (const Ref<PartItemView>& view : partViews_) view->removeFromSuperview();
    partViews_.clear();
    int32_t index = 0;
    for (const Ref<Dictionary>& entry : listedEntries(items_.get())) {
        Ref<PartItemView> card = make<PartItemView>();
        card->init();
        card->setupWithPart(entry->intForKey("itemId"), entry->intForKey("quantity"));
        Rect frame = card->frame();
        frame.origin = pagedOrigin(index++, frame.size.width, kSpaceBetweenItems);
        card->setFrame(frame);
        if (itemScrollView()) itemScrollView()->addSubview(card.get());
        partViews_.push_back(card);
    }
    setMaxVirtualPageForCount(index);
}

void PartsViewController::viewWillAppear(bool animated) {
    MarketViewControllerBase::viewWillAppear(animated);
    if (backButton_) backButton_->setBackgroundImage(UIImage::imageNamed(boardPrefixed("back_button.png")), UIControl::StateNormal);
    if (closeButton_) closeButton_->setBackgroundImage(UIImage::imageNamed(boardPrefixed("close_button.png")), UIControl::StateNormal);
    if (dialogBackgroundImageView_) dialogBackgroundImageView_->setImage(UIImage::imageNamed(boardPrefixed("dialog_backgr_large.png")));
    Ref<BoardBase> board = BoardBase::currentBoard();
    if (seasonalOverlay_) seasonalOverlay_->setHidden(!board || board->boardVersion() != 1);
}

void PartsViewController::closeView() { storage_screens::jump(onClosePageName().c_str(), static_cast<uint32_t>(onCloseAnimation())); }

void PartsViewController::goBack() { storage_screens::jump(onBackPageName().c_str(), static_cast<uint32_t>(onBackAnimation())); }

// ---------------------------------------------------------------- card

void PartItemView::init() {
    XibView::init();
    const double factor = ConfigManager::instance().C_SCALING_FACTOR();
    if (!buyOneButton_) return;
    const Rect button = buyOneButton_->frame();
    buyOneButtonFrame_ = Rect{Point{button.origin.x * factor, button.origin.y * factor},
                              Size{button.size.width * factor, button.size.height * factor}};
    buyOneButtonCenterFrame_ = buyOneButtonFrame_;
    buyOneButtonCenterFrame_.origin.x = factor * (frame().size.width - button.size.width) / 2;
}

void PartItemView::setupWithPart(int32_t partId, int32_t quantityNeeded) {
    kind_ = Kind::Part;
    partId_ = partId;
    quantity_ = quantityNeeded;
    constructingItemId_ = 0;
    refresh();
}

void PartItemView::setupWithCost(int32_t amount, int32_t constructingItemId) {
    kind_ = Kind::Coins;
    quantity_ = amount;
    constructingItemId_ = constructingItemId;
    partId_ = 0;
    refresh();
}

void PartItemView::setupWithFavorCost(int32_t amount, int32_t constructingItemId) {
    kind_ = Kind::Favor;
    quantity_ = amount;
    constructingItemId_ = constructingItemId;
    partId_ = 0;
    refresh();
}

void PartItemView::refresh() {
    qtyInStorage_ = BoardManagerBase::instance().numberOfItemsInStorage(partId_);
    Ref<ItemBase> part = partId_ ? ItemBase::loadById(partId_) : Ref<ItemBase>();
    if (part) {
        if (partLabel_) partLabel_->setText(format("%@", part->name()));
        if (partImageView_) partImageView_->setImageUrl(ImageUtil::itemThumbnailImageUrlWithFileName(part->imagePath()));
        Ref<Dictionary> info = part->info();
        const String partInfo = info ? info->objectForKey("partInfo").stringValue() : String();
        if (descriptionLabel_) descriptionLabel_->setText(partInfo);
        hideView(descriptionLabel_.get(), partInfo.isEmpty());
    }
    int64_t had = qtyInStorage_;
    if (had < quantity_) {
        hideView(completedImageView_.get(), true);
        hideView(completedLabel_.get(), true);
        hideView(countView_.get(), false);
        const int64_t favorCost = part ? part->favorCost() : 0;
        if (buyOneButton_) {
            buyOneButton_->setHidden(favorCost < 1);
            buyOneButton_->setTitle(format("%ld", static_cast<long>(favorCost)), UIControl::StateNormal);
            buyOneButton_->setFrame(buyOneButtonFrame_);
        }
        const bool craftable = part && part->isCraftable();
        hideView(craftButton_.get(), !craftable);
        if (craftable) {
            hideView(askFriendsButton_.get(), true);
        } else if (part && part->isSpecial()) {
            if (buyOneButton_) buyOneButton_->setFrame(buyOneButtonCenterFrame_);
            hideView(askFriendsButton_.get(), true);
        } else {
            hideView(askFriendsButton_.get(), false);
        }
        hideView(buyCashButton_.get(), true);
    } else {
        had = quantity_;
        for (UIView* view : {static_cast<UIView*>(buyOneButton_.get()), static_cast<UIView*>(askFriendsButton_.get()),
                             static_cast<UIView*>(craftButton_.get()), static_cast<UIView*>(buyCashButton_.get()), countView_.get()})
            hideView(view, true);
        hideView(completedImageView_.get(), false);
        hideView(completedLabel_.get(), false);
    }
    if (quantityLabel_) quantityLabel_->setText(format(StringFormats::localizedString("S_BASE_LABEL_COST").c_str(), had, quantity_));
}

void PartItemView::requestPart(Object*) {
    if (qtyInStorage_ >= quantity_ || partId_ == 0) return;
    Ref<Array> neighbours = GameContextBase::instance().groupMembers();
    if (neighbours && neighbours->count() > 0) {
        Ref<Object> request = CallCenter::getInstanceOfViewController("PartRequestViewController");
        const std::string_view selector = "setUpWithItemId:onClosePageName:onCloseAnimation:onBackPageName:";
        if (request && respondsToSelector(request.get(), selector))
            performSelector(request.get(), selector,
                            {Value(partId_), Value(String("PartsViewController")), Value(5), Value(String("PartsViewController"))});
        storage_screens::jump("PartRequestViewController", 5);
        return;
    }
    SocialServices::instance().jumpToSocialViewController(Dictionary::with({
        {Value("socialManagerJumpToSocialVCAnimationArg"), Value(5)},
        {Value("socialManagerJumpToSocialVCSectionArg"), Value("inviteFriend")},
    }));
}

void PartItemView::craftPart(Object*) {
    if (partId_) storage_screens::askGameScreen("craftItem:", {Value(partId_)});
}

void PartItemView::buyItem() {
    Ref<ItemBase> part = partId_ ? ItemBase::loadById(partId_) : Ref<ItemBase>();
    if (!part || !BoardManagerBase::instance().buyPart(part.get(), 1, 0, BoardManagerBase::kBuyPart)) return;
    refresh();
    if (Ref<Object> screen = CallCenter::currentInstanceOfViewController("PartsViewController"))
        performSelector(screen.get(), "refresh");
}

void PartItemView::buyCashOrFavor() {
    if (kind_ == Kind::Coins) storage_screens::askGameScreen("goToCashStore");
    else if (kind_ == Kind::Favor) storage_screens::askGameScreen("goToFPStore");
}
