#pragma once
// How view setters take part in view animations: each change of an animatable property
// is wrapped in an AnimatedChange, which, inside an open animation block, turns the old
// and the new value into an animation on the view's layer. Nearly free outside a block.

#include "base/platform/foundation/Value.h"

class UIView;

namespace ViewAnimation {
extern int openBlocks;  // main thread only, like views
}

class AnimatedChange {
public:
    AnimatedChange(UIView* view, const char* keyPath) {
        if (ViewAnimation::openBlocks > 0) begin(view, keyPath);
    }
    ~AnimatedChange() {
        if (view_) end();
    }
    AnimatedChange(const AnimatedChange&) = delete;
    AnimatedChange& operator=(const AnimatedChange&) = delete;

private:
    void begin(UIView* view, const char* keyPath);
    void end();
    UIView* view_ = nullptr;
    const char* keyPath_ = nullptr;
    Value from_;
};
