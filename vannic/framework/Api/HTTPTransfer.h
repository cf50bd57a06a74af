#pragma once
// The libcurl side of HTTPConnection (internal to the api library). Asynchronous
// transfers share one worker thread that runs while any transfer is active; their
// progress and completion are handed to the main run loop. Each holds a game clock until
// its completion has been delivered.

#include "base/platform/foundation/Object.h"

class HTTPConnection;
class HTTPResponse;

class HTTPTransferEngine {
public:
    static HTTPTransferEngine& instance();
    void start(HTTPConnection* connection);
    // Fills the response on the calling thread.
    static void runSynchronously(HTTPResponse& response);
    // At exit: transfers in flight are dropped and the worker is waited for (bounded).
    void stopForExit();

private:
    struct State;
    static void deliver(const Ref<HTTPConnection>& connection);
    HTTPTransferEngine();
    void loop();
    State& state_;
};
