#pragma once
// Shared by the motion tests: compositions made in code, a fresh motion system, and a content
// port that records the files asked for instead of fetching them.

#include <string>
#include <utility>
#include <vector>

#include "base/CoreRender/FileFormats/MotionLib/proto/CRCachedComposition.pb.h"
#include "base/platform/foundation/Dictionary.h"
#include "tests/vannic/framework/Scene/RecordingContent.h"
#include "vannic/framework/Motion/MotionSystem.h"

// numFrames stored frames of one quad (two triangles), frame k moved k units along x; the
// quad's corners at +-1, its texture coordinates covering the texture.
inline CRCachedComposition quadComposition(int numFrames) {
    CRCachedComposition c;
    c.set_numframes(numFrames);
    c.set_numlayers(1);
    const float corners[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
    for (int k = 0; k < numFrames; ++k) {
        CRCachedMotionFrame* frame = c.add_cachedframes();
        frame->set_count(6);
        for (const auto& corner : corners) {
            CRInterleavedVertexPB* v = frame->add_vertices();
            v->set_x(corner[0] + static_cast<float>(k));
            v->set_y(corner[1]);
            v->set_z(0);
            v->set_u((corner[0] + 1) / 2);
            v->set_v((corner[1] + 1) / 2);
        }
    }
    return c;
}

using RecordingMotionContent = RecordingContent;
