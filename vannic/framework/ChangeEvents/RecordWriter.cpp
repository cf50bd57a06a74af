#include "vannic/framework/ChangeEvents/RecordWriter.h"

#include <charconv>
#include <cstdio>

#include "vannic/framework/ChangeEvents/ChangeEventServices.h"

void RecordWriter::field(float value) {
    beginField();
    char buffer[64];  // "%f" of the largest float is 46 characters
    int n = std::snprintf(buffer, sizeof buffer, "%f", static_cast<double>(value));
    if (n > 0) out_.append(buffer, static_cast<size_t>(n));
}

void RecordWriter::secret(const String& value) {
    beginField();
    text(ChangeEventServices::instance().isTransportEncrypted() ? value : String());
}

void RecordWriter::integer(int64_t value) {
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out_.append(buffer, result.ptr);
}

void RecordWriter::unsignedInteger(uint64_t value) {
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out_.append(buffer, result.ptr);
}

void RecordWriter::text(std::string_view value) {
    size_t start = out_.size();
    out_.append(value);
    for (size_t i = start; i < out_.size(); ++i)
        if (out_[i] == ',' || out_[i] == ';') out_[i] = '.';
}

void RecordWriter::description(const Value& value) {
    if (const String* s = value.stringPtr()) text(s->view());
    else text(value.description().view());
}
