#pragma once
// A scripted player: a plain-text file, one command a line, a "#" that begins a word
// starting a comment, times in seconds since launch and points in window points:
//   at SECONDS tap X Y
//   at SECONDS tap NAME         (a view by title, label, accessibility label or outlet name;
//                                "NAME#2" the second visible one, "NAME in CLASS" inside one,
//                                "NAME in the view showing TEXT" the one nearest a label or
//                                button reading TEXT: a card's button by the card's title)
//   at SECONDS await view NAME  (until that view is tappable)
//   at SECONDS tap cell NAME    (a board object by its item's name, through the game's finder)
//   at SECONDS tap reward KIND  (a reward waiting on the board, "coins" or "experience", likewise)
//   at SECONDS drag X1 Y1 X2 Y2 SECONDS
//   at SECONDS drag NAME DX DY SECONDS  (from the named view's centre, by DX, DY)
//   at SECONDS long-press NAME SECONDS  (held on the named view's centre)
//   at SECONDS swipe X1 Y1 X2 Y2 DX DY SECONDS
//   at SECONDS snapshot PATH
//   at SECONDS check            (a snapshot that writes no file: the client checks the frame)
//   at SECONDS type TEXT
//   at SECONDS key Backspace|Enter|Escape
//   at SECONDS wheel X Y NOTCHES  (the mouse wheel turned at a point: positive away from
//                                  the player, as a pinch apart there)
//   at SECONDS await TEXT
//   at SECONDS quit
//   seed N                  (the seed of the client's own randomness in game time)
// Commands go in time order (a line's time is never before the line above's); a snapshot holds the script's clock until its frame is written,
// an await until the diagnostic log has a line holding TEXT, written after the line the
// previous await found (at most two minutes of client time or of real time; then it logs
// that and goes on). Times are client time: game time when the client plays in it.
// A drag holds the mouse's button down from the first point to the second (a long press
// when both are one point); a swipe puts two fingers down at the two points, moves both by
// (DX, DY) together in small steps and lifts them.
// Clicks, fingers and typed text go into SDL's event queue as a mouse's, a touch screen's
// and a keyboard's would, so they take the window's path (MouseFinger), with or without a
// window. TEXT is the rest of the line without its outer blanks: UTF-8 without control
// characters, one key a character.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/platform/device/Geometry.h"
#include "base/platform/ui/ViewFinder.h"

struct PlayCommand {
    enum class Kind { Tap, Drag, Swipe, Snapshot, Type, Key, Wheel, Await, AwaitView, Quit, Seed };
    Kind kind = Kind::Tap;
    double at = 0;
    Point from;  // tap, drag, swipe's first finger, wheel
    Point to;    // drag, swipe's second finger
    Point by;    // swipe: how far both fingers move; drag by name: how far from the view's centre
    double seconds = 0;  // a drag's or swipe's length
    double notches = 0;  // wheel
    int key = 0;         // key: SDL's key code
    std::string path;    // snapshot
    std::string text;    // type, await; key: its name
    uint32_t seed = 0;
    ViewQuery view;  // a tap or wait by name: view.name is not empty
    int line = 0;
};

class PlayScript {
public:
    // False with "line N: reason" in *error for the first line it cannot read.
    static bool parse(std::string_view text, PlayScript& script, std::string* error);
    // As parse, for a file; the error then names the file too ("FILE:N: reason").
    static bool load(const std::string& path, PlayScript& script, std::string* error);

    const std::vector<PlayCommand>& commands() const { return commands_; }
    // The file the script was loaded from ("script" when parsed from text), for messages.
    const std::string& source() const { return source_; }
    // The script's "seed N", or the fixed default.
    static constexpr uint32_t kDefaultSeed = 1;
    uint32_t seed() const { return seed_; }

    // A snapshot's callback calls `taken` once its frame is written (or given up); a check
    // is a snapshot with an empty path.
    using SnapshotCallback = std::function<void(const std::string& path, std::function<void()> taken)>;
    // The window's size in pixels, asked as a swipe starts: SDL gives a finger's place as
    // fractions of it.
    using WindowSize = std::function<Size()>;
    // Runs the commands on the main run loop in time order, times counted from now. A
    // snapshot holds the clock until it is taken, so the commands after it keep their distance
    // from it. Clicks and fingers go in at `scale` pixels a point, typed text one character an
    // event; snapshots and the quit go to the callbacks. Without the window's size a swipe is
    // logged and left out.
    // A tap, drag or long press by name that a finger could not make stops the script: `refused` hears the
    // message (file, line, name, reason) and nothing after it runs.
    void schedule(double scale, SnapshotCallback snapshot, std::function<void()> quit, WindowSize windowPixels = {},
                  std::function<void(const std::string&)> refused = {}) const;

private:
    std::vector<PlayCommand> commands_;
    uint32_t seed_ = kDefaultSeed;
    std::string source_ = "script";
};
