#pragma once
// The records of the maker's other apps that the game data advertise: each knows whether
// its app is on the device, whether its pictures are cached, and what a tap on it does.

#include <cstdint>

#include "base/PAL/ModelObject.h"
#include "vannic/framework/Content/DownloadManager.h"
#include "vannic/framework/Shell/ShellModel.h"

#define EXECUTABLE_PROMOTION_AD_FIELDS(F, G, S, A)       \
    F(String, appHandler, setAppHandler)                 \
    F(String, engagementUrl, setEngagementUrl)           \
    F(String, installUrl, setInstallUrl)                 \
    F(String, fallbackInstallUrl, setFallbackInstallUrl) \
    F(int32_t, appleAppId, setAppleAppId)                \
    F(int32_t, androidAppId, setAndroidAppId)

class ExecutablePromotionAd : public ModelObject {
    DECLARE_SHELL_MODEL(ExecutablePromotionAd, ModelObject, EXECUTABLE_PROMOTION_AD_FIELDS)
public:
    ExecutablePromotionAd() = default;
    int32_t appId() const { return appleAppId_; }
    // The app is on the device: the platform can open its handler URL.
    bool launchable() const;
    virtual void executeTouchAction() { executeTouchActionFromLocation(String()); }
    void executeTouchActionFromLocation(const String& location);

    // The engagement URL with the location added ("?location=" or "&location="); unchanged
    // for an empty location.
    static String engagementUrlWithLocation(const String& url, const String& location);
    // The ping's time-out: the server constant when above 0, else 1 second.
    static double engagementTimeout();
    // Only web URLs are pinged; the answer is ignored.
    static void pingEngagementUrl(const String& url);
    static bool canOpenHandler(const String& handler);
    // An http or https address with nothing but URL characters.
    static bool isWebUrl(const std::string& url);
};

// Told when the pictures of a dialog ad have arrived.
class PromotionAdDialogDelegate {
public:
    virtual ~PromotionAdDialogDelegate() = default;
    virtual void promotionAdIsReady() = 0;
};

#define PROMOTION_AD_DIALOG_FIELDS(F, G, S, A)             \
    F(String, backgroundImageUrl, setBackgroundImageUrl)   \
    F(int32_t, buttonH, setButtonH)                        \
    F(int32_t, buttonW, setButtonW)                        \
    F(int32_t, buttonX, setButtonX)                        \
    F(int32_t, buttonY, setButtonY)                        \
    F(String, closeButtonImageUrl, setCloseButtonImageUrl) \
    F(float, closeDelay, setCloseDelay)                    \
    F(int32_t, closeH, setCloseH)                          \
    F(int32_t, closeW, setCloseW)                          \
    F(int32_t, closeX, setCloseX)                          \
    F(int32_t, closeY, setCloseY)                          \
    F(int32_t, height, setHeight)                          \
    F(bool, isScreenTappable, setIsScreenTappable)         \
    F(String, text, setText)                               \
    F(int32_t, textH, setTextH)                            \
    F(int32_t, textW, setTextW)                            \
    F(int32_t, textX, setTextX)                            \
    F(int32_t, textY, setTextY)                            \
    F(int32_t, textR, setTextR)                            \
    F(int32_t, textG, setTextG)                            \
    F(int32_t, textB, setTextB)                            \
    F(int32_t, textA, setTextA)                            \
    F(int32_t, width, setWidth)

class PromotionAdDialog : public ExecutablePromotionAd, public DownloadDelegate {
    DECLARE_SHELL_MODEL(PromotionAdDialog, ExecutablePromotionAd, PROMOTION_AD_DIALOG_FIELDS)
public:
    PromotionAdDialog() = default;
    PromotionAdDialogDelegate* delegate() const { return delegate_; }
    void setDelegate(PromotionAdDialogDelegate* delegate) { delegate_ = delegate; }
    // Both pictures cached; the missing ones are requested.
    bool isReady();
    void downloadComplete(Download* download) override;

private:
    PromotionAdDialogDelegate* delegate_ = nullptr;
};

#define PROMOTION_AD_BAR_ITEM_FIELDS(F, G, S, A)       \
    F(String, imageUrl, setImageUrl)                   \
    F(int32_t, width, setWidth)                        \
    F(int32_t, notificationBubble, setNotificationBubble) \
    F(Ref<PromotionAdDialog>, dialogAd, setDialogAd)

class PromotionAdBarItem : public ExecutablePromotionAd {
    DECLARE_SHELL_MODEL(PromotionAdBarItem, ExecutablePromotionAd, PROMOTION_AD_BAR_ITEM_FIELDS)
public:
    PromotionAdBarItem() = default;
    // Opens the item's dialog, untracked, when its pictures are cached; else nothing.
    void executeTouchAction() override;
};

#define PROMOTION_AD_MENU_ITEM_FIELDS(F, G, S, A)         \
    F(String, description, setDescription)                \
    F(String, iconImageUrl, setIconImageUrl)              \
    F(String, installButtonText, setInstallButtonText)    \
    F(int32_t, notificationBubble, setNotificationBubble) \
    F(String, playButtonText, setPlayButtonText)          \
    F(String, title, setTitle)                            \
    F(bool, isBackgroundTappable, setIsBackgroundTappable) \
    F(String, bannerUrl, setBannerUrl)

class PromotionAdMenuItem : public ExecutablePromotionAd {
    DECLARE_SHELL_MODEL(PromotionAdMenuItem, ExecutablePromotionAd, PROMOTION_AD_MENU_ITEM_FIELDS)
public:
    PromotionAdMenuItem() = default;
};

class PromotionAdNewsIconDelegate {
public:
    virtual ~PromotionAdNewsIconDelegate() = default;
    virtual void promotionAdNewsIconIsReady() = 0;
};

#define PROMOTION_AD_NEWS_ICON_FIELDS(F, G, S, A) \
    F(String, imageUrl, setImageUrl)              \
    F(Ref<PromotionAdDialog>, dialogAd, setDialogAd)

class PromotionAdNewsIcon : public ModelObject, public PromotionAdDialogDelegate {
    DECLARE_SHELL_MODEL(PromotionAdNewsIcon, ModelObject, PROMOTION_AD_NEWS_ICON_FIELDS)
public:
    PromotionAdNewsIcon() = default;
    ~PromotionAdNewsIcon() override;
    PromotionAdNewsIconDelegate* delegate() const { return delegate_; }
    void setDelegate(PromotionAdNewsIconDelegate* delegate) { delegate_ = delegate; }
    bool isReady();
    void promotionAdIsReady() override;

private:
    PromotionAdNewsIconDelegate* delegate_ = nullptr;
};

#define PROMOTION_AD_SOCIAL_ROW_FIELDS(F, G, S, A)     \
    F(String, installButtonText, setInstallButtonText) \
    F(String, playButtonText, setPlayButtonText)       \
    F(String, description, setDescription)             \
    F(String, iconImageUrl, setIconImageUrl)           \
    F(int32_t, textR, setTextR)                        \
    F(int32_t, textG, setTextG)                        \
    F(int32_t, textB, setTextB)                        \
    F(int32_t, textA, setTextA)

class PromotionAdSocialRow : public ExecutablePromotionAd {
    DECLARE_SHELL_MODEL(PromotionAdSocialRow, ExecutablePromotionAd, PROMOTION_AD_SOCIAL_ROW_FIELDS)
public:
    PromotionAdSocialRow() = default;
    String actionButtonText() const { return launchable() ? playButtonText_ : installButtonText_; }
};

#define PROMOTION_AD_AVATAR_FIELDS(F, G, S, A)     \
    F(String, iconImageUrl, setIconImageUrl)       \
    F(Ref<PromotionAdDialog>, dialog, setDialog)   \
    F(int32_t, avatarId, setAvatarId)

class PromotionAdAvatar : public ExecutablePromotionAd {
    DECLARE_SHELL_MODEL(PromotionAdAvatar, ExecutablePromotionAd, PROMOTION_AD_AVATAR_FIELDS)
public:
    PromotionAdAvatar() = default;
    bool isReady() { return dialog_ && dialog_->isReady(); }
};

#define PROMOTION_AD_BILLBOARD_FIELDS(F, G, S, A)                  \
    F(float, width, setWidth)                                      \
    F(float, height, setHeight)                                    \
    F(float, billboardWidth, setBillboardWidth)                    \
    F(float, billboardHeight, setBillboardHeight)                  \
    F(float, offsetX, setOffsetX)                                  \
    F(float, offsetY, setOffsetY)                                  \
    F(float, offsetZ, setOffsetZ)                                  \
    F(float, billboardOffsetX, setBillboardOffsetX)                \
    F(float, billboardOffsetY, setBillboardOffsetY)                \
    F(float, billboardOffsetZ, setBillboardOffsetZ)                \
    F(String, billboardAdTexture, setBillboardAdTexture)           \
    F(String, billboardAdMotionFile, setBillboardAdMotionFile)     \
    F(String, billboardFrameTexture, setBillboardFrameTexture)     \
    F(String, billboardFrameMotionFile, setBillboardFrameMotionFile) \
    F(Ref<Dictionary>, billboardAngle, setBillboardAngle)          \
    F(bool, zWrite, setZWrite)                                     \
    F(bool, zTest, setZTest)                                       \
    F(bool, cameraFacing, setCameraFacing)                         \
    F(int32_t, blendMode, setBlendMode)                            \
    F(bool, usesPerPixelSelection, setUsesPerPixelSelection)       \
    F(Ref<PromotionAdDialog>, adDialog, setAdDialog)

class PromotionAdBillboard : public ExecutablePromotionAd {
    DECLARE_SHELL_MODEL(PromotionAdBillboard, ExecutablePromotionAd, PROMOTION_AD_BILLBOARD_FIELDS)
public:
    PromotionAdBillboard() = default;
    // Both textures and the dialog are ready; every missing file is requested in this call.
    bool isReady();
};

#define CROSS_PROMOTION_ITEM_FIELDS(F, G, S, A)    \
    F(String, description, setDescription)         \
    F(int32_t, appId, setAppId)                    \
    F(int32_t, expirationTime, setExpirationTime)  \
    F(String, icon, setIcon)                       \
    F(String, action, setAction)                   \
    F(String, appHandler, setAppHandler)           \
    F(String, engagementUrl, setEngagementUrl)     \
    F(String, installUrl, setInstallUrl)

class CrossPromotionItem : public ModelObject {
    DECLARE_SHELL_MODEL(CrossPromotionItem, ModelObject, CROSS_PROMOTION_ITEM_FIELDS)
public:
    CrossPromotionItem() = default;
    // Opens the installed app (after the ping) or hands the action to the dialog manager.
    void executeTouchAction();
};

#define OFFER_ITEM_FIELDS(F, G, S, A) \
    F(String, imageUrl, setImageUrl)  \
    F(int64_t, appId, setAppId)

class OfferItem : public ModelObject {
    DECLARE_SHELL_MODEL(OfferItem, ModelObject, OFFER_ITEM_FIELDS)
public:
    OfferItem() = default;
    void getOffer();
    static String offerUrlForAppId(int64_t appId);
};
