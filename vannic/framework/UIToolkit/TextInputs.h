#pragma once
// The text field and text view of the interface files: fonts of the same family at the
// point size times C_SCALING_FACTOR rounded up, whatever the autoresizing mask; the text
// field translates a placeholder key and the nib's localisation key. Main thread only.

#include "base/platform/ui/UITextField.h"
#include "base/platform/ui/UITextView.h"

class Q7TextField : public UITextField {
    DECLARE_CLASS(Q7TextField, UITextField)
public:
    bool initWithCoder(NibDecoder& coder) override;
    // The nib sets the localisation key after decoding: the placeholder takes its
    // translation here.
    void awakeFromNib() override;
    void setLocalizedStringKey(const String& key);
    void setValueForUndefinedKey(const Value& value, std::string_view key) override;
};

class Q7TextView : public UITextView {
    DECLARE_CLASS(Q7TextView, UITextView)
public:
    bool initWithCoder(NibDecoder& coder) override;
    void setValueForUndefinedKey(const Value& value, std::string_view key) override;
};
