#pragma once
// Every asset message of the render core is read through here: a bounded protobuf parse in
// which a missing required field fails (the protobuf library logs which).

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace google::protobuf {
class MessageLite;
}

// Messages larger than this are refused.
constexpr size_t kCRMessageSizeLimit = 64u << 20;

bool crReadMessage(const uint8_t* bytes, size_t length, google::protobuf::MessageLite& message);
// The whole file, read at once; false for a missing, unreadable or oversized file.
bool crReadMessageFromFile(std::string_view path, google::protobuf::MessageLite& message);
