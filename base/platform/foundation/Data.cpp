#include "base/platform/foundation/Data.h"

#include <cstring>

#include "base/platform/foundation/Log.h"

DEFINE_CLASS_NAMED(Data, "NSData")

Ref<Data> Data::withBytes(const void* bytes, size_t length, bool isMutable) {
    auto d = make<Data>(isMutable);
    if (bytes && length) d->bytes_.assign(static_cast<const uint8_t*>(bytes), static_cast<const uint8_t*>(bytes) + length);
    return d;
}

Ref<Data> Data::withVector(std::vector<uint8_t> bytes, bool isMutable) {
    auto d = make<Data>(isMutable);
    d->bytes_ = std::move(bytes);
    return d;
}

void Data::appendBytes(const void* bytes, size_t length) {
    if (!mutable_) { LOG_DIAG("appendBytes on immutable data ignored"); return; }
    if (bytes && length) bytes_.insert(bytes_.end(), static_cast<const uint8_t*>(bytes), static_cast<const uint8_t*>(bytes) + length);
}

void Data::setLength(size_t length) {
    if (!mutable_) { LOG_DIAG("setLength on immutable data ignored"); return; }
    bytes_.resize(length, 0);
}

Ref<Data> Data::copy() const {
    if (!mutable_) return Ref<Data>(const_cast<Data*>(this));
    return withVector(bytes_, false);
}

bool Data::isEqual(const Object* other) const {
    auto* o = dynamic_cast<const Data*>(other);
    return o && o->bytes_ == bytes_;
}

size_t Data::hash() const { return hashBytes(reinterpret_cast<const char*>(bytes_.data()), std::min<size_t>(bytes_.size(), 80)); }

String Data::description() const {
    static const char* hex = "0123456789abcdef";
    std::string out = "<";
    for (size_t i = 0; i < bytes_.size(); ++i) {
        if (i && i % 4 == 0) out += ' ';
        out += hex[bytes_[i] >> 4];
        out += hex[bytes_[i] & 15];
    }
    out += ">";
    return String(out);
}
