// Gifts on the game screen: the inbox button with its unread count at home, the send-gift
// button and the next board of a visited neighbour, and using a received gift; then the
// routes to the stores, the market and the avatar.

#include "base/PAL/AppGameConstants.h"
#include "base/PAL/ConfigManager.h"
#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/Api/TavrelApi.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/GameController/GameControllerServices.h"
#include "vannic/framework/GameScreen/GameViewControllerBase.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/TutorialHelper.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/framework/ShellScreens/ViewControllerBase.h"
#include "vannic/framework/UIToolkit/DialogDecks.h"
#include "vannic/framework/UIToolkit/XibDialogView.h"
#include "vannic/framework/UIToolkit/MessageDialogs.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"

namespace {
const AppGameConstants* giftsConstants() {
    return dynamic_cast<const AppGameConstants*>(GameContextBase::instance().appConstants().get());
}

bool giftsInTutorial() { return TutorialHelper::service()->isUserInTutorial(); }

void giftsJumpTo(const char* page, uint32_t animation) { GameControllerServices::instance().jumpToPageNamed(page, animation, false); }

void giftsSetHidden(UIView* view, bool hidden) {
    if (view) view->setHidden(hidden);
}

int64_t giftsPlayerLevel() {
    const Ref<UserInfoBase> user = GameContextBase::instance().userInfo();
    return user ? user->level() : 0;
}
}  // namespace

// ---------------------------------------------------------------- gifts

void GameViewControllerBase::myGiftsButtonPressed() {
    if (!hasLoaded()) return;
    const Ref<Object> center = CallCenter::getInstanceOfViewController("MessageCenterViewController");
    if (!center) return;
    performSelector(center.get(), "setOnBackAnimation:", {Value(0)});
    performSelector(center.get(), "setSource:", {Value(String("HUDInbox"))});
    giftsJumpTo("MessageCenterViewController", 1);
}

void GameViewControllerBase::updateMyGiftsButton() {
    if (!myGiftsLabel_) return;
    const Ref<Object> center = CallCenter::getInstanceOfViewController("MessageCenterViewController");
    const int64_t count = center ? performSelector(center.get(), "unreadNewsCount").longLongValue() : 0;
    myGiftsLabel_->setText(format("%d", static_cast<int>(count)));
    const bool none = count <= 0;
    giftsSetHidden(myGiftsView_.get(), none);
    giftsSetHidden(myGiftsButton_.get(), none);
    giftsSetHidden(myGiftsLabel_.get(), none);
}

bool GameViewControllerBase::isForeignProfileNeighbor() {
    GameContextBase& context = GameContextBase::instance();
    if (!context.isCurrentBoardForeign()) return false;
    const Ref<ProfileInfo> profile = cast<ProfileInfo>(context.foreignProfileInfo());
    const Mutable<Array> members = context.groupMembers();
    if (profile != cachedForeignProfileInfo_ || members.get() != cachedGroupMembers_.get()) {
        cachedIsForeignPlayerANeighbor_ = cachedCanGiftNeighbor_ = false;
        cachedForeignProfileInfo_ = profile;
        cachedGroupMembers_ = members;
        if (profile && members)
            for (const Value& element : *members) {
                const Dictionary* member = element.ptr<Dictionary>();
                // An accepted request joins the list as the request came, which may name its
                // player by profile id alone.
                const bool same = member && (member->objectForKey("accountId").longLongValue() == profile->accountId() ||
                                             (!profile->profileId().isEmpty() && member->objectForKey("profileId").stringValue() == profile->profileId()));
                if (!same) continue;
                cachedIsForeignPlayerANeighbor_ = true;
                cachedCanGiftNeighbor_ = member->boolForKey("canSendGift");
                return true;
            }
    }
    return cachedIsForeignPlayerANeighbor_;
}

void GameViewControllerBase::updateNeighborGiftingButton() {
    if (!neighborGiftingButton_) return;
    if (!GameContextBase::instance().isCurrentBoardForeign() || !isForeignProfileNeighbor()) {
        neighborGiftingButton_->setHidden(true);
        return;
    }
    const String image = cachedCanGiftNeighbor_ ? "gifting_send_gift_button.png" : "gifting_send_gift_button_disabled.png";
    if (image != cachedGiftNeighborButtonImage_) {
        cachedGiftNeighborButtonImage_ = image;
        neighborGiftingButton_->setBackgroundImage(UIImage::nonCachedImageNamed(image), UIControl::StateNormal);
    }
    neighborGiftingButton_->setHidden(false);
}

void GameViewControllerBase::giftingButtonTapped() {
    if (!hasLoaded() || !cachedIsForeignPlayerANeighbor_) return;
    if (cachedCanGiftNeighbor_) {
        const Ref<Object> gifts = CallCenter::getInstanceOfViewController("GiftViewController");
        if (!gifts) return;
        performSelector(gifts.get(), "setRecipientAccountId:", {Value(cachedForeignProfileInfo_ ? cachedForeignProfileInfo_->accountId() : 0)});
        performSelector(gifts.get(), "setOnBackPageName:", {Value()});
        performSelector(gifts.get(), "setOnBackAnimation:", {Value(0)});
        performSelector(gifts.get(), "setOnClosePageName:", {Value(String("GameViewController"))});
        performSelector(gifts.get(), "setOnCloseAnimation:", {Value(10)});
        giftsJumpTo("GiftViewController", 9);
        return;
    }
    Ref<Dictionary> fields = Dictionary::mutableDictionary();
    fields->setObject(Value(StringFormats::localizedString("S_HEADER_FAILURE")), Value("title"));
    fields->setObject(Value(String("header_failure.png")), Value("headerImage"));
    const String name = cachedForeignProfileInfo_ ? cachedForeignProfileInfo_->name() : String();
    fields->setObject(Value(format(StringFormats::localizedString("S_GIFT_ALREADY_SENT").c_str(), name)), Value("description"));
    if (Ref<MessageDialogView> message = MessageDialogView::viewWithDictionary(fields.get())) message->display();
}

int32_t GameViewControllerBase::nextForeignBoardVersion(int32_t shown, int32_t count) { return (count > 0 ? shown % count : shown) + 1; }

void GameViewControllerBase::switchForeignBoardPressed() {
    GameContextBase& context = GameContextBase::instance();
    const Ref<ProfileInfo> profile = cast<ProfileInfo>(context.foreignProfileInfo());
    if (!profile) return;
    ViewUtilOverlays::setProcessing(true, String("vurira_travel"));
    const Ref<Array> versions = profile->boardVersions();
    const Ref<BoardBase> board = cast<BoardBase>(context.foreignBoard());
    const int32_t next = nextForeignBoardVersion(board ? board->boardVersion() : 0, versions ? static_cast<int32_t>(versions->count()) : 0);
    TavrelApi::instance().getBoardForProfileId(profile->profileId(), next,
                                               TavrelApi::delegateWithTarget(Ref<Object>(&GameControllerBase::instance()),
                                                                             "receiveForeignBoardResponse:"));
}

bool GameViewControllerBase::canUseGift(int32_t itemId) {
    const Ref<Dictionary> stored = GameContextBase::instance().storedItems();
    const Value entry = stored ? stored->objectForKey(format("%d", itemId)) : Value();
    if (entry.isNil()) return false;
    if (entry.isString()) return !entry.stringValue().isEmpty();
    if (const Array* list = entry.ptr<Array>()) return list->count() > 0;
    if (const Dictionary* map = entry.ptr<Dictionary>()) return map->count() > 0;
    return entry.isNumber() ? entry.longLongValue() != 0 : true;
}

Ref<Object> GameViewControllerBase::viewControllerForGift() { return CallCenter::getInstanceOfViewController("StorageViewController"); }

void GameViewControllerBase::useGift(int32_t, const String& closePageName) {
    const Ref<VannicViewController> screen = cast<VannicViewController>(viewControllerForGift());
    if (!screen) return;
    screen->setOnClosePageName(closePageName.isEmpty() ? defaultClosePageNameForGiftingPage() : closePageName);
    screen->setOnCloseAnimation(8);
    screen->setOnBackPageName(screen->onClosePageName());
    screen->setOnBackAnimation(screen->onCloseAnimation());
    giftsJumpTo(defaultGiftPageName().c_str(), 7);
}

String GameViewControllerBase::firstReceivedGiftLabelForItemId(int32_t) const { return StringFormats::localizedString("S_GIFT_FIRST_MSG_USE"); }
String GameViewControllerBase::secondReceivedGiftLabelForItemId(int32_t) const { return StringFormats::localizedString("S_GIFT_SECOND_MSG"); }

// ---------------------------------------------------------------- stores, market and avatar

void GameViewControllerBase::gemButtonTapped() {
    const AppGameConstants* constants = giftsConstants();
    const bool unlocked = ConfigManager::instance().C_USE_QA_IAP() || (constants && constants->unlockedMode());
    if (!unlocked && constants && giftsPlayerLevel() < constants->homeFavorButtonMinLevel()) return;
    // The gem counter opens the store dialog itself, whatever store page the game sends to.
    GameViewControllerBase::goToFPStore();
}

void GameViewControllerBase::goToFPStore() {
    if (const ClassInfo* store = ClassRegistry::classNamed("AppleStoreView")) store->invokeClassMethod("showView");
}

void GameViewControllerBase::goToCashStore() {
    const AppGameConstants* constants = giftsConstants();
    if (!(constants && constants->unlockedMode()) && (giftsPlayerLevel() < 3 || giftsInTutorial())) return;
    if (!constants || constants->cashStoreCategory() == 0) return;
    ViewUtilOverlays::instance().setDontShowDialogsUntil(0);
    const ClassInfo* storeClass = ClassRegistry::classNamed("CashStoreView");
    Ref<XibDialogView> store = storeClass ? cast<XibDialogView>(storeClass->createInstance()) : Ref<XibDialogView>();
    if (!store) return;
    store->init();
    performSelector(store.get(), "refresh");
    Ref<XibDialogDeck> deck = make<XibDialogDeck>();
    deck->addDialog(store);
    DialogDeckTracker::instance().show(deck);
}

void GameViewControllerBase::goToMarketWithCategory(int32_t category, int32_t subcategory) {
    if (GameContextBase::instance().isCurrentBoardForeign()) performSelector(this, "gotoMyFarm");
    const Ref<Object> market = CallCenter::getInstanceOfViewController("MarketViewController");
    if (!market) return;
    performSelector(market.get(), "setCurrentCategory:", {Value(category)});
    performSelector(market.get(), "setCurrentSubcategory:", {Value(subcategory)});
    giftsJumpTo("MarketViewController", 4);
    performSelector(market.get(), "refresh");
}

void GameViewControllerBase::goToMarketWithCategoryAndItem(int32_t category, int32_t subcategory, int32_t itemId) {
    goToMarketWithCategory(category, subcategory);
    if (itemId != 0)
        performSelector(CallCenter::getInstanceOfViewController("MarketViewController").get(), "goToPageForItemId:", {Value(itemId)});
}

void GameViewControllerBase::goToMarketWithCategoryAndRewardType(int32_t category, int32_t subcategory, int32_t rewardType) {
    goToMarketWithCategory(category, subcategory);
    if (rewardType != 0)
        performSelector(CallCenter::getInstanceOfViewController("MarketViewController").get(), "goToPageForItemRewardType:",
                        {Value(rewardType)});
}

void GameViewControllerBase::setUserAvatar(const String& avatar, bool withApiCall) {
    if (withApiCall) {
        ViewUtilOverlays::setProcessing(true);
        TavrelApi::instance().setUserAvatar(avatar, TavrelApi::delegateWithTarget(Ref<Object>(this), "receivedSetUserAvatar:"));
        return;
    }
    GameContextBase& context = GameContextBase::instance();
    Ref<SetAvatarChangeEvent> event = make<SetAvatarChangeEvent>();
    event->time = context.now();
    event->avatar = avatar;
    context.addChangeEvent(*event);
    if (Ref<UserInfoBase> user = context.userInfo()) user->setAvatar(avatar);
    avatarChangeTail();
}

void GameViewControllerBase::receivedSetUserAvatar(const Ref<Object>&) {
    ViewUtilOverlays::setProcessing(false);
    avatarChangeTail();
}

void GameViewControllerBase::avatarChangeTail() {
    if (Ref<Object> profile = CallCenter::currentInstanceOfViewController("ProfileViewController")) performSelector(profile.get(), "refresh");
    GameControllerBase::instance().updatePlayerAvatar();
    TutorialHelper::service()->userAvatarSet();
}

void GameViewControllerBase::populateImageViewSequence(const Ref<Array>& views, const Ref<Array>& images) {
    if (!views) return;
    for (const Value& element : *views)
        if (UIView* view = element.ptr<UIView>()) view->setHidden(true);
    if (!images) return;
    for (size_t i = 0; i < images->count() && i < views->count(); ++i) {
        auto* imageView = views->objectAtIndex(i).ptr<UIImageView>();
        if (!imageView) continue;
        imageView->setImage(images->objectAtIndex(i).as<UIImage>());
        imageView->setHidden(false);
    }
}
