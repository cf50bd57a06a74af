#include "vannic/framework/Api/SocketStreams.h"

#include <cassert>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "base/platform/foundation/Format.h"
#include "vannic/framework/Api/HTTP.h"

struct SocketStream::Connection {
    String host;
    unsigned port = 0;
    int fd = -1;
    int failure = 0;  // errno of a failed connect, or an EAI_ code (negative)
    ~Connection() {
        if (fd >= 0) ::close(fd);
    }
    bool connectOnce();
};

namespace {

// A non-blocking connect waited for at most the time-out; the socket blocks afterwards.
int connectWithin(const addrinfo& address, int timeoutSeconds, int& err) {
    const int fd = ::socket(address.ai_family, address.ai_socktype | SOCK_CLOEXEC, address.ai_protocol);
    if (fd < 0) {
        err = errno;
        return -1;
    }
    const int flags = ::fcntl(fd, F_GETFL, 0);
    ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    int result = ::connect(fd, address.ai_addr, address.ai_addrlen);
    if (result != 0 && errno == EINPROGRESS) {
        pollfd p{fd, POLLOUT, 0};
        result = ::poll(&p, 1, timeoutSeconds * 1000);
        if (result == 1) {
            socklen_t length = sizeof err;
            ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &length);
            result = err == 0 ? 0 : -1;
        } else {
            err = result == 0 ? ETIMEDOUT : errno;
            result = -1;
        }
    } else if (result != 0) {
        err = errno;
    }
    if (result != 0) {
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, flags);
    return fd;
}

}  // namespace

bool SocketStream::Connection::connectOnce() {
    if (fd >= 0) return true;
    if (failure != 0) return false;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const String service = format("%u", port);
    if (int rc = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &found); rc != 0) {
        failure = rc < 0 ? rc : -rc;
        return false;
    }
    int err = ECONNREFUSED;
    for (addrinfo* a = found; a && fd < 0; a = a->ai_next) fd = connectWithin(*a, HTTPConnection::timeout().connectionTimeout(), err);
    ::freeaddrinfo(found);
    if (fd < 0) failure = err;
    return fd >= 0;
}

SocketStream::~SocketStream() = default;

long SocketStream::fail(const char* what, int err) {
    status_ = Status::Error;
    error_ = format("%s: %s", what, err < 0 ? ::gai_strerror(err) : std::strerror(err));
    return -1;
}

bool SocketStream::open() {
    if (status_ == Status::Open) return true;
    if (status_ != Status::NotOpen) return false;
    if (!connection_->connectOnce()) {
        fail("connect", connection_->failure);
        return false;
    }
    status_ = Status::Open;
    return true;
}

void SocketStream::close() {
    if (status_ != Status::Open && status_ != Status::AtEnd) return;
    status_ = Status::Closed;
    connection_.reset();  // the socket closes with the last stream that held it
}

long InputStream::read(uint8_t* buffer, size_t maxLength) {
    if (status_ == Status::AtEnd) return 0;
    if (status_ != Status::Open || !buffer) return -1;
    ssize_t n;
    do n = ::recv(connection_->fd, buffer, maxLength, 0);
    while (n < 0 && errno == EINTR);
    if (n < 0) return fail("read", errno);
    if (n == 0 && maxLength > 0) status_ = Status::AtEnd;
    return static_cast<long>(n);
}

bool InputStream::hasBytesAvailable() const {
    if (status_ != Status::Open) return false;
    pollfd p{connection_->fd, POLLIN, 0};
    return ::poll(&p, 1, 0) == 1 && (p.revents & POLLIN);
}

long OutputStream::write(const uint8_t* buffer, size_t length) {
    if (status_ != Status::Open || !buffer) return -1;
    ssize_t n;
    // A peer that has gone is an error of this stream, not a signal for the process.
    do n = ::send(connection_->fd, buffer, length, MSG_NOSIGNAL);
    while (n < 0 && errno == EINTR);
    return n < 0 ? fail("write", errno) : static_cast<long>(n);
}

bool StreamUtil::getStreamsToHostNamed(const String& host, unsigned port, Ref<InputStream>* inputStream,
                                       Ref<OutputStream>* outputStream) {
    const bool valid = !host.isEmpty() && port >= 1 && port <= 65535 && (inputStream || outputStream);
    assert(valid && "a host name, a port from 1 to 65535 and a result slot");
    if (!valid) return false;
    auto connection = std::make_shared<SocketStream::Connection>();
    connection->host = host;
    connection->port = port;
    if (inputStream) *inputStream = make<InputStream>(connection);
    if (outputStream) *outputStream = make<OutputStream>(connection);
    return true;
}
