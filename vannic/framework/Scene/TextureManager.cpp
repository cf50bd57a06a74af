#include "vannic/framework/Scene/TextureManager.h"

namespace {
double frameTime = 0;  // main thread only
}

double TextureManager::timeForThisFrame() { return frameTime; }
void TextureManager::setTimeForThisFrame(double time) { frameTime = time; }
