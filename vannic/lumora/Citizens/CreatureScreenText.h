#pragma once
// What the creature album's and collections' screens do to their outlets: a localised text,
// a label's text and a view shown or hidden, each doing nothing when the interface file left
// the outlet out.

#include "base/PAL/StringFormats.h"
#include "base/platform/ui/UILabel.h"

namespace creature_screens {

inline String localized(const char* key) { return StringFormats::localizedString(key); }

inline void setText(UILabel* label, const String& text) {
    if (label) label->setText(text);
}

inline void setHidden(UIView* view, bool hidden) {
    if (view) view->setHidden(hidden);
}

}  // namespace creature_screens
