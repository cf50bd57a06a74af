#pragma once
// The render core's process-wide settings, created with their defaults on first use.

struct CRRenderSettings {
    // For textures whose file gives no mip-map settings: 0 linear without mip-maps, 1 linear
    // with the nearest mip-map, 2 linear between mip-maps (mip-maps generated for 1 and 2).
    int defaultTextureFilter = 0;
    // What a frame-buffer clear clears.
    bool clearColorBuffer = true;
    bool clearDepthBuffer = true;
    bool clearStencilBuffer = true;
    // Draw objects: frames, and least vertex count, before their vertices go into a GPU buffer.
    int vboMinFrames = 5;
    int vboMinVertices = 25;
    // Idle seconds given to new assets: level 1 (weak) and level 2 (strong) garbage collection.
    float drawObjectIdleTimeLevel1 = 15.0f;
    float drawObjectIdleTimeLevel2 = 1.0f;
    float textureIdleTimeLevel1 = 15.0f;
    float textureIdleTimeLevel2 = 1.0f;
    float meshIdleTimeLevel1 = 15.0f;
    float meshIdleTimeLevel2 = 1.0f;
    // Vertex buffers with vertex array objects.
    bool useVertexArrayObjects = false;

    static CRRenderSettings& instance() {
        static CRRenderSettings settings;
        return settings;
    }
};
