#include "base/CoreRender/CoreRender/CRRenderList.h"

#include <algorithm>

#include "base/CoreRender/CoreRender/CRCamera.h"
#include "base/CoreRender/CoreRender/CRDrawable.h"

CRRenderList& CRRenderList::make() {
    // Never destroyed: the render core's asset managers go at exit in any order, and their
    // drawables leave the list as they go.
    static CRRenderList& list = *new CRRenderList;
    made_.store(&list, std::memory_order_release);
    return list;
}

void CRRenderList::appendGrowing(std::vector<CRDrawable*>& drawables, CRDrawable* drawable) { drawables.push_back(drawable); }

CRRenderList::~CRRenderList() = default;

void CRRenderList::addCamera(CRCamera* camera) {
    std::vector<CRDrawable*> drawables;
    if (!spareDrawables_.empty()) {
        drawables = std::move(spareDrawables_.back());
        spareDrawables_.pop_back();
    }
    queues_.push_back(CRRenderQueueProcessor{std::move(drawables), camera, {}});
    current_ = static_cast<int>(queues_.size()) - 1;
}

void CRRenderList::addLight(CRLight* light) {
    if (current_ >= 0 && light) queues_[static_cast<size_t>(current_)].lights.push_back(light);
}

void CRRenderList::removeLight(const CRLight* light) {
    for (CRRenderQueueProcessor& queue : queues_) std::erase(queue.lights, light);
}

void CRRenderList::removeCamera(const CRCamera* camera) {
    for (size_t i = queues_.size(); i-- > 0;) {
        if (queues_[i].camera != camera) continue;
        queues_.erase(queues_.begin() + static_cast<std::ptrdiff_t>(i));
        if (current_ == static_cast<int>(i)) current_ = -1;
        else if (current_ > static_cast<int>(i)) --current_;
    }
}

void CRRenderList::addGLClear(uint32_t mask) {
    auto clear = std::make_unique<CRGLClearDrawable>(mask);
    if (addDrawable(clear.get())) clears_.push_back(std::move(clear));
}

void CRRenderList::removeDrawable(const CRDrawable* drawable) {
    for (CRRenderQueueProcessor& queue : queues_) std::erase(queue.drawables, drawable);
}

void CRRenderList::clear() {
    for (CRRenderQueueProcessor& queue : queues_) {
        queue.drawables.clear();
        spareDrawables_.push_back(std::move(queue.drawables));
    }
    queues_.clear();
    current_ = -1;
    clears_.clear();
}

void CRRenderList::draw() {
    for (CRRenderQueueProcessor& queue : queues_) {
        if (queue.camera) queue.camera->apply();
        for (CRLight* light : queue.lights) light->apply();
        for (CRDrawable* drawable : queue.drawables) drawable->updateAndDraw();
        // Clear drawables are the list's own only: with none left, none was drawn.
        if (clears_.empty()) continue;
        std::vector<CRDrawable*> drawn;
        for (CRDrawable* drawable : queue.drawables)
            if (drawable->isClear()) drawn.push_back(drawable);
        std::erase_if(queue.drawables, [&](CRDrawable* d) { return std::find(drawn.begin(), drawn.end(), d) != drawn.end(); });
        std::erase_if(clears_, [&](const std::unique_ptr<CRGLClearDrawable>& c) {
            return std::find(drawn.begin(), drawn.end(), c.get()) != drawn.end();
        });
    }
}
