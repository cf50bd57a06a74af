#include "base/CoreRender/CoreRender/CRMessageFile.h"

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/message_lite.h>

#include "base/platform/foundation/Data.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/Log.h"

bool crReadMessage(const uint8_t* bytes, size_t length, google::protobuf::MessageLite& message) {
    message.Clear();
    if ((!bytes && length > 0) || length > kCRMessageSizeLimit) return false;
    google::protobuf::io::CodedInputStream input(bytes, static_cast<int>(length));
    input.SetTotalBytesLimit(static_cast<int>(kCRMessageSizeLimit));
    return message.ParseFromCodedStream(&input) && input.ConsumedEntireMessage();
}

bool crReadMessageFromFile(std::string_view path, google::protobuf::MessageLite& message) {
    const int64_t size = Files::fileSize(path);
    if (size < 0) return false;
    if (static_cast<uint64_t>(size) > kCRMessageSizeLimit) {
        LOG_DIAG("render core: %s is larger than %d bytes", std::string(path), static_cast<int>(kCRMessageSizeLimit));
        return false;
    }
    Ref<Data> data = Files::readFile(path);
    return data && crReadMessage(data->bytes(), data->length(), message);
}
