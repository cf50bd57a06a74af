#pragma once
// The playback tool's two roles. A handler is offered one record of the player's history
// (the parsed JSON array: version, server time, then the kind's values) and answers
// whether it replayed it; a responder answers the server call a replayed action makes
// from the recording instead of sending it.

class ApiCall;
class Array;

class PlayBackHandler {
public:
    virtual ~PlayBackHandler() = default;
    virtual bool playForward(const Array& record) = 0;
    // Nothing in the tool steps back through records; every handler answers NO.
    virtual bool playBackward(const Array& record) { return false; }
};

class PlayBackApiCallResponder {
public:
    virtual ~PlayBackApiCallResponder() = default;
    // YES when the call was answered (its delegate told) and must not be sent.
    virtual bool respondsToApiCall(ApiCall& call) = 0;
};
