#pragma once
// A cached motion composition as the render core sees it: the composition whose frames a
// motion mesh takes (present only while the motion system adds its frames), whether it was
// loaded from a file and can load again, and the request to do so before its next use. The
// motion system builds it and keeps its ownership.

#include <memory>

class CRCachedComposition;

class CRCachedCompInfo {
public:
    CRCachedCompInfo();
    virtual ~CRCachedCompInfo();

    // None when the composition is not held.
    const CRCachedComposition* composition() const { return composition_.get(); }
    void setComposition(std::unique_ptr<CRCachedComposition> composition);
    bool reloadable() const { return reloadable_; }
    void setReloadable(bool reloadable) { reloadable_ = reloadable; }
    // Its owner reloads it from its file before using it again.
    virtual void setNeedsReload() { needsReload_ = true; }
    bool needsReload() const { return needsReload_; }

private:
    std::unique_ptr<CRCachedComposition> composition_;
    bool reloadable_ = false;
    bool needsReload_ = false;
};
