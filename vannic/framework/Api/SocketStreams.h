#pragma once
// A pair of byte streams over one TCP connection to a host and port. Nothing connects
// until a stream of the pair is opened; the connection closes when both are closed or
// gone. Reads and writes block their thread.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "base/platform/foundation/ClassInfo.h"

class SocketStream : public Object {
public:
    enum class Status { NotOpen, Open, AtEnd, Closed, Error };
    ~SocketStream() override;

    // Resolves the host and connects (within the connection time-out of
    // HTTPConnection::timeout()) unless the other stream of the pair did already. Whether
    // the stream is open now; a failure leaves Status::Error and the reason in streamError.
    bool open();
    void close();
    Status streamStatus() const { return status_; }
    const String& streamError() const { return error_; }

    struct Connection;

protected:
    explicit SocketStream(std::shared_ptr<Connection> connection) : connection_(std::move(connection)) {}
    // -1 with Status::Error and the reason.
    long fail(const char* what, int err);
    std::shared_ptr<Connection> connection_;
    Status status_ = Status::NotOpen;
    String error_;
};

class InputStream : public SocketStream {
public:
    explicit InputStream(std::shared_ptr<Connection> connection) : SocketStream(std::move(connection)) {}
    // Waits for bytes; how many were read, 0 at the end of the stream (Status::AtEnd), -1
    // on an error or when the stream is not open.
    long read(uint8_t* buffer, size_t maxLength);
    bool hasBytesAvailable() const;
};

class OutputStream : public SocketStream {
public:
    explicit OutputStream(std::shared_ptr<Connection> connection) : SocketStream(std::move(connection)) {}
    // How many bytes were written (at least one when length > 0), -1 on an error or when the
    // stream is not open.
    long write(const uint8_t* buffer, size_t length);
};

namespace StreamUtil {
// NSStream getStreamsToHostNamed:port:inputStream:outputStream:. Fills the slots given
// with a new pair of streams. A missing host name, a port outside 1 to 65535 or no slot at
// all is a caller's mistake: it asserts, and fills nothing in a release build.
bool getStreamsToHostNamed(const String& host, unsigned port, Ref<InputStream>* inputStream, Ref<OutputStream>* outputStream);
}  // namespace StreamUtil
