#pragma once
// A quest's illustrated story: pages of self-typing text between a left and a right
// character (one highlighted, the other dimmed) over a background, shown on the bottom edge
// of the game screen. Passing the last page (or skipping) may move the camera back, opens
// the quest's part page and closes. Main thread only.

#include <cstdint>

#include "base/PAL/Vertex.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIImage.h"
#include "base/platform/ui/UITextView.h"
#include "vannic/framework/Animation/AnimatedText.h"
#include "vannic/framework/Quests/QuestBase.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"
#include "vannic/framework/UIToolkit/XibDialogView.h"

#define QUEST_ILLUSTRATION_DIALOG_FIELDS(F)                              \
    F(Ref<UITextView>, illustrationTextView, setIllustrationTextView)    \
    F(Ref<UIView>, leftView, setLeftView)                                \
    F(Ref<Q7ImageView>, leftImageView, setLeftImageView)                 \
    F(Ref<Q7ImageView>, leftArrowImageView, setLeftArrowImageView)       \
    F(Ref<UIView>, rightView, setRightView)                              \
    F(Ref<Q7ImageView>, rightImageView, setRightImageView)               \
    F(Ref<Q7ImageView>, rightArrowImageView, setRightArrowImageView)     \
    F(Ref<Q7ImageView>, backgroundImageView, setBackgroundImageView)     \
    F(Ref<UIButton>, actionButton, setActionButton)                      \
    F(Ref<UIButton>, skipButton, setSkipButton)

class QuestIllustrationDialogView : public XibDialogView {
    DECLARE_MODEL(QuestIllustrationDialogView, XibDialogView, QUEST_ILLUSTRATION_DIALOG_FIELDS)
public:
    static constexpr const char* kExitNotification = "questIllustrationExitViewNotification";

    QuestIllustrationDialogView() = default;
    static Ref<QuestIllustrationDialogView> viewWithQuest(const Ref<QuestBase>& quest);
    // The dialog itself, for callers that make it by name.
    Ref<Object> initWithQuest(const Ref<QuestBase>& quest);
    void setupWithQuest();

    void actionClicked(Object* sender);
    void nextClicked(Object* sender);
    void skipButtonClicked(Object* sender);
    void jumpToNextPage(Object* sender);
    void exitView(Object* sender);
    static void highlight(UIView* view, const Rect& origFrame);
    static void dim(UIView* view, const Rect& origFrame);

    // Without a view given, under the game screen's view once it is loaded.
    void displayWithUnderView(UIView* underView) override;
    UIView* underView() const override;
    UIView* hitTest(const Point& point, UIEvent* event) override;

    int32_t currentIndex() const { return currentIndex_; }
    const String& curText() const { return curText_; }
    // The character image file of a page's picture name, or empty for none.
    static String characterImageFile(const String& name);

private:
    int32_t pageCount() const;
    void fillPicture(Q7ImageView* imageView, const String& name);
    void stopTyping();

    Ref<QuestBase> quest_;
    int32_t currentIndex_ = 0;
    String curText_;
    bool nextButtonClicked_ = false;
    Ref<AnimatedTextViewText> animTextViewText_;
    Vertex cachedCameraPosition_{};
    Rect origLeftImageFrame_{};
    Rect origRightImageFrame_{};
};
