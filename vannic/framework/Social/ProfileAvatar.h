#pragma once
// A player's avatar: the JSON text with "gender", an optional picture "index" and one item id
// per body slot, in object form; and the view that draws a dress-up avatar from layered item
// pictures, with the price of worn items the player does not own when it is interactive.

#include <cstdint>
#include <unordered_map>

#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"
#include "vannic/framework/UIToolkit/XibView.h"

#define PROFILE_AVATAR_FIELDS(F) F(Ref<Dictionary>, jsonData, setJsonData)

class ProfileAvatar : public Object {
    DECLARE_MODEL(ProfileAvatar, Object, PROFILE_AVATAR_FIELDS)
public:
    ProfileAvatar() = default;
    // Empty text: the constants' "defaultAvatar"; text that is not a JSON object: no members.
    static Ref<ProfileAvatar> profileAvatarFromJson(const String& text);
    void initFromJson(const String& text);
    // The player record's avatar, read afresh.
    static Ref<ProfileAvatar> savedAvatar();

    String JSONFragment() const;
    String gender() const;
    void setGender(const String& gender);
    // None for a missing slot or a value that is not a whole decimal id.
    Ref<ItemBase> itemForKey(const String& slot) const;
    // NO, changing nothing, when nil would empty a slot of "mandatoryAvatarItemLocations".
    bool setItem(const Ref<ItemBase>& item, const String& slot);
    bool isWearingItem(const ItemBase* item) const;
    // Worn, priced in either currency, and not held in storage.
    Ref<Array> unpurchasedItems() const;
    void undoUnpurchasedItems();
    // Saves this avatar as the player's through the game screen when it differs, and reports
    // each newly worn item to the quests.
    void updateUserInfoAvatar() const;
    bool isEqual(const Object* other) const override;

    // "gender" and "index" describe the picture; every other member is a slot.
    static bool isSlotKey(const String& key);
    static bool isUnpurchased(const ItemBase& item);
};

class AvatarDisplayView;

// Told when the display's undo or buy-all button is tapped.
class AvatarChangeDelegate {
public:
    virtual ~AvatarChangeDelegate() = default;
    virtual void undoAllRequested(AvatarDisplayView& view) = 0;
    virtual void buyAllRequested(AvatarDisplayView& view) = 0;
};

#define AVATAR_DISPLAY_VIEW_FIELDS(F)                                                          \
    F(Ref<ProfileAvatar>, avatar, setAvatar)                                                   \
    F(bool, interactiveDisplay, setInteractiveDisplay)                                         \
    F(Ref<Q7NoClearImageView>, avatarHairBackImageView, setAvatarHairBackImageView)            \
    F(Ref<Q7NoClearImageView>, avatarBodyImageView, setAvatarBodyImageView)                    \
    F(Ref<Q7NoClearImageView>, avatarEyesImageView, setAvatarEyesImageView)                    \
    F(Ref<Q7NoClearImageView>, avatarMouthImageView, setAvatarMouthImageView)                  \
    F(Ref<Q7NoClearImageView>, avatarShoesImageView, setAvatarShoesImageView)                  \
    F(Ref<Q7NoClearImageView>, avatarBottomImageView, setAvatarBottomImageView)                \
    F(Ref<Q7NoClearImageView>, avatarTopImageView, setAvatarTopImageView)                      \
    F(Ref<Q7NoClearImageView>, avatarHairFrontImageView, setAvatarHairFrontImageView)          \
    F(Ref<Q7NoClearImageView>, avatarLeftAccessoryImageView, setAvatarLeftAccessoryImageView)  \
    F(Ref<Q7NoClearImageView>, avatarRightAccessoryImageView, setAvatarRightAccessoryImageView) \
    F(Ref<Q7NoClearImageView>, avatarUpperAccessoryImageView, setAvatarUpperAccessoryImageView) \
    F(Ref<Q7NoClearImageView>, avatarFaceAccessoryImageView, setAvatarFaceAccessoryImageView)  \
    F(Ref<Q7NoClearImageView>, avatarDressImageView, setAvatarDressImageView)                  \
    F(Ref<Dictionary>, currentlyDisplayedItems, setCurrentlyDisplayedItems)                    \
    F(float, xibWidth, setXibWidth)                                                            \
    F(float, xibHeight, setXibHeight)                                                          \
    F(float, sizeScale, setSizeScale)                                                          \
    F(Ref<UIView>, coinOnlyView, setCoinOnlyView)                                              \
    F(Ref<UIImageView>, coinImageView, setCoinImageView)                                       \
    F(Ref<UILabel>, coinCostLabel, setCoinCostLabel)                                           \
    F(Ref<UIView>, coinGemView, setCoinGemView)                                                \
    F(Ref<UILabel>, gemCostLabel, setGemCostLabel)                                             \
    F(Ref<UILabel>, coinGemCostLabel, setCoinGemCostLabel)                                     \
    F(Ref<UIButton>, undoButton, setUndoButton)                                                \
    F(Ref<UIButton>, buyAllButton, setBuyAllButton)

class AvatarDisplayView : public XibView {
    DECLARE_MODEL(AvatarDisplayView, XibView, AVATAR_DISPLAY_VIEW_FIELDS)
public:
    AvatarDisplayView() = default;
    void init() override;
    bool initWithCoder(NibDecoder& coder) override;
    virtual void resetInInit();

    void setupWithAvatar(const Ref<ProfileAvatar>& avatar) { setupWithAvatar(avatar, false); }
    void setupWithAvatar(const Ref<ProfileAvatar>& avatar, bool interactiveDisplay);
    void refresh();
    // Places and loads one layer's picture; frame −1 is the item's single picture.
    virtual void adjustView(UIImageView* view, const ItemBase& item, int32_t frameId);
    void showBody();
    void setItem(const Ref<ItemBase>& item);
    void unsetItem(const Ref<ItemBase>& item);
    void undoTapped(Object* sender);
    void buyAllTapped(Object* sender);

    AvatarChangeDelegate* avatarChangeDelegate() const { return avatarChangeDelegate_; }
    void setAvatarChangeDelegate(AvatarChangeDelegate* delegate) { avatarChangeDelegate_ = delegate; }
    float xibScale() const { return xibScale_; }
    bool hasRunBefore() const { return hasRunBefore_; }

protected:
    float xibScale_ = 1.0f;

private:
    // The slot's item changed since it was drawn: the entry now holds the new one.
    bool slotChanged(const String& slot, const Ref<ItemBase>& item);
    void showPriceTag();

    std::unordered_map<const UIView*, Point> imageOriginMap_;
    AvatarChangeDelegate* avatarChangeDelegate_ = nullptr;
    bool hasRunBefore_ = false;
};

// Half-size placements for list rows.
class AvatarThumbDisplayView : public AvatarDisplayView {
    DECLARE_CLASS(AvatarThumbDisplayView, AvatarDisplayView)
public:
    AvatarThumbDisplayView() = default;
    void resetInInit() override;
    // Rows show the avatar picture instead of the dress-up thumbnail.
    static bool shouldShowAvatarThumbnail() { return false; }
};
