#pragma once
// The key-frame-file operations of the view animation utilities; AnimUtils builds on them.

class AnimUtilsBase {
public:
    AnimUtilsBase() = delete;
};
