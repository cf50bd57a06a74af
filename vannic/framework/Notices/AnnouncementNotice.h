#pragma once
// Free-form announcements: a server picture with a text, a main button and a close button
// placed where the notice says; they may sell items.

#include "vannic/framework/Notices/DisplayNotice.h"

#define ANNOUNCEMENT_NOTICE_FIELDS(F, G, S, A)              \
    F(Ref<Array>, items, setItems)                          \
    F(String, backgroundImageUrl, setBackgroundImageUrl)    \
    F(int32_t, width, setWidth)                             \
    F(int32_t, height, setHeight)                           \
    G(String, text, setText)                                \
    F(int32_t, textX, setTextX)                             \
    F(int32_t, textY, setTextY)                             \
    F(int32_t, textW, setTextW)                             \
    F(int32_t, textH, setTextH)                             \
    F(int32_t, textR, setTextR)                             \
    F(int32_t, textG, setTextG)                             \
    F(int32_t, textB, setTextB)                             \
    F(int32_t, textA, setTextA)                             \
    F(int32_t, textFontSize, setTextFontSize)               \
    F(Ref<Dictionary>, info, setInfo)                       \
    F(int32_t, buttonX, setButtonX)                         \
    F(int32_t, buttonY, setButtonY)                         \
    F(int32_t, buttonW, setButtonW)                         \
    F(int32_t, buttonH, setButtonH)                         \
    F(bool, closeButtonVisible, setCloseButtonVisible)      \
    F(String, closeButtonImageUrl, setCloseButtonImageUrl)  \
    F(int32_t, closeX, setCloseX)                           \
    F(int32_t, closeY, setCloseY)                           \
    F(int32_t, closeW, setCloseW)                           \
    F(int32_t, closeH, setCloseH)                           \
    F(float, closeDelay, setCloseDelay)                     \
    F(bool, isScreenTappable, setIsScreenTappable)

class AnnouncementNoticeBase : public DisplayNotice {
    DECLARE_SHELL_MODEL(AnnouncementNoticeBase, DisplayNotice, ANNOUNCEMENT_NOTICE_FIELDS)
public:
    AnnouncementNoticeBase() = default;
    Ref<Array> allImages() const override;
};

class AnnouncementNotice : public AnnouncementNoticeBase {
    DECLARE_SHELL_MODEL(AnnouncementNotice, AnnouncementNoticeBase, NO_NOTICE_FIELDS)
public:
    AnnouncementNotice() = default;
    bool readyToShow() override;
    // The stored text with "$localizedPrice" replaced by the sold pack's store price.
    String text() const override;

private:
    // The item id after "TavrelApi:buyPack:" in the action; 0 for any other action.
    int64_t packItemId() const;
};

class StageEventPromoAnnouncementNotice : public AnnouncementNotice {
    DECLARE_SHELL_MODEL(StageEventPromoAnnouncementNotice, AnnouncementNotice, NO_NOTICE_FIELDS)
public:
    StageEventPromoAnnouncementNotice() = default;
    void wasViewed() override;
    void wasAccepted() override;
};
