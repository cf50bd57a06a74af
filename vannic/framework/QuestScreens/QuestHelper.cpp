#include "vannic/framework/QuestScreens/QuestHelper.h"

#include "base/platform/ui/UIImage.h"
#include "base/platform/ui/UIImageView.h"
#include "vannic/framework/Animation/AnimUtils.h"
#include "vannic/framework/Images/UIImageAdditions.h"
#include "vannic/framework/UIToolkit/ViewArrangement.h"

DEFINE_CLASS(QuestHelper)

namespace {
Ref<UIImageView> bubbleAt(const Ref<UIImage>& image, const Point& center) {
    Ref<UIImageView> bubble = make<UIImageView>(image);
    const Size size = image ? image->size() : Size{0, 0};
    ViewArrangement::setScaledFrame(*bubble, {{0, 0}, {size.width / 2, size.height / 2}});
    bubble->setCenter(center);
    return bubble;
}
}  // namespace

void QuestHelper::setBarProgress(int32_t n, int32_t c, UIView* bar, UIView* bubbles, bool showAnimation) {
    if (!bar || !bubbles) return;
    const std::vector<Ref<UIView>> old = bubbles->subviews();
    for (const Ref<UIView>& view : old) view->removeFromSuperview();
    if (n < 2) return;
    const Ref<UIImage> empty = nonCachedPngImageNamed("progress_bubble_empty.png");
    const Ref<UIImage> fill = nonCachedPngImageNamed("progress_bubble_fill.png");
    const Ref<UIImage> glowImage = nonCachedPngImageNamed("progress_bubble_glow.png");
    const Rect barFrame = bar->frame();
    const double width = barFrame.size.width;
    const double spacing = width / (n - 1);
    const double middle = bubbles->bounds().size.height / 2;
    for (int32_t i = 0; i < n; ++i) {
        const Point center{spacing * i, middle};
        Ref<UIImageView> bubble = bubbleAt(i < c ? fill : empty, center);
        bubbles->addSubview(bubble.get());
        if (i == c) {
            Ref<UIImageView> glow = bubbleAt(glowImage, center);
            bubbles->insertSubviewBelowSubview(glow.get(), bubble.get());
            if (showAnimation) AnimUtils::glow(glow.get());
        }
    }
    const int32_t reached = c >= n ? c - 1 : c;
    bar->setFrame({{reached * spacing - width, barFrame.origin.y}, barFrame.size});
}
