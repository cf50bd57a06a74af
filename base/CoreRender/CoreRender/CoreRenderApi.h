#pragma once
// The only way into the render core from the rest of the game. Every operation but init,
// render, swapBuffers, removeCamera, garbageCollect and resetGarbageCollectClocks builds one
// command and runs it at once under the core's lock; its results are in place when it
// returns. Assets are named by the keys their generate operations return; key 0 names
// nothing, and an operation given a key that names nothing does nothing.

#include <cstdint>

class CRQ7i;

class CoreRenderApi {
public:
    CoreRenderApi() = delete;

    // Sets the core up: the clock, the GL state defaults, the registered managers. Called once
    // the GL context is current; later calls do nothing.
    static void init();
    // Draws the render list queue by queue, then applies the garbage collection asked for
    // since the last frame, deletes the assets whose removal was deferred and moves the core
    // clock on. Holds the core's lock throughout.
    static void render();
    // Presenting the picture is the GL view's task.
    static void swapBuffers() {}

    static void clearFrameBuffer();
    static void setClearColor(float red, float green, float blue, float alpha);
    static void clearRenderList();
    // A clear of the mask's buffers (GL bits), drawn in the current queue's order.
    static void addGLClearToRenderList(uint32_t mask);

    static uint32_t generateCamera();
    static void addCameraToRenderList(uint32_t camera);
    // Cameras stay: the render list forgets them at its next clear.
    static void removeCamera(uint32_t camera) {}

    static uint32_t generateTexture();
    // success may be null.
    static void loadTexture(uint32_t texture, const char* path, bool* success);
    // The picture is read during the call only.
    static void loadTexture(uint32_t texture, const CRQ7i* image);
    static void getTextureDimensions(uint32_t texture, unsigned* width, unsigned* height);
    static void removeTexture(uint32_t texture);
    static void changeTexture(uint32_t texture, bool shouldBeGarbageCollected);

    // Keeps the highest level asked until the next frame applies it: 1 unloads assets idle
    // longer than their level-1 time (15 s by default), 2 longer than their level-2 time (1 s).
    static void garbageCollect(int level);
    // The next frame first counts every asset as used now.
    static void resetGarbageCollectClocks();
};
