#include "vannic/framework/Scene/DataReader.h"

#include <algorithm>
#include <bit>

DEFINE_CLASS(DataReader)

namespace {
uint32_t bigEndian(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 | p[3];
}
}  // namespace

void DataReader::initWithData(const Ref<Data>& data) {
    data_ = data;
    filePos_ = 0;
    failed_ = false;
}

const uint8_t* DataReader::take(uint32_t count, bool advance) {
    const size_t length = data_ ? data_->length() : 0;
    if (filePos_ > length || length - filePos_ < count) {
        failed_ = true;
        return nullptr;
    }
    const uint8_t* at = data_->bytes() + filePos_;
    if (advance) filePos_ += count;
    return at;
}

int32_t DataReader::readInt() {
    const uint8_t* p = take(4, true);
    return p ? static_cast<int32_t>(bigEndian(p)) : 0;
}

float DataReader::readFloat() {
    const uint8_t* p = take(4, true);
    return p ? std::bit_cast<float>(bigEndian(p)) : 0.0f;
}

int8_t DataReader::sniffChar() {
    const uint8_t* p = take(1, false);
    return p ? static_cast<int8_t>(*p) : 0;
}

int8_t DataReader::readChar() {
    const uint8_t* p = take(1, true);
    return p ? static_cast<int8_t>(*p) : 0;
}

void DataReader::moveFilePos(int32_t amount) {
    const int64_t length = data_ ? static_cast<int64_t>(data_->length()) : 0;
    const int64_t target = static_cast<int64_t>(filePos_) + amount;
    if (target < 0 || target > length) failed_ = true;
    filePos_ = static_cast<uint32_t>(std::clamp<int64_t>(target, 0, length));
}

String DataReader::readLine() {
    const size_t length = data_ ? data_->length() : 0;
    const uint32_t start = filePos_;
    while (filePos_ < length) {
        if (data_->bytes()[filePos_++] == '\n') break;
    }
    if (filePos_ <= start) return String("");
    size_t end = filePos_;
    if (data_->bytes()[end - 1] == '\n') --end;
    return String(reinterpret_cast<const char*>(data_->bytes()) + start, end - start);
}
