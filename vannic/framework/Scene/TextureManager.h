#pragma once
// The frame's clock as the scene reads it: the time the game loop stamped on the frame being
// drawn, so animations of one frame agree.

class TextureManager {
public:
    TextureManager() = delete;

    static double timeForThisFrame();
    static void setTimeForThisFrame(double time);
};
