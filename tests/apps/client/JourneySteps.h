#pragma once
// Steps that several journeys play the same way against the sample world, each from a time
// the journey picks.

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/apps/client/Journey.h"

namespace journeys {

// A long journey's script on a running clock: each command at the clock's time, which then
// moves on by the pause after it. An await holds the client's clock until its line comes, a
// snapshot until its frame is written, so the pauses only need to leave room for what a
// screen shows.
class Tour {
public:
    Tour& then(const std::string& command, double pause = 0.5) {
        std::ostringstream line;
        line << "at " << clock_ << " " << command << "\n";
        script_ += line.str();
        clock_ += pause;
        return *this;
    }
    Tour& tap(const std::string& name, double pause = 1) {
        script_ += journeys::tap(clock_, name);
        clock_ += pause;
        return *this;
    }
    Tour& tapAt(glm::vec2 point, double pause = 1) {
        script_ += at(clock_, "tap", point);
        clock_ += pause;
        return *this;
    }
    Tour& await(const std::string& text, double pause = 0.5) { return then("await " + text, pause); }
    Tour& snapshot(const std::string& frame, double pause = 0.5) { return then("snapshot {out}/" + frame + ".png", pause); }
    // A shared piece of script timed from the clock, and how long it takes.
    Tour& steps(const std::string& piece, double length) {
        script_ += piece;
        clock_ += length;
        return *this;
    }
    double clock() const { return clock_; }
    std::string script() const {
        std::ostringstream quit;
        quit << "at " << clock_ << " quit\n";
        return script_ + quit.str();
    }

private:
    double clock_ = 5;
    std::string script_;
};

// The campaign (the sample world's Battle Grounds at (960, 360), its campaign arena; the
// regions' level curves and the badges' presets, 20 of 25 energy). The region camera looks
// straight down at the map's origin from a phone's zoom of 450 through a 1-degree field of
// view, depth upwards: half the screen's height spans tan(0.5 degrees) x 450 units. Region
// 1's icons stand at their views' offsets plus their curve points: level 1 at (-6, 2) +
// B(1/2) = (-3.25, 1.25).
// A tablet's camera stands at a zoom of 500.
inline glm::vec2 mapPoint(float x, float z, float width, float height, float zoom) {
    const float unit = height / 2.0f / (std::tan(0.5f * 3.14159265f / 180) * zoom);
    return {width / 2.0f + unit * x, height / 2.0f - unit * z};
}
inline const float kMapPointsAUnit = kHeight / 2.0f / (std::tan(0.5f * 3.14159265f / 180) * 450);
inline glm::vec2 mapPoint(float x, float z) { return mapPoint(x, z, kWidth, kHeight, 450); }
inline const glm::vec2 kLevel1 = mapPoint(-3.25f, 1.25f);

// The middle of a square of the mine's 10 x 5 tunnel on a screen of width x height points:
// its interface files lay the grid at (64, 60), 440 x 250, on the 568-point phone's page
// (wider phones keep it there), at (20, 60) on the 480-point phone's, and the tablet's page
// at (100, 120), 750 x 500.
inline glm::vec2 tunnelSquare(int index, float width, float height) {
    const bool tablet = width >= 1024 && height >= 768;
    const glm::vec2 origin = tablet ? glm::vec2(100, 120) : glm::vec2(width <= 480 ? 20 : 64, 60);
    const glm::vec2 square = tablet ? glm::vec2(75, 100) : glm::vec2(44, 50);
    return origin + square * glm::vec2(index % 10 + 0.5f, index / 10 + 0.5f);
}

// A fight's attacks from `from`, 3 s apart, each once its button is back from the exchange
// before. The fights' deterministic rolls (no clock in them) fell the enemy of the campaign's
// first level (a tutorial fight: the element's attack first, then only the free ultimate) at
// the third and the tournament's first rival at the fourth.
inline std::string attacks(double from, const std::vector<std::string>& buttons) {
    std::string script;
    for (const std::string& button : buttons) {
        script += awaitView(from, button) + tap(from, button);
        from += 3;
    }
    return script;
}
inline const std::vector<std::string> kFirstLevelAttacks = {"Meadow", "Ultimate", "Ultimate"},
                                      kTournamentAttacks = {"Meadow", "Meadow", "Meadow", "Meadow"};

// The mini tutorials' button (120 x 36) on the dialogs' green answer face
// (dialog_button_accept.png, apps/client/FrameArt.cpp): its fill (0.45, 0.75, 0.35) half way
// down, a few points in from its left end, clear of the title.
inline const glm::vec2 kTutorialButtonSize{120, 36}, kTutorialButtonBody{8, 18};
inline const Color kTutorialButtonColour(115, 191, 89, 255);

// WCAG's relative luminance of a pixel.
inline double luminance(Color c) {
    const auto linear = [](int v) {
        const double x = v / 255.0;
        return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

// A tutorial's button at `corner`: its body is the green, and the pixel inside that stands out
// most from the body as drawn (the title's ink) does so by at least WCAG's 3:1 for a control.
inline void expectReadableTutorialButton(const fs::path& frame, glm::vec2 corner) {
    expectPixel(frame, corner + kTutorialButtonBody, kTutorialButtonColour, false, "the tutorial's button");
    PngPicture picture;
    ASSERT_TRUE(readPng(frame.string(), picture)) << frame;
    const double body = luminance(pixelAt(picture, (corner + kTutorialButtonBody) * static_cast<float>(kScale)));
    double most = 1;
    for (float y = corner.y; y < corner.y + kTutorialButtonSize.y; y += 0.5f)
        for (float x = corner.x; x < corner.x + kTutorialButtonSize.x; x += 0.5f) {
            const double ink = luminance(pixelAt(picture, glm::vec2(x, y) * static_cast<float>(kScale)));
            most = std::max(most, (std::max(ink, body) + 0.05) / (std::min(ink, body) + 0.05));
        }
    EXPECT_GE(most, 3) << "the tutorial button's title against its body in " << frame;
}

// Two squares of a frame, `side` points from their top-left corners: how many of their
// points differ (any channel by more than 40), and how many colours the first shows: one
// picture shown twice differs nowhere, and a face is no flat square.
struct SquaresApart {
    int differing = 0, points = 0;
    size_t firstColours = 0;
};
inline SquaresApart squaresApart(const fs::path& frame, glm::vec2 first, glm::vec2 second, float side) {
    PngPicture picture;
    SquaresApart out;
    if (!readPng(frame.string(), picture)) {
        ADD_FAILURE() << "no frame " << frame;
        return out;
    }
    std::set<uint32_t> colours;
    for (float y = 0; y < side; y += 1)
        for (float x = 0; x < side; x += 1) {
            const Color a = pixelAt(picture, (first + glm::vec2(x, y)) * static_cast<float>(kScale));
            const Color b = pixelAt(picture, (second + glm::vec2(x, y)) * static_cast<float>(kScale));
            colours.insert(static_cast<uint32_t>(a.r) << 16 | static_cast<uint32_t>(a.g) << 8 | a.b);
            ++out.points;
            if (channelOff(a, b) > 40) ++out.differing;
        }
    out.firstColours = colours.size();
    return out;
}

}  // namespace journeys
