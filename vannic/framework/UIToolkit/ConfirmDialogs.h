#pragma once
// Yes-or-no dialogs that call a target back with an operation when the player answers:
// the plain one (title and description), the blocking one (its own file) and the one that
// confirms selling or upgrading an item or creature with its picture, name and price in
// coins, gems or experience. Each dialog answers once: a second tap, or an answer after it
// closed, calls nothing. Main thread only.

#include "base/platform/foundation/Array.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"
#include "vannic/framework/UIToolkit/XibDialogView.h"

class UILabel;

#define CONFIRM_DIALOG_VIEW_FIELDS(F)                        \
    F(Ref<UILabel>, titleLabel, setTitleLabel)               \
    F(Ref<UILabel>, descriptionLabel, setDescriptionLabel)   \
    F(Ref<Q7ImageView>, guideImageView, setGuideImageView)   \
    F(Ref<UIButton>, yesButton, setYesButton)                \
    F(Ref<UIButton>, noButton, setNoButton)

class ConfirmDialogView : public XibDialogView {
    DECLARE_MODEL(ConfirmDialogView, XibDialogView, CONFIRM_DIALOG_VIEW_FIELDS)
public:
    // A call made on an answer: the target receives the operation, with the object as its
    // one argument when there is one.
    struct Call {
        Ref<Object> target;
        String action;
        Ref<Object> object;
        bool isSet() const { return target && !action.isEmpty(); }
        void make() const;
    };

    ConfirmDialogView() = default;
    void init() override;
    void initWithTitle(const String& title, const String& description, Object* target, const String& action, Object* object);
    void initWithTitle(const String& title, const String& description, Object* target, const String& action, Object* object,
                       Object* target2, const String& action2, Object* object2);
    static Ref<ConfirmDialogView> viewWithTitle(const String& title, const String& description, Object* target,
                                                const String& action, Object* object);
    static Ref<ConfirmDialogView> viewWithTitle(const String& title, const String& description, Object* target,
                                                const String& action, Object* object, Object* target2,
                                                const String& action2, Object* object2);

    void setGuideImage(const String& path);
    // The yes button: closes as accepted, then the confirm call (only when this closed it).
    void confirmed(Object* sender);
    // The no button: closes as dismissed, then the decline call (only when this closed it).
    void decline(Object* sender);
    // The root screen's tap sound.
    void playTapSound() override;

    const Call& confirmCall() const { return confirm_; }
    const Call& declineCall() const { return decline_; }

protected:
    void setConfirmCall(Object* target, const String& action, Object* object) { confirm_ = {Ref<Object>(target), action, Ref<Object>(object)}; }

private:
    Call confirm_;
    Call decline_;
};

class BlockConfirmDialogView : public ConfirmDialogView {
    DECLARE_CLASS(BlockConfirmDialogView, ConfirmDialogView)
public:
    static Ref<BlockConfirmDialogView> viewWithTitle(const String& title, const String& description, Object* target,
                                                     const String& action, Object* object);
};

#define CREATURE_CONFIRM_DIALOG_VIEW_FIELDS(F)                       \
    F(Ref<Q7ImageView>, itemImageView, setItemImageView)             \
    F(Ref<UILabel>, promptLabel, setPromptLabel)                     \
    F(Ref<UILabel>, itemNameLabel, setItemNameLabel)                 \
    F(Ref<UILabel>, amountLabel, setAmountLabel)                     \
    F(Ref<UIView>, coinsView, setCoinsView)                          \
    F(Ref<UIView>, coinImage, setCoinImage)                          \
    F(Ref<UIView>, gemImage, setGemImage)                            \
    F(Ref<UIView>, costViewWithXP, setCostViewWithXP)                \
    F(Ref<UILabel>, sellAmountWithXPLabel, setSellAmountWithXPLabel) \
    F(Ref<UILabel>, xpSellAmountLabel, setXpSellAmountLabel)         \
    F(Ref<Array>, seasonalOverlays, setSeasonalOverlays)

class CreatureConfirmDialogView : public ConfirmDialogView {
    DECLARE_MODEL(CreatureConfirmDialogView, ConfirmDialogView, CREATURE_CONFIRM_DIALOG_VIEW_FIELDS)
public:
    CreatureConfirmDialogView() = default;
    void initWithItemName(const String& name, long long amount, const String& imagePath, Object* target, const String& action,
                          Object* object);
    // A nil prompt hides the prompt label.
    void initWithItemName(const String& name, long long amount, const String& imagePath, const String& prompt,
                          const String& yesText, const String& noText, Object* target, const String& action, Object* object);
    void initWithItemName(const String& name, long long amount, bool hasFavorCost, const String& imagePath,
                          const String& prompt, const String& yesText, const String& noText, Object* target,
                          const String& action, Object* object);
    static Ref<CreatureConfirmDialogView> dialogWithItemName(const String& name, long long amount, const String& imagePath,
                                                             Object* target, const String& action, Object* object);
    static Ref<CreatureConfirmDialogView> dialogWithItemName(const String& name, long long amount, const String& imagePath,
                                                             const String& prompt, const String& yesText,
                                                             const String& noText, Object* target, const String& action,
                                                             Object* object);
    static Ref<CreatureConfirmDialogView> dialogWithItemName(const String& name, long long amount, bool hasFavorCost,
                                                             const String& imagePath, const String& prompt,
                                                             const String& yesText, const String& noText, Object* target,
                                                             const String& action, Object* object);

    // The confirm call, then off the screen; neither tells the delegate.
    void confirmYesButtonTapped();
    void confirmNoButtonTapped();
};

// Hides each view of the list unless the current board is of version 1.
void showSeasonalOverlaysOnlyOnFirstBoardVersion(const Array* overlays);
