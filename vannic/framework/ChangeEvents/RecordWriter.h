#pragma once
// Writes change-event records: comma-separated values with no quoting. Texts are the only
// values that could carry a separator, so every text is written with "," and ";" turned
// into "." (a text can never split a record or a batch); a missing text is "(null)".

#include <cstdint>
#include <string>
#include <string_view>

#include "base/platform/foundation/Value.h"

class RecordWriter {
public:
    explicit RecordWriter(std::string& out) : out_(out) {}

    // ---- whole values, each led by "," ----
    void field(int32_t value) { beginField(); integer(value); }
    void field(int64_t value) { beginField(); integer(value); }
    void field(bool value) { beginField(); out_.push_back(value ? '1' : '0'); }
    void field(float value);  // six decimals
    void field(const String& value) { beginField(); text(value); }
    void unsignedField(int64_t value) { beginField(); unsignedInteger(static_cast<uint64_t>(value)); }
    // A fixed value of the record's own.
    void literal(std::string_view value) { beginField(); out_.append(value); }
    // A credential: written only while records travel encrypted, else "(null)".
    void secret(const String& value);

    // ---- a value built in pieces (list encodings) ----
    void beginField() { out_.push_back(','); }
    void raw(std::string_view separators) { out_.append(separators); }
    void raw(char separator) { out_.push_back(separator); }
    void integer(int64_t value);
    void unsignedInteger(uint64_t value);
    void text(std::string_view value);
    void text(const String& value) {
        if (value.isNil()) out_.append("(null)");
        else text(value.view());
    }
    // The text form of a value ("%@"): a text as it is, a number in decimal, nil "(null)".
    void description(const Value& value);

    std::string& out() { return out_; }

private:
    std::string& out_;
};
