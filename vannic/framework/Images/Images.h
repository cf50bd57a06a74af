#pragma once
// Registers the image layer's classes (the image cache, the converter and its jobs, the
// texture image loader and its tasks) so they can be named at run time, and lets holder
// views read the memory cache; called once at start-up, after the content layer's.

void registerImageClasses();
