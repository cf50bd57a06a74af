#pragma once
// The answers of the festival's dialogs and of the prize wheel as a journey sees them: each
// button's frame in its 480 x 320 dialog and the face picture it stretches over itself.

#include "tests/apps/client/Journey.h"

namespace journeys {

struct DialogFace {
    glm::vec2 origin, size;  // in the dialog
    const char* picture;
    // A point clear of the title and of a picture beside it, of the rounded ends and of the
    // gloss: near the left end (or the right), below the middle.
    glm::vec2 inside(bool right = false) const { return {right ? size.x - 6 : 6, size.y / 2 + 4}; }
    glm::vec2 point(bool right = false) const { return origin + inside(right); }  // in the dialog
    // On the phone's screen, the dialog in its middle.
    glm::vec2 onPhone(bool right = false) const { return (glm::vec2(kWidth, kHeight) - glm::vec2(480, 320)) / 2.0f + point(right); }
    Color colour(bool right = false) const { return facePixel(picture, size, inside(right)); }
};

inline constexpr const char* kAcceptFace = "dialog_button_accept.png";
inline constexpr const char* kGemSpendFace = "dialog_button_currency_9sliced.png";

// The festival's offer's start, the book's skip (its price in gems), the reward's collect, the
// locked chapter's unlock and the final offer's buy (the book's pages from (244, 8)).
inline const DialogFace kStartNowFace{{270, 262}, {150, 40}, kAcceptFace}, kSkipActFace{{364, 248}, {100, 40}, kGemSpendFace},
    kCollectFace{{170, 220}, {140, 44}, kAcceptFace}, kUnlockFace{{296, 238}, {125, 42}, kGemSpendFace},
    kBuyPrizeFace{{296, 204}, {125, 42}, kGemSpendFace};
// The prize wheel's collect and its spin's buy (for gems).
inline const DialogFace kWheelCollectFace{{95, 215}, {100, 36}, kAcceptFace}, kBuySpinFace{{320, 252}, {120, 36}, kGemSpendFace};

}  // namespace journeys
