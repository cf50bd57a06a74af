#pragma once
// A byte buffer; a reference type with a mutability flag.

#include <cstdint>
#include <string_view>
#include <vector>

#include "base/platform/foundation/ClassInfo.h"

class Data : public Object {
    DECLARE_CLASS(Data, Object)
public:
    explicit Data(bool isMutable = false) : mutable_(isMutable) {}
    static Ref<Data> data() { return make<Data>(false); }
    static Ref<Data> mutableData() { return make<Data>(true); }
    static Ref<Data> withBytes(const void* bytes, size_t length, bool isMutable = false);
    static Ref<Data> withString(std::string_view text) { return withBytes(text.data(), text.size()); }
    static Ref<Data> withVector(std::vector<uint8_t> bytes, bool isMutable = false);

    bool isMutable() const { return mutable_; }
    const uint8_t* bytes() const { return bytes_.data(); }
    size_t length() const { return bytes_.size(); }
    std::string_view view() const { return {reinterpret_cast<const char*>(bytes_.data()), bytes_.size()}; }
    const std::vector<uint8_t>& vector() const { return bytes_; }

    void appendBytes(const void* bytes, size_t length);
    void appendData(const Data* other) { if (other) appendBytes(other->bytes(), other->length()); }
    void setLength(size_t length);

    Ref<Data> copy() const;
    Ref<Data> mutableCopy() const { return withVector(bytes_, true); }

    bool isEqual(const Object* other) const override;
    size_t hash() const override;
    String description() const override;  // "<0a1b2c3d 4e>"
    Ref<Object> copyWithZone() const override { return copy(); }

private:
    std::vector<uint8_t> bytes_;
    bool mutable_;
};
