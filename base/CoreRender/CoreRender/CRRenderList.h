#pragma once
// The frame's render list: one render queue per camera added, each with the drawables added
// after its camera. The scene rebuilds it every frame; the list holds plain pointers to
// assets the managers own, so rebuilding copies and frees nothing (but the frame-buffer
// clears it was given, which it owns until they are drawn).

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class CRCamera;
class CRDrawable;
class CRGLClearDrawable;
class CRLight;

struct CRRenderQueueProcessor {
    std::vector<CRDrawable*> drawables;
    CRCamera* camera = nullptr;
    std::vector<CRLight*> lights;
};

class CRRenderList {
public:
    // In line once made: every drawn object is added through it.
    static CRRenderList& instance() {
        if (CRRenderList* made = made_.load(std::memory_order_acquire)) [[likely]]
            return *made;
        return make();
    }
    ~CRRenderList();

    // A new queue for the camera; it becomes the current queue.
    void addCamera(CRCamera* camera);
    // Joins the current queue, applied after its camera; dropped without a queue.
    void addLight(CRLight* light);
    void removeLight(const CRLight* light);
    // The camera's queues go, drawables and all.
    void removeCamera(const CRCamera* camera);
    // Appends to the current queue; false (nothing added) when no camera was added since the
    // last clear. In line: every drawn object of every frame is added.
    bool addDrawable(CRDrawable* drawable) {
        if (current_ < 0 || !drawable) return false;
        std::vector<CRDrawable*>& drawables = queues_[static_cast<size_t>(current_)].drawables;
        // Growing is out of line: the common append then needs no registers saved.
        if (drawables.size() == drawables.capacity()) [[unlikely]]
            appendGrowing(drawables, drawable);
        else
            drawables.push_back(drawable);
        return true;
    }
    // A clear of the mask's buffers, drawn in the current queue's order; dropped without a queue.
    void addGLClear(uint32_t mask);
    // Every occurrence leaves every queue; the order of the rest is kept.
    void removeDrawable(const CRDrawable* drawable);
    // Empties every queue and the list; no queue is current.
    void clear();
    // Draws each queue in the order added: its camera and lights, then each drawable (updated first
    // unless static). The clears drawn are freed once their queue's walk is over.
    void draw();

    const std::vector<CRRenderQueueProcessor>& queues() const { return queues_; }
    bool hasCurrentQueue() const { return current_ >= 0; }

private:
    static CRRenderList& make();
    [[gnu::noinline]] static void appendGrowing(std::vector<CRDrawable*>& drawables, CRDrawable* drawable);
    static inline std::atomic<CRRenderList*> made_{nullptr};

    std::vector<CRRenderQueueProcessor> queues_;
    // The drawable lists of cleared queues, emptied, for the next queues: a scene rebuilds the
    // list every frame.
    std::vector<std::vector<CRDrawable*>> spareDrawables_;
    int current_ = -1;
    std::vector<std::unique_ptr<CRGLClearDrawable>> clears_;
};
