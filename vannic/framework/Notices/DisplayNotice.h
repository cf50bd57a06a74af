#pragma once
// Messages the server sends with the game data for the player to see. The game context
// keeps them in its mandatory, optional and active lists; each record knows which images
// it needs on the device and when it may show. The dialogs that show them live beside.

#include <cstdint>

#include "base/PAL/ModelObject.h"
#include "base/platform/foundation/Array.h"
#include "vannic/framework/Shell/ShellModel.h"

#define DISPLAY_NOTICE_FIELDS(F, G, S, A)       \
    G(String, requiredVC, setRequiredVC)        \
    F(String, action, setAction)                \
    F(String, icon, setIcon)                    \
    F(int32_t, boardVersion, setBoardVersion)   \
    F(int32_t, minLevel, setMinLevel)           \
    F(int32_t, endTime, setEndTime)             \
    F(bool, showingNotice, setShowingNotice)    \
    F(bool, hasAttemptedLoad, setHasAttemptedLoad)

class DisplayNotice : public ModelObject {
    DECLARE_SHELL_MODEL(DisplayNotice, ModelObject, DISPLAY_NOTICE_FIELDS)
public:
    DisplayNotice() = default;

    // YES when the notice may be shown now; a missing image is requested and answers NO.
    virtual bool readyToShow();
    // The names of the images that must be on the device first; empty names left out.
    virtual Ref<Array> allImages() const;
    // Told when its dialog has appeared and when its main button is pressed.
    virtual void wasViewed() {}
    virtual void wasAccepted() {}

    // The notice's entries of a game-context list: anything that is not a notice (an
    // unknown "type" reads as a plain dictionary) is left out with a log line.
    static Ref<Array> noticesInList(const Array* list);

protected:
    // The screen supports notices for requiredVC and the player is not in the tutorial.
    bool screenAllowsNotice() const;
    // Requests every image not yet cached; YES when none was missing.
    bool imagesCached();
    // Appends each non-empty name.
    static void addImages(Array& images, std::initializer_list<String> names);
    bool baseReadyToShow() { return screenAllowsNotice() && imagesCached(); }
};

#define MANDATORY_NOTICE_FIELDS(F, G, S, A)    \
    F(String, url, setUrl)                     \
    F(String, html, setHtml)                   \
    F(String, text, setText)                   \
    F(String, headerText, setHeaderText)       \
    F(String, buttonText, setButtonText)       \
    F(String, buttonImage, setButtonImage)     \
    F(String, backgroundImage, setBackgroundImage) \
    F(bool, hasButton, setHasButton)

class MandatoryNotice : public DisplayNotice {
    DECLARE_SHELL_MODEL(MandatoryNotice, DisplayNotice, MANDATORY_NOTICE_FIELDS)
public:
    MandatoryNotice() = default;
    bool readyToShow() override;
    Ref<Array> allImages() const override;
};

#define OPTIONAL_NOTICE_FIELDS(F, G, S, A)     \
    F(String, headerText, setHeaderText)       \
    F(String, text, setText)                   \
    F(String, buttonText, setButtonText)       \
    F(String, headerImage, setHeaderImage)     \
    F(String, buttonImage, setButtonImage)     \
    F(String, backgroundImage, setBackgroundImage)

class OptionalNotice : public DisplayNotice {
    DECLARE_SHELL_MODEL(OptionalNotice, DisplayNotice, OPTIONAL_NOTICE_FIELDS)
public:
    OptionalNotice() = default;
    Ref<Array> allImages() const override;
};

#define SALE_NOTICE_FIELDS(F, G, S, A)         \
    F(int32_t, discount, setDiscount)          \
    F(int32_t, dialogStyle, setDialogStyle)    \
    F(Ref<Array>, productIds, setProductIds)   \
    F(int32_t, expiredTime, setExpiredTime)

class SaleNotice : public DisplayNotice {
    DECLARE_SHELL_MODEL(SaleNotice, DisplayNotice, SALE_NOTICE_FIELDS)
public:
    SaleNotice() = default;
    bool readyToShow() override;
};

#define GIFT_SALE_NOTICE_FIELDS(F, G, S, A)    \
    F(Ref<Array>, productIds, setProductIds)   \
    F(int32_t, expiredTime, setExpiredTime)    \
    F(int32_t, itemId, setItemId)              \
    F(String, notice, setNotice)

class GiftSaleNotice : public DisplayNotice {
    DECLARE_SHELL_MODEL(GiftSaleNotice, DisplayNotice, GIFT_SALE_NOTICE_FIELDS)
public:
    GiftSaleNotice() = default;
    bool readyToShow() override;
};

#define NO_NOTICE_FIELDS(F, G, S, A)

class StageEventBoostNotice : public DisplayNotice {
    DECLARE_SHELL_MODEL(StageEventBoostNotice, DisplayNotice, NO_NOTICE_FIELDS)
public:
    StageEventBoostNotice() = default;
    bool readyToShow() override;
};

#define GACHA_EVENT_NOTICE_FIELDS(F, G, S, A)  \
    F(bool, eventIsActive, setEventIsActive)   \
    F(int32_t, eventStartTime, setEventStartTime)

class GachaEventNotice : public DisplayNotice {
    DECLARE_SHELL_MODEL(GachaEventNotice, DisplayNotice, GACHA_EVENT_NOTICE_FIELDS)
public:
    GachaEventNotice() = default;
    String getText() const;
};

#define LIMITED_TIME_ITEM_NOTICE_FIELDS(F, G, S, A) \
    F(int32_t, expiredTime, setExpiredTime)         \
    F(int32_t, itemId, setItemId)                   \
    F(String, details, setDetails)

class LimitedTimeItemNoticeBase : public DisplayNotice {
    DECLARE_SHELL_MODEL(LimitedTimeItemNoticeBase, DisplayNotice, LIMITED_TIME_ITEM_NOTICE_FIELDS)
public:
    LimitedTimeItemNoticeBase() = default;
    bool readyToShow() override;
};

class LimitedTimeItemNotice : public LimitedTimeItemNoticeBase {
    DECLARE_SHELL_MODEL(LimitedTimeItemNotice, LimitedTimeItemNoticeBase, NO_NOTICE_FIELDS)
public:
    LimitedTimeItemNotice() = default;
};

#define ACTIVE_NOTICE_FIELDS(F, G, S, A)       \
    F(String, iconImage, setIconImage)         \
    F(int32_t, startTime, setStartTime)        \
    F(int32_t, priority, setPriority)          \
    F(Ref<Array>, conditions, setConditions)

class ActiveNotice : public DisplayNotice {
    DECLARE_SHELL_MODEL(ActiveNotice, DisplayNotice, ACTIVE_NOTICE_FIELDS)
public:
    ActiveNotice() = default;
};

class WorldEventNotice : public ActiveNotice {
    DECLARE_SHELL_MODEL(WorldEventNotice, ActiveNotice, NO_NOTICE_FIELDS)
public:
    WorldEventNotice() = default;
    bool readyToShow() override;
    Ref<Array> allImages() const override;
};

// The dialog class a sale, gift sale, limited-time item or announcement notice opens in, and
// the initialiser it is made with; null for any other kind of notice.
struct NoticeDialogClass {
    const char* dialog;
    const char* init;
};
const NoticeDialogClass* noticeDialogClass(const DisplayNotice& notice);
