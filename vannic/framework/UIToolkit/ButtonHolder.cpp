#include "vannic/framework/UIToolkit/ButtonHolder.h"

#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIImage.h"

DEFINE_CLASS(ButtonHolder)

void ButtonHolder::setImage(const Ref<UIImage>& image) {
    if (auto* button = dynamic_cast<UIButton*>(view().get())) {
        if (background_) {
            button->setBackgroundImage(image, static_cast<unsigned>(state_));
        } else {
            button->setImage(image, static_cast<unsigned>(state_));
        }
    }
    advanceSequence();
}
