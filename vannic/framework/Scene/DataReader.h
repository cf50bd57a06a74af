#pragma once
// Reads a block of bytes front to back: big-endian 32-bit integers and floats, single
// characters and lines of text. A read past the end answers 0 (or the empty line) and
// sets failed(), which stays set, so a format reader can read a whole record and check once.

#include <cstdint>

#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/Data.h"
#include "base/platform/foundation/String.h"

class DataReader : public Object {
    DECLARE_CLASS(DataReader, Object)
public:
    DataReader() = default;
    explicit DataReader(const Ref<Data>& data) { initWithData(data); }
    void initWithData(const Ref<Data>& data);

    int32_t readInt();
    float readFloat();
    // The byte at the position, without moving.
    int8_t sniffChar();
    int8_t readChar();
    // Negative amounts move back; a move outside the bytes stops at the edge and fails.
    void moveFilePos(int32_t amount);
    // Up to the next line feed (dropped; a carriage return before it stays) or the end; the
    // empty string at the end.
    String readLine();

    uint32_t filePos() const { return filePos_; }
    bool failed() const { return failed_; }

private:
    // The next `count` bytes, or nullptr (and failed) when fewer are left.
    const uint8_t* take(uint32_t count, bool advance);

    Ref<Data> data_;
    uint32_t filePos_ = 0;
    bool failed_ = false;
};
