#include "vannic/framework/Animation/AnimatedText.h"

#include <algorithm>
#include <vector>

#include "base/platform/ui/CALayer.h"
#include "base/platform/ui/UILabel.h"
#include "base/platform/ui/UITextView.h"

namespace {
// The layers' "animated-text" entries. The platform's layers keep no free-form values, so
// they live here, dropped with their layer.
std::vector<std::pair<WeakRef<CALayer>, Ref<Object>>>& animatedTexts() {
    static std::vector<std::pair<WeakRef<CALayer>, Ref<Object>>> entries;
    return entries;
}

Ref<Object> animatedTextOf(CALayer* layer) {
    auto& entries = animatedTexts();
    std::erase_if(entries, [](const auto& e) { return e.first.expired(); });
    for (const auto& e : entries) {
        if (e.first.refersTo(layer)) return e.second;
    }
    return nullptr;
}

void setAnimatedText(CALayer* layer, Object* text) {
    auto& entries = animatedTexts();
    std::erase_if(entries, [layer](const auto& e) { return e.first.expired() || e.first.refersTo(layer); });
    if (text) entries.emplace_back(WeakRef<CALayer>(layer), Ref<Object>(text));
}

// Clears the entry while it still holds this typewriter (a newer one may have taken it).
void clearAnimatedText(CALayer* layer, Object* text) {
    if (animatedTextOf(layer).get() == text) setAnimatedText(layer, nullptr);
}

// The first `units` UTF-16 units of the text, never cutting a character in two.
String utf16Prefix(const String& text, size_t units) {
    const std::string_view s = text.view();
    size_t i = 0, counted = 0;
    while (i < s.size()) {
        const auto lead = static_cast<unsigned char>(s[i]);
        const size_t bytes = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        const size_t width = bytes == 4 ? 2 : 1;
        if (counted + width > units) break;
        counted += width;
        i = std::min(s.size(), i + bytes);
    }
    return String(s.substr(0, i));
}
}  // namespace

// ---- label ----

void AnimatedLabelText::animatedText(const String& text, UILabel* label) {
    if (!label || label->text() == text) return;
    if (auto running = cast<AnimatedLabelText>(animatedTextOf(label->layer()))) running->stopAnimation();
    auto typing = make<AnimatedLabelText>(text, label);
    typing->startTimer();
}

AnimatedLabelText::AnimatedLabelText(const String& text, UILabel* label) : text_(text), label_(label) {
    if (label) setAnimatedText(label->layer(), this);
}

void AnimatedLabelText::startTimer() {
    if (timer_) timer_->invalidate();
    // The run loop keeps this object, the timer's target, until the timer stops.
    timer_ = RunLoop::main().scheduleTimer(0.05, 0.05, [this] { timerFireMethod(); }, this);
}

void AnimatedLabelText::timerFireMethod() {
    if (!label_ || index_ > text_.length()) {
        Ref<AnimatedLabelText> keep(this);
        if (timer_) timer_->invalidate();
        if (label_) clearAnimatedText(label_->layer(), this);
        return;
    }
    label_->setText(utf16Prefix(text_, index_));
    ++index_;
}

void AnimatedLabelText::stopAnimation() {
    if (timer_) timer_->invalidate();
}

// ---- text view ----

Ref<AnimatedTextViewText> AnimatedTextViewText::animatedText(const String& text, UITextView* textView) {
    if (!textView || textView->text() == text) return nullptr;
    if (auto running = cast<AnimatedTextViewText>(animatedTextOf(textView->layer()))) running->stopAnimation();
    return make<AnimatedTextViewText>(text, textView);
}

AnimatedTextViewText::AnimatedTextViewText(const String& text, UITextView* textView) : text_(text), textView_(textView) {
    if (textView) setAnimatedText(textView->layer(), this);
    timer_ = RunLoop::main().scheduleTimer(0.025, 0.025, [this] { timerFireMethod(); }, this);
}

void AnimatedTextViewText::timerFireMethod() {
    if (!textView_ || index_ > text_.length()) {
        stopAnimation();
        return;
    }
    textView_->setText(utf16Prefix(text_, index_));
    ++index_;
}

void AnimatedTextViewText::stopAnimation() {
    Ref<AnimatedTextViewText> keep(this);
    if (textView_) clearAnimatedText(textView_->layer(), this);
    if (timer_) timer_->invalidate();
    timer_ = nullptr;
}

bool AnimatedTextViewText::isAnimating() const { return index_ <= text_.length(); }
