#include "vannic/framework/ItemScreens/ConstructableViewController.h"

#include <cmath>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/MathUtil.h"
#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Format.h"
#include "vannic/framework/Audio/SoundEffect.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/Content/ContentServices.h"
#include "vannic/framework/GameController/ConfirmModel.h"
#include "vannic/framework/GameController/CursorBase.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/ShellScreens/PageSupport.h"
#include "vannic/framework/Shell/TutorialHelper.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/framework/Store/PurchaseManager.h"
#include "vannic/framework/UIToolkit/DialogManagerBase.h"
#include "vannic/framework/UIToolkit/MessageDialogs.h"
#include "vannic/framework/UIToolkit/TutorialArrows.h"

BEGIN_METHODS(ConstructableViewController)
    METHOD("refresh", &ConstructableViewController::refresh)
    METHOD("buyParts:", &ConstructableViewController::buyParts)
    METHOD("confirmBuyAllParts:", &ConstructableViewController::confirmBuyAllParts)
    METHOD("buyAllParts:", &ConstructableViewController::buyAllParts)
    METHOD("requestPart:", &ConstructableViewController::requestPart)
    METHOD("craftPart:", &ConstructableViewController::craftPart)
    METHOD("build:", &ConstructableViewController::build)
    METHOD("closeView", &ConstructableViewController::closeView)
    METHOD("backButtonPressed", &ConstructableViewController::backButtonPressed)
    METHOD("setupWithCell:onClosePageName:onCloseAnimation:onBackPageName:onBackAnimation:",
           static_cast<void (ConstructableViewController::*)(CellBase*, const String&, int32_t, const String&, int32_t)>(
               &ConstructableViewController::setupWithCell))
END_METHODS

namespace {
constexpr int kTutorialFlashes = 11;

UserInfoBase* constructionPlayer() { return GameContextBase::instance().userInfo().get(); }

Rect scaled(const Rect& frame, double factor) {
    return Rect{Point{frame.origin.x * factor, frame.origin.y * factor}, Size{frame.size.width * factor, frame.size.height * factor}};
}

Rect centredIn(const Rect& frame, const UIView* parent) {
    Rect centred = frame;
    const double parentWidth = parent ? parent->bounds().size.width : 0;
    centred.origin.x = std::trunc((parentWidth - frame.size.width) / 2);
    return centred;
}

void setHidden(UIView* view, bool hidden) {
    if (view) view->setHidden(hidden);
}

Ref<Object> gameScreen() { return CallCenter::currentInstanceOfViewController("GameViewController"); }

void askGameScreen(std::string_view selector, std::initializer_list<Value> args = {}) {
    Ref<Object> screen = gameScreen();
    if (screen && respondsToSelector(screen.get(), selector)) performSelector(screen.get(), selector, args);
}

// Whole numbers halved and truncated, as the slot table is measured.
double half(double a, double b) { return static_cast<double>((static_cast<long long>(a) + static_cast<long long>(b)) / 2); }
}  // namespace

ConstructableViewController::ConstructableViewController() : VannicViewController(String("ConstructableViewController"), nullptr) {}

ConstructableViewController::SlotViews ConstructableViewController::slot(int index) const {
#define CONSTRUCTABLE_SLOT(n)                                                                                        \
    SlotViews{partView##n##_.get(),        partLabel##n##_.get(),        quantityLabel##n##_.get(),               \
              partImageView##n##_.get(),   descriptionLabel##n##_.get(), askFriendsButton##n##_.get(),            \
              craftButton##n##_.get(),     buyOneButton##n##_.get(),     buyOneButtonContainer##n##_.get(),       \
              completedImageView##n##_.get(), completedLabel##n##_.get()}
    switch (index) {
    case 0: return CONSTRUCTABLE_SLOT(1);
    case 1: return CONSTRUCTABLE_SLOT(2);
    case 2: return CONSTRUCTABLE_SLOT(3);
    case 3: return CONSTRUCTABLE_SLOT(4);
    case 4: return CONSTRUCTABLE_SLOT(5);
    default: return CONSTRUCTABLE_SLOT(6);
    }
#undef CONSTRUCTABLE_SLOT
}

std::vector<Point> ConstructableViewController::slotPositions(size_t parts, double x1, double x2, double x3, double y1, double y4) {
    const double left = half(x1, x2), right = half(x2, x3);
    std::vector<Point> grid;
    if (parts <= 2) grid = {Point{left, half(y1, y4)}, Point{right, half(y1, y4)}};
    else if (parts <= 4) grid = {Point{left, y1}, Point{right, y1}, Point{left, y4}, Point{right, y4}};
    else grid = {Point{x1, y1}, Point{x2, y1}, Point{x3, y1}, Point{x1, y4}, Point{x2, y4}, Point{x3, y4}};
    grid.resize(std::min(parts, grid.size()));
    return grid;
}

int64_t ConstructableViewController::partsHad(const ItemBase& part) {
    if (part.rewardType() == kCoinRewardType) {
        const UserInfoBase* player = constructionPlayer();
        return player ? player->cash() : 0;
    }
    return BoardManagerBase::instance().numberOfItemsInStorage(part.id());
}

int64_t ConstructableViewController::totalFavorCostForCash(int64_t cash) {
    if (cash < 1) return 0;
    Ref<Dictionary> resources = GameContextBase::instance().appResources();
    Ref<Dictionary> resource = resources ? resources->dictionaryForKey("dialogInsufficientCash") : Ref<Dictionary>();
    Ref<Dictionary> offer = resource ? resource->dictionaryForKey("dialogMessageDictionary") : Ref<Dictionary>();
    const int64_t perBundle = offer ? offer->intForKey("cashPerFavorsBundle") : 0;
    const int64_t favorsPerBundle = offer ? offer->intForKey("favorsPerBundle") : 0;
    if (perBundle < 1 || favorsPerBundle < 1) return 0;
    const int64_t bundles = cash / perBundle + (cash % perBundle ? 1 : 0);
    return MathUtil::saturatingMultiply(bundles, favorsPerBundle);
}

void ConstructableViewController::missingPartInformation(const Dictionary* missingParts, Array& favorCosts, Array& quantities,
                                                         Array& objectIds) {
    if (!missingParts) return;
    for (const Dictionary::Entry& entry : *missingParts) {
        Ref<ItemBase> part = ItemBase::loadById(entry.key.stringValue().intValue());
        Ref<Dictionary> missing = entry.value.as<Dictionary>();
        if (!part || !missing) continue;
        const int64_t quantity = missing->intForKey("quantity");
        const int64_t cost = part->rewardType() == kCoinRewardType ? totalFavorCostForCash(quantity) : part->favorCost() * quantity;
        favorCosts.addObject(Value(cost));
        quantities.addObject(Value(quantity));
        objectIds.addObject(Value(part->id()));
    }
}

void ConstructableViewController::viewDidLoad() {
    VannicViewController::viewDidLoad();
    const double factor = ConfigManager::instance().C_SCALING_FACTOR();
    UIView* buyAll = buyAllButtonContainer_ ? buyAllButtonContainer_.get() : buyAllButton_.get();
    buyAllFrame_ = buyAll ? buyAll->frame() : Rect{};
    buildFrame_ = buildButton_ ? buildButton_->frame() : Rect{};
    centerBuyAllFrame_ = scaled(centredIn(buyAllFrame_, buyAll ? buyAll->superview() : nullptr), factor);
    centerBuildFrame_ = scaled(centredIn(buildFrame_, buildButton_ ? buildButton_->superview() : nullptr), factor);
    buyAllFrame_ = scaled(buyAllFrame_, factor);
    buildFrame_ = scaled(buildFrame_, factor);
}

void ConstructableViewController::setupWithCell(CellBase* cell, const String& closePage, int32_t closeAnimation,
                                                const String& backPage, int32_t backAnimation) {
    cellItemId_ = cell ? cell->itemId() : 0;
    point_ = cell ? cell->point() : Vertex{};
    setOnClosePageName(closePage);
    setOnCloseAnimation(closeAnimation);
    setOnBackPageName(backPage);
    setOnBackAnimation(backAnimation);
    view();
    setHidden(backButton_.get(), backPage.isEmpty());
}

void ConstructableViewController::setupWithCell(CellBase* cell, const String& closePage, int32_t closeAnimation) {
    setupWithCell(cell, closePage, closeAnimation, String(""), 0);
}

Ref<CellBase> ConstructableViewController::cell() const {
    Ref<BoardBase> board = BoardBase::currentBoard();
    return board ? board->exactCellAtPoint(point_, cellItemId_) : Ref<CellBase>();
}

bool ConstructableViewController::isUpgrade() const {
    Ref<CellBase> found = cell();
    return found && !found->isUnderConstruction();
}

Ref<ItemBase> ConstructableViewController::constructingItem() const {
    Ref<CellBase> found = cell();
    if (!found) return {};
    Ref<ItemBase> item = found->item();
    if (found->isUnderConstruction() || !item) return item;
    return item->upgradedItem();
}

int32_t ConstructableViewController::partIdForButtonTag(long tag) const {
    Ref<ItemBase> item = constructingItem();
    Ref<Dictionary> parts = item ? item->parts() : Ref<Dictionary>();
    if (!parts || tag < 0 || static_cast<size_t>(tag) >= parts->count()) return 0;
    size_t index = 0;
    for (const Dictionary::Entry& entry : *parts)
        if (index++ == static_cast<size_t>(tag)) return entry.key.stringValue().intValue();
    return 0;
}

void ConstructableViewController::refresh() {
    Ref<ItemBase> item = constructingItem();
    if (!item) return;
    view();
    if (descriptionLabel_) descriptionLabel_->setText(format(StringFormats::localizedString("S_CONSTRUCTABLE_DESCRIPTION").c_str(), item->name()));
    if (!slotTableMade_) {
        const SlotViews s1 = slot(0), s2 = slot(1), s3 = slot(2), s4 = slot(3);
        if (s1.partView && s2.partView && s3.partView && s4.partView)
            for (size_t count = 1; count <= kSlots; ++count)
                slotTable_[count] = slotPositions(count, s1.partView->frame().origin.x, s2.partView->frame().origin.x,
                                                  s3.partView->frame().origin.x, s1.partView->frame().origin.y,
                                                  s4.partView->frame().origin.y);
        slotTableMade_ = true;
    }
    Ref<Dictionary> parts = item->parts();
    const size_t partCount = parts ? std::min<size_t>(parts->count(), kSlots) : 0;
    int64_t buyAllTotal = 0;
    bool missing = false;
    size_t index = 0;
    if (parts)
        for (const Dictionary::Entry& entry : *parts) {
            if (index >= kSlots) break;
            const SlotViews views = slot(static_cast<int>(index));
            Ref<ItemBase> part = ItemBase::loadById(entry.key.stringValue().intValue());
            Ref<Dictionary> need = entry.value.as<Dictionary>();
            const int64_t needed = need ? need->intForKey("quantity") : 0;
            int64_t had = part ? partsHad(*part) : 0;
            if (part) {
                if (views.partLabel) views.partLabel->setText(format("%@", part->name()));
                if (views.partImageView) views.partImageView->setImageUrl(ImageUtil::itemThumbnailImageUrlWithFileName(part->imagePath()));
                Ref<Dictionary> info = part->info();
                const String partInfo = info ? info->objectForKey("partInfo").stringValue() : String();
                if (views.descriptionLabel) views.descriptionLabel->setText(partInfo);
                setHidden(views.descriptionLabel, partInfo.isEmpty());
            }
            if (had < needed) {
                missing = true;
                const bool coins = part && part->rewardType() == kCoinRewardType;
                const int64_t buyOne = coins ? totalFavorCostForCash(needed - had) : (part ? part->favorCost() : 0);
                // Server amounts: the sum is held at the limits rather than wrapping.
                buyAllTotal = MathUtil::saturatingAdd(buyAllTotal, coins ? buyOne : MathUtil::saturatingMultiply(buyOne, needed - had));
                const bool craftable = part && part->isCraftable();
                setHidden(views.craftButton, !craftable);
                setHidden(views.askFriendsButton, craftable);
                setHidden(views.buyOneButton, false);
                setHidden(views.buyOneButtonContainer, false);
                if (views.buyOneButton) views.buyOneButton->setTitle(format("%ld", static_cast<long>(buyOne)), UIControl::StateNormal);
                setHidden(views.completedImageView, true);
                setHidden(views.completedLabel, true);
            } else {
                for (UIView* hidden : {static_cast<UIView*>(views.buyOneButton), views.buyOneButtonContainer,
                                       static_cast<UIView*>(views.askFriendsButton), static_cast<UIView*>(views.craftButton)})
                    setHidden(hidden, true);
                setHidden(views.completedImageView, false);
                setHidden(views.completedLabel, false);
                had = needed;
            }
            if (views.quantityLabel)
                views.quantityLabel->setText(format(StringFormats::localizedString("S_BASE_LABEL_COST").c_str(), had, needed));
            if (views.partView) {
                const std::vector<Point>& table = slotTable_[partCount];
                if (index < table.size()) {
                    Rect frame = views.partView->frame();
                    frame.origin = table[index];
                    views.partView->setFrame(frame);
                }
                views.partView->setHidden(false);
            }
            ++index;
        }
    for (; index < kSlots; ++index) setHidden(slot(static_cast<int>(index)).partView, true);

    const bool upgrade = isUpgrade();
    if (missing) {
        if (buildButton_) {
            buildButton_->setFrame(buildFrame_);
            buildButton_->setEnabled(false);
            buildButton_->setAlpha(0.5);
            buildButton_->setHidden(upgrade);
        }
        if (buyAllButton_) {
            buyAllButton_->setTitle(format("%ld", static_cast<long>(buyAllTotal)), UIControl::StateNormal);
            buyAllButton_->setHidden(false);
        }
        UIView* buyAll = buyAllButtonContainer_ ? buyAllButtonContainer_.get() : buyAllButton_.get();
        setHidden(buyAllButtonContainer_.get(), false);
        if (buyAll) buyAll->setFrame(upgrade ? centerBuyAllFrame_ : buyAllFrame_);
    } else {
        if (buildButton_) {
            buildButton_->setHidden(false);
            buildButton_->setEnabled(true);
            buildButton_->setAlpha(1);
            buildButton_->setFrame(centerBuildFrame_);
        }
        setHidden(buyAllButton_.get(), true);
        setHidden(buyAllButtonContainer_.get(), true);
        if (upgrade) {
            backButtonPressed();
            return;
        }
    }
    const bool inTutorial = TutorialHelper::service()->isUserInTutorial();
    if (closeButton_) closeButton_->setEnabled(!inTutorial);
    if (tutorialArrow_) {
        if (inTutorial) TutorialArrows::flashArrow(tutorialArrow_.get(), kTutorialFlashes);
        else tutorialArrow_->setHidden(true);
    }
}

void ConstructableViewController::buyParts(Object* sender) {
    const auto* button = dynamic_cast<const UIView*>(sender);
    const int32_t partId = partIdForButtonTag(button ? button->tag() : -1);
    Ref<ItemBase> part = partId ? ItemBase::loadById(partId) : Ref<ItemBase>();
    Ref<ItemBase> item = constructingItem();
    if (!part || !item) return;
    if (part->rewardType() == kCoinRewardType) {
        Ref<Dictionary> need = item->parts() ? item->parts()->dictionaryForKey(format("%d", partId)) : Ref<Dictionary>();
        const UserInfoBase* player = constructionPlayer();
        const int64_t needed = need ? need->intForKey("quantity") : 0;
        DialogManagerBase::instance().showInsufficientCashDialogWithCashNeeded(needed - (player ? player->cash() : 0));
    } else if (!BoardManagerBase::instance().buyPart(part.get(), 1, item->id(), BoardManagerBase::kBuyPart)) {
        return;
    }
    refresh();
}

void ConstructableViewController::confirmBuyAllParts(Object*) {
    Ref<ItemBase> item = constructingItem();
    if (!item) return;
    Ref<Dictionary> missing = BoardManagerBase::instance().missingPartsForItemId(item->id());
    Ref<Array> costs = Array::mutableArray(), quantities = Array::mutableArray(), objectIds = Array::mutableArray();
    missingPartInformation(missing.get(), *costs, *quantities, *objectIds);
    if (PurchaseManagerRoot::instance().checkIfUserCanAffordMultipleObjects(kBuyAllAction, costs, kPremiumCurrency, objectIds, quantities)) {
        buyAllParts(nullptr);
        return;
    }
    const UserInfoBase* player = constructionPlayer();
    const int64_t total = buyAllButton_ ? buyAllButton_->titleForState(UIControl::StateNormal).intValue() : 0;
    Ref<Dictionary> message = Dictionary::mutableWith({
        {Value("title"), Value(StringFormats::localizedString("S_HEADER_FAILURE"))},
        {Value("headerImage"), Value("header_failure.png")},
        {Value("description"), Value(format(StringFormats::localizedString("S_CONSTRUCTABLE_BUY_ALL").c_str(), static_cast<int>(total),
                                            player ? player->favorAmount() : 0))},
        {Value("buttonImage"), Value("dialog_button_accept.png")},
        {Value("action"), Value("showOffers")},
    });
    if (Ref<MessageDialogView> dialog = MessageDialogView::viewWithDictionary(message.get())) dialog->show();
}

void ConstructableViewController::buyAllParts(Object*) {
    Ref<ItemBase> item = constructingItem();
    if (item && BoardManagerBase::instance().buyAllPartsForConstructingItem(item.get())) refresh();
}

void ConstructableViewController::requestPart(Object* sender) {
    const auto* button = dynamic_cast<const UIView*>(sender);
    const int32_t partId = partIdForButtonTag(button ? button->tag() : -1);
    if (!partId) return;
    Ref<Array> neighbours = GameContextBase::instance().groupMembers();
    if (neighbours && neighbours->count() > 0) {
        Ref<Object> request = CallCenter::getInstanceOfViewController("PartRequestViewController");
        if (request && respondsToSelector(request.get(), "setUpWithItemId:onClosePageName:onCloseAnimation:"))
            performSelector(request.get(), "setUpWithItemId:onClosePageName:onCloseAnimation:",
                            {Value(partId), Value(onClosePageName()), Value(onCloseAnimation())});
        PageSupport::switchTo("PartRequestViewController", 5);
        return;
    }
    SocialServices::instance().jumpToSocialViewController(Dictionary::with({
        {Value("socialManagerJumpToSocialVCAnimationArg"), Value(5)},
        {Value("socialManagerJumpToSocialVCSectionArg"), Value("inviteFriend")},
    }));
}

void ConstructableViewController::craftPart(Object* sender) {
    const auto* button = dynamic_cast<const UIView*>(sender);
    const int32_t partId = partIdForButtonTag(button ? button->tag() : -1);
    if (!partId) return;
    askGameScreen("craftItem:", {Value(partId)});
    closeView();
}

void ConstructableViewController::build(Object*) {
    Ref<CellBase> found = cell();
    if (!found || !BoardManagerBase::instance().buildConstructable(found.get())) return;
    GameControllerBase::instance().setSelectedCell(nullptr);
    CursorBase::instance().setAttachedCell(nullptr);
    ConfirmModel::instance().setAttachedCell(nullptr);
    SoundEffect::playForAction("buildConstructable");
    closeView();
    if (!ConfigManager::instance().C_TITLE_ELSKER_2()) found->clearAssociatedView();
    found->refreshView();
    TutorialHelper::service()->tappedOnAcceptButton();
}

void ConstructableViewController::closeView() { PageSupport::switchTo(onClosePageName(), static_cast<uint32_t>(onCloseAnimation())); }

void ConstructableViewController::backButtonPressed() { PageSupport::switchTo(onBackPageName(), static_cast<uint32_t>(onBackAnimation())); }

void ConstructableViewController::backPressed() {
    if (!backButton_ || backButton_->isHidden()) closeView();
    else backButtonPressed();
}
