#pragma once
// Server-configured notices: which texts, pictures, buttons and countdown their dialog
// shows, and how individual views of the dialog are moved or restyled.

#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Notices/DisplayNotice.h"



#define DYNAMIC_NOTICE_FIELDS(F, G, S, A)                   \
    F(String, dynamicType, setDynamicType)                  \
    F(Ref<Dictionary>, customization, setCustomization)     \
    F(Ref<Dictionary>, extraProperties, setExtraProperties) \
    F(String, backgroundImageUrl, setBackgroundImageUrl)    \
    F(String, sideImageUrl, setSideImageUrl)                \
    F(String, iconImage, setIconImage)                      \
    F(String, headerText, setHeaderText)                    \
    F(String, subTitle, setSubTitle)                        \
    F(String, bodyText, setBodyText)                        \
    F(String, mainAction, setMainAction)                    \
    F(String, mainActionText, setMainActionText)            \
    F(String, secondAction, setSecondAction)                \
    F(int32_t, timer, setTimer)                             \
    F(int32_t, startTime, setStartTime)                     \
    F(int32_t, expireTime, setExpireTime)

class DynamicNoticeBase : public DisplayNotice {
    DECLARE_SHELL_MODEL(DynamicNoticeBase, DisplayNotice, DYNAMIC_NOTICE_FIELDS)
public:
    DynamicNoticeBase() = default;
};

#define DYNAMIC_ITEM_NOTICE_FIELDS(F, G, S, A) \
    F(int32_t, itemId, setItemId)              \
    F(String, promoLabel, setPromoLabel)

class DynamicItemNotice : public DynamicNoticeBase {
    DECLARE_SHELL_MODEL(DynamicItemNotice, DynamicNoticeBase, DYNAMIC_ITEM_NOTICE_FIELDS)
public:
    DynamicItemNotice() = default;
    // Looked up on every request; nil when no item has the id.
    Ref<ItemBase> item() const;
};

class NewPromoNotice : public DynamicItemNotice {
    DECLARE_SHELL_MODEL(NewPromoNotice, DynamicItemNotice, NO_NOTICE_FIELDS)
public:
    NewPromoNotice() = default;
    bool readyToShow() override;
};

class CreatureSaleNotice : public DynamicItemNotice {
    DECLARE_SHELL_MODEL(CreatureSaleNotice, DynamicItemNotice, NO_NOTICE_FIELDS)
public:
    CreatureSaleNotice() = default;
};

#define CONGRATS_NOTICE_FIELDS(F, G, S, A) F(int32_t, itemId, setItemId)

class CongratsNotice : public DynamicNoticeBase {
    DECLARE_SHELL_MODEL(CongratsNotice, DynamicNoticeBase, CONGRATS_NOTICE_FIELDS)
public:
    CongratsNotice() = default;
};

class DynamicAnnouncement : public DynamicNoticeBase {
    DECLARE_SHELL_MODEL(DynamicAnnouncement, DynamicNoticeBase, NO_NOTICE_FIELDS)
public:
    DynamicAnnouncement() = default;
};
