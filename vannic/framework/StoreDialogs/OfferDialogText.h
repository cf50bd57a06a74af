#pragma once
// Small helpers the offer dialogs share for their optional outlets and server texts.

#include "base/platform/foundation/Dictionary.h"
#include "base/platform/ui/UILabel.h"

namespace OfferDialogText {

inline void setLabelText(UILabel* label, const String& text) {
    if (label) label->setText(text.isNil() ? String("") : text);
}

inline void setViewHidden(UIView* view, bool hidden) {
    if (view) view->setHidden(hidden);
}

// A text value of the dictionary; nil when absent or not a text.
inline String dictionaryText(const Dictionary* dictionary, const char* key) {
    const Value value = dictionary ? dictionary->objectForKey(key) : Value();
    return value.isString() ? value.string() : String();
}

}  // namespace OfferDialogText
