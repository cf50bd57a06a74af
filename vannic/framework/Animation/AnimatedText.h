#pragma once
// Typewriter texts: a label or text view shows its text growing by one character (UTF-16
// unit) per tick of a timer on the main run loop, starting from the empty text. A running
// typewriter is kept with its view's layer under "animated-text"; the next one on the same
// view stops it. Main thread only.

#include "base/platform/foundation/RunLoop.h"
#include "base/platform/foundation/String.h"

class UILabel;
class UITextView;

class AnimatedLabelText : public Object {
public:
    // Nothing when the label is nil or already shows exactly this text.
    static void animatedText(const String& text, UILabel* label);
    AnimatedLabelText(const String& text, UILabel* label);

    // Every 0.05 s.
    void startTimer();
    void timerFireMethod();
    // Only stops the timer.
    void stopAnimation();

    const String& text() const { return text_; }
    const Ref<UILabel>& label() const { return label_; }
    uint32_t index() const { return index_; }

private:
    String text_;
    Ref<UILabel> label_;
    Ref<Timer> timer_;
    uint32_t index_ = 0;
};

class AnimatedTextViewText : public Object {
public:
    // nil when the text view is nil or already shows exactly this text; else the running
    // typewriter, ticking every 0.025 s.
    static Ref<AnimatedTextViewText> animatedText(const String& text, UITextView* textView);
    AnimatedTextViewText(const String& text, UITextView* textView);

    void timerFireMethod();
    // Stops the timer and forgets the layer's entry.
    void stopAnimation();
    bool isAnimating() const;

    const String& text() const { return text_; }
    const Ref<UITextView>& textView() const { return textView_; }
    const Ref<Timer>& timer() const { return timer_; }
    uint32_t index() const { return index_; }

private:
    String text_;
    Ref<UITextView> textView_;
    Ref<Timer> timer_;
    uint32_t index_ = 0;
};
