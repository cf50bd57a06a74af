#include "vannic/framework/Social/ProfileAvatar.h"

#include <cmath>

#include "base/PAL/JsonParser.h"
#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/CALayer.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Quests/VannicQuestManager.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"

BEGIN_METHODS(ProfileAvatar)
CLASS_METHOD("profileAvatarFromJson:", &ProfileAvatar::profileAvatarFromJson)
METHOD("JSONFragment", &ProfileAvatar::JSONFragment)
METHOD("gender", &ProfileAvatar::gender)
METHOD("setGender:", &ProfileAvatar::setGender)
METHOD("updateUserInfoAvatar", &ProfileAvatar::updateUserInfoAvatar)
METHOD("undoUnpurchasedItems", &ProfileAvatar::undoUnpurchasedItems)
END_METHODS

BEGIN_METHODS(AvatarDisplayView)
METHOD("refresh", &AvatarDisplayView::refresh)
METHOD("showBody", &AvatarDisplayView::showBody)
METHOD("undoTapped:", &AvatarDisplayView::undoTapped)
METHOD("buyAllTapped:", &AvatarDisplayView::buyAllTapped)
END_METHODS
BEGIN_METHODS(AvatarThumbDisplayView)
CLASS_METHOD("shouldShowAvatarThumbnail", &AvatarThumbDisplayView::shouldShowAvatarThumbnail)
END_METHODS

namespace {
// A slot's value as an item id: a whole number, or a text of decimal digits.
bool slotItemId(const Value& value, int64_t& id) {
    if (value.isNumber()) {
        if (!value.isIntegral()) return false;
        id = value.longLongValue();
        return true;
    }
    if (!value.isString()) return false;
    const std::string text = value.string().str();
    if (text.empty() || text.size() > 18) return false;
    size_t start = text[0] == '-' ? 1 : 0;
    if (start == text.size()) return false;
    for (size_t i = start; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    id = std::stoll(text);
    return true;
}

Ref<ItemBase> itemOfValue(const Value& value) {
    int64_t id = 0;
    return slotItemId(value, id) ? ItemBase::loadById(id) : Ref<ItemBase>();
}

bool isMandatorySlot(const String& slot) {
    const Ref<Array> mandatory = GameContextBase::instance().appConstantForKey("mandatoryAvatarItemLocations").as<Array>();
    if (!mandatory) return false;
    for (const Value& entry : *mandatory)
        if (entry.isString() && entry.string() == slot) return true;
    return false;
}

// Coin and premium totals of the unpurchased items, as 32-bit sums.
void priceTotals(const ProfileAvatar& avatar, int32_t& coins, int32_t& gems) {
    coins = 0;
    gems = 0;
    const Ref<Array> items = avatar.unpurchasedItems();
    for (const Value& entry : *items)
        if (const auto* item = entry.ptr<ItemBase>()) {
            coins = static_cast<int32_t>(static_cast<uint32_t>(coins) + static_cast<uint32_t>(item->cost()));
            gems = static_cast<int32_t>(static_cast<uint32_t>(gems) + static_cast<uint32_t>(item->favorCost()));
        }
}

const char* const kSingleSlots[] = {"body", "eyes", "mouth", "top", "faceAccessory", "upperAccessory",
                                    "shoes", "bottom", "leftAccessory", "rightAccessory"};
}  // namespace

// ---------------------------------------------------------------- ProfileAvatar

Ref<ProfileAvatar> ProfileAvatar::profileAvatarFromJson(const String& text) {
    Ref<ProfileAvatar> avatar = make<ProfileAvatar>();
    avatar->initFromJson(text);
    return avatar;
}

Ref<ProfileAvatar> ProfileAvatar::savedAvatar() {
    const Ref<UserInfoBase> player = GameContextBase::instance().userInfo();
    return profileAvatarFromJson(player ? player->avatar() : String());
}

void ProfileAvatar::initFromJson(const String& text) {
    String source = text;
    if (source.isEmpty()) source = GameContextBase::instance().appConstantForKey("defaultAvatar").stringValue();
    Ref<Dictionary> parsed = source.isEmpty() ? Ref<Dictionary>() : JsonParser::JSONValue(source.view()).as<Dictionary>();
    jsonData_ = parsed ? parsed->mutableCopy() : Dictionary::mutableDictionary();
}

String ProfileAvatar::JSONFragment() const { return JsonParser::writeObjectToString(Value(jsonData_)); }

String ProfileAvatar::gender() const {
    const Value value = jsonData_ ? jsonData_->objectForKey("gender") : Value();
    return value.isString() ? value.string() : String("female");
}

void ProfileAvatar::setGender(const String& gender) {
    if (jsonData_) jsonData_->setObject(Value(gender), Value("gender"));
}

bool ProfileAvatar::isSlotKey(const String& key) { return key != "gender" && key != "index"; }

Ref<ItemBase> ProfileAvatar::itemForKey(const String& slot) const {
    return jsonData_ && isSlotKey(slot) ? itemOfValue(jsonData_->objectForKey(slot)) : Ref<ItemBase>();
}

bool ProfileAvatar::setItem(const Ref<ItemBase>& item, const String& slot) {
    if (!jsonData_) jsonData_ = Dictionary::mutableDictionary();
    if (item) {
        jsonData_->setObject(Value(format("%d", item->id())), Value(slot));
        return true;
    }
    if (isMandatorySlot(slot)) return false;
    jsonData_->removeObjectForKey(slot);
    return true;
}

bool ProfileAvatar::isWearingItem(const ItemBase* item) const {
    if (!item || !jsonData_) return false;
    const String id = format("%d", item->id());
    for (const auto& entry : *jsonData_)
        if (entry.value.stringValue() == id) return true;
    return false;
}

bool ProfileAvatar::isUnpurchased(const ItemBase& item) {
    if (BoardManagerBase::instance().numberOfItemsInStorage(item.id()) != 0) return false;
    return item.cost() > 0 || item.favorCost() > 0;
}

Ref<Array> ProfileAvatar::unpurchasedItems() const {
    Ref<Array> items = Array::mutableArray();
    if (!jsonData_) return items;
    for (const auto& entry : *jsonData_) {
        if (!entry.key.isString() || !isSlotKey(entry.key.string())) continue;
        if (Ref<ItemBase> item = itemOfValue(entry.value); item && isUnpurchased(*item)) items->addObject(Value(item));
    }
    return items;
}

void ProfileAvatar::undoUnpurchasedItems() {
    if (!jsonData_) return;
    const Ref<ProfileAvatar> saved = savedAvatar();
    const Ref<Dictionary> members = jsonData_->mutableCopy();
    for (const auto& entry : *members) {
        if (!entry.key.isString() || !isSlotKey(entry.key.string())) continue;
        const Ref<ItemBase> item = itemOfValue(entry.value);
        if (item && isUnpurchased(*item)) setItem(saved->itemForKey(entry.key.string()), entry.key.string());
    }
}

void ProfileAvatar::updateUserInfoAvatar() const {
    const Ref<ProfileAvatar> saved = savedAvatar();
    if (isEqual(saved.get())) return;
    std::vector<Ref<ItemBase>> changed;
    if (jsonData_)
        for (const auto& entry : *jsonData_) {
            if (!entry.key.isString() || !isSlotKey(entry.key.string())) continue;
            const Value before = saved->jsonData() ? saved->jsonData()->objectForKey(entry.key.string()) : Value();
            if (before.longLongValue() == entry.value.longLongValue() && !before.isNil()) continue;
            if (Ref<ItemBase> item = itemOfValue(entry.value)) changed.push_back(item);
        }
    performSelector(CallCenter::getInstanceOfViewController("GameViewController").get(), "setUserAvatar:", {Value(JSONFragment())});
    if (auto* quests = dynamic_cast<VannicQuestManager*>(&QuestManagerBase::instance()))
        for (const Ref<ItemBase>& item : changed) quests->changeAvatarItem(item.get());
}

bool ProfileAvatar::isEqual(const Object* other) const {
    const auto* avatar = dynamic_cast<const ProfileAvatar*>(other);
    if (!avatar) return false;
    if (!jsonData_ || !avatar->jsonData_) return !jsonData_ == !avatar->jsonData_;
    return jsonData_->isEqual(avatar->jsonData_.get());
}

// ---------------------------------------------------------------- AvatarDisplayView

void AvatarDisplayView::init() {
    XibView::init();
    resetInInit();
}

bool AvatarDisplayView::initWithCoder(NibDecoder& coder) {
    if (!XibView::initWithCoder(coder)) return false;
    resetInInit();
    return true;
}

void AvatarDisplayView::resetInInit() {
    imageOriginMap_.clear();
    for (UIView* layer : {avatarHairBackImageView_.get(), avatarBodyImageView_.get(), avatarEyesImageView_.get(),
                          avatarMouthImageView_.get(), avatarShoesImageView_.get(), avatarBottomImageView_.get(),
                          avatarTopImageView_.get(), avatarHairFrontImageView_.get(), avatarLeftAccessoryImageView_.get(),
                          avatarRightAccessoryImageView_.get(), avatarUpperAccessoryImageView_.get(), avatarFaceAccessoryImageView_.get()})
        if (layer) imageOriginMap_[layer] = layer->frame().origin;
    xibScale_ = 1.0f;
    const Rect first = loadedView() ? loadedView()->frame() : frame();
    xibWidth_ = static_cast<float>(first.size.width);
    xibHeight_ = static_cast<float>(first.size.height);
}

void AvatarDisplayView::setupWithAvatar(const Ref<ProfileAvatar>& avatar, bool interactiveDisplay) {
    avatar_ = avatar;
    interactiveDisplay_ = interactiveDisplay;
    currentlyDisplayedItems_ = Dictionary::mutableDictionary();
    for (UIView* tag : {coinOnlyView_.get(), coinGemView_.get()})
        if (tag && tag->layer()) {
            tag->layer()->setBorderWidth(2);
            tag->layer()->setCornerRadius(3);
        }
    setFrame(frame());
    refresh();
}

bool AvatarDisplayView::slotChanged(const String& slot, const Ref<ItemBase>& item) {
    if (!currentlyDisplayedItems_) currentlyDisplayedItems_ = Dictionary::mutableDictionary();
    bool found = false;
    const Value shown = currentlyDisplayedItems_->objectForKey(slot, &found);
    const auto* drawn = shown.ptr<ItemBase>();
    if (found && (drawn == item.get() || (drawn && item && drawn->id() == item->id()))) return false;
    if (item) currentlyDisplayedItems_->setObject(Value(item), Value(slot));
    else currentlyDisplayedItems_->removeObjectForKey(slot);
    return true;
}

void AvatarDisplayView::refresh() {
    const Rect bounds = frame();
    const float wide = xibWidth_ > 0 ? static_cast<float>(bounds.size.width) / xibWidth_ : 1.0f;
    const float high = xibHeight_ > 0 ? static_cast<float>(bounds.size.height) / xibHeight_ : 1.0f;
    sizeScale_ = std::min(wide, high);
    UIImageView* const layers[] = {avatarBodyImageView_.get(), avatarEyesImageView_.get(), avatarMouthImageView_.get(),
                                   avatarTopImageView_.get(), avatarFaceAccessoryImageView_.get(), avatarUpperAccessoryImageView_.get(),
                                   avatarShoesImageView_.get(), avatarBottomImageView_.get(), avatarLeftAccessoryImageView_.get(),
                                   avatarRightAccessoryImageView_.get()};
    for (size_t i = 0; i < std::size(kSingleSlots); ++i) {
        const Ref<ItemBase> item = avatar_ ? avatar_->itemForKey(kSingleSlots[i]) : Ref<ItemBase>();
        if (!slotChanged(kSingleSlots[i], item)) continue;
        if (layers[i]) layers[i]->setHidden(!item);
        if (item) adjustView(layers[i], *item, -1);
    }
    const Ref<ItemBase> hair = avatar_ ? avatar_->itemForKey("hair") : Ref<ItemBase>();
    if (slotChanged("hair", hair)) {
        for (UIView* view : {static_cast<UIView*>(avatarHairFrontImageView_.get()), static_cast<UIView*>(avatarHairBackImageView_.get())})
            if (view) view->setHidden(!hair);
        if (hair) {
            adjustView(avatarHairFrontImageView_.get(), *hair, 0);
            adjustView(avatarHairBackImageView_.get(), *hair, 1);
        }
    }
    for (UIView* control : {coinGemView_.get(), coinOnlyView_.get(), static_cast<UIView*>(undoButton_.get()), static_cast<UIView*>(buyAllButton_.get())})
        if (control) control->setHidden(true);
    if (coinOnlyView_) coinOnlyView_->setAlpha(1);
    if (buyAllButton_) {
        buyAllButton_->setAlpha(1);
        buyAllButton_->setEnabled(true);
    }
    if (!hasRunBefore_) {
        if (avatarBodyImageView_) avatarBodyImageView_->setHidden(true);
        const WeakRef<AvatarDisplayView> self(this);
        RunLoop::main().scheduleTimer(0.1, 0, [self] {
            if (Ref<AvatarDisplayView> view = self.lock()) view->showBody();
        });
        hasRunBefore_ = true;
    }
    if (interactiveDisplay_) showPriceTag();
}

void AvatarDisplayView::showPriceTag() {
    int32_t coins = 0, gems = 0;
    if (avatar_) priceTotals(*avatar_, coins, gems);
    UIView* tag = coinOnlyView_.get();
    if (coins >= 1 && gems >= 1) {
        tag = coinGemView_.get();
        if (gemCostLabel_) gemCostLabel_->setText(StringFormats::stringWithAmount(gems));
        if (coinGemCostLabel_) coinGemCostLabel_->setText(StringFormats::stringWithAmount(coins));
    } else if (gems >= 1 || coins >= 1) {
        if (coinImageView_) coinImageView_->setImage(UIImage::nonCachedImageNamed(gems >= 1 ? "factory_item_gems.png" : "factory_item_coins.png"));
        if (coinCostLabel_) coinCostLabel_->setText(StringFormats::stringWithAmount(gems >= 1 ? gems : coins));
    } else {
        if (coinOnlyView_) coinOnlyView_->setAlpha(0.5);
        if (coinCostLabel_) coinCostLabel_->setText("0");
        if (buyAllButton_) {
            buyAllButton_->setEnabled(false);
            buyAllButton_->setAlpha(0.5);
        }
    }
    if (buyAllButton_) buyAllButton_->setHidden(false);
    if (tag) {
        tag->setHidden(false);
        if (buyAllButton_ && tag->layer()) tag->layer()->setBorderColor(buyAllButton_->titleColorForState(buyAllButton_->state()));
    }
    if (undoButton_) undoButton_->setHidden(avatar_ && avatar_->isEqual(ProfileAvatar::savedAvatar().get()));
}

void AvatarDisplayView::adjustView(UIImageView* view, const ItemBase& item, int32_t frameId) {
    if (!view) return;
    Ref<Dictionary> placement = item.croppedImageInfo();
    // Only a real dictionary places a frame; anything else under the key leaves the view as it is.
    if (placement && frameId >= 0) placement = placement->objectForKey(format("frame%d", frameId)).as<Dictionary>();
    String url;
    if (placement) {
        const float ox = placement->floatForKey("offsetX"), oy = placement->floatForKey("offsetY");
        const float w = placement->floatForKey("width"), h = placement->floatForKey("height");
        const float s = xibScale_ * sizeScale_;
        const auto found = imageOriginMap_.find(view);
        const Point origin = found == imageOriginMap_.end() ? view->frame().origin : found->second;
        const auto whole = [](double v) { return std::trunc(v); };
        view->setFrame(Rect{Point{whole(origin.x * sizeScale_ + ox * s), whole(origin.y * sizeScale_ + oy * s)},
                            Size{whole(w * s), whole(h * s)}});
        url = frameId >= 0 ? ImageUtil::itemPreviewImageUrlWithFileName(item.previewImagePath(), frameId, static_cast<int32_t>(ox), static_cast<int32_t>(oy))
                           : ImageUtil::itemPreviewImageUrlWithFileName(item.previewImagePath(), static_cast<int32_t>(ox), static_cast<int32_t>(oy));
    } else {
        url = frameId >= 0 ? ImageUtil::itemPreviewImageUrlWithFileName(item.previewImagePath(), frameId)
                           : ImageUtil::itemPreviewImageUrlWithFileName(item.previewImagePath());
    }
    if (auto* picture = dynamic_cast<Q7ImageView*>(view)) picture->setImageUrl(url);
}

void AvatarDisplayView::showBody() {
    if (avatarBodyImageView_) avatarBodyImageView_->setHidden(false);
}

void AvatarDisplayView::setItem(const Ref<ItemBase>& item) {
    if (!item || !avatar_ || item->avatarLocationKey().isEmpty()) return;
    avatar_->setItem(item, item->avatarLocationKey());
    refresh();
}

void AvatarDisplayView::unsetItem(const Ref<ItemBase>& item) {
    if (!item || !avatar_ || item->avatarLocationKey().isEmpty()) return;
    avatar_->setItem(Ref<ItemBase>(), item->avatarLocationKey());
    refresh();
}

void AvatarDisplayView::undoTapped(Object*) {
    if (avatarChangeDelegate_) avatarChangeDelegate_->undoAllRequested(*this);
}

void AvatarDisplayView::buyAllTapped(Object*) {
    if (avatarChangeDelegate_) avatarChangeDelegate_->buyAllRequested(*this);
}

// ---------------------------------------------------------------- AvatarThumbDisplayView

void AvatarThumbDisplayView::resetInInit() {
    AvatarDisplayView::resetInInit();
    xibScale_ = 0.5f;
}
