#pragma once
// Screen geometry in points, with double components as the platform's own.

struct Point {
    double x = 0;
    double y = 0;
};

struct Size {
    double width = 0;
    double height = 0;
};

struct Rect {
    Point origin;
    Size size;
};

inline constexpr Rect makeRect(double x, double y, double width, double height) { return Rect{{x, y}, {width, height}}; }
