#include "base/platform/window/PlayScript.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <utility>

#include "base/platform/foundation/Clock.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/foundation/LogWatcher.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/foundation/Utf8.h"
#include "base/platform/ui/UIWindow.h"

namespace {
constexpr double kLongestTime = 1e6;        // seconds: past any run
constexpr double kLargestCoordinate = 1e5;  // points: far beyond any screen
constexpr double kTapSeconds = 0.05;        // button held, as a quick finger does
constexpr double kDragStep = 1.0 / 30;      // one motion a frame
constexpr size_t kLongestText = 1000;       // bytes typed by one line
constexpr SDL_TouchID kScriptTouchDevice = 1;  // any device but SDL's made-up mouse one
constexpr double kAwaitPoll = 1.0 / 60;     // seconds between looks at the log: one a frame
constexpr double kLongestAwait = 120;       // seconds a wait holds the script at most, of client
                                            // time and of real time alike

std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

bool number(std::string_view word, double low, double high, double& out) {
    const std::string text(word);
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(value) || value < low || value > high) return false;
    out = value;
    return true;
}

// The rest of the line after the verb (a word of the line), spaces and all, without its
// outer blanks.
std::string_view restAfter(std::string_view line, std::string_view verb) {
    std::string_view rest = line.substr(static_cast<size_t>(verb.data() - line.data()) + verb.size());
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t')) rest.remove_suffix(1);
    return rest;
}

// A word that starts as a number does ("12", "-3.5", "1e9x"): a tap of two such words is a
// tap at a point, never one by name.
bool looksLikeNumber(std::string_view word) {
    if (!word.empty() && (word[0] == '-' || word[0] == '+')) word.remove_prefix(1);
    return !word.empty() && ((word[0] >= '0' && word[0] <= '9') || word[0] == '.');
}

// "NAME", "NAME#2", "NAME in CLASS", any of them "in the view showing TEXT", a name or a text
// in double quotes when it has blanks at its ends or ends in " in X" itself.
std::string readViewQuery(std::string_view text, ViewQuery& query) {
    if (text.size() > kLongestText) return "a view's name takes at most " + std::to_string(kLongestText) + " bytes";
    if (!utf8IsValid(text)) return "a view's name takes UTF-8 text";
    constexpr std::string_view kShowing = " in the view showing ";
    if (const size_t at = text.find(kShowing); at != std::string_view::npos) {
        std::string_view shown = text.substr(at + kShowing.size());
        while (!shown.empty() && shown.front() == ' ') shown.remove_prefix(1);
        if (shown.size() >= 2 && shown.front() == '"' && shown.back() == '"') shown = shown.substr(1, shown.size() - 2);
        if (shown.empty()) return "the view showing a text takes the text";
        query.showing = std::string(shown);
        text = text.substr(0, at);
        while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    }
    if (const size_t in = text.rfind(" in "); in != std::string_view::npos && text.back() != '"') {
        std::string_view cls = text.substr(in + 4);
        while (!cls.empty() && cls.front() == ' ') cls.remove_prefix(1);
        if (!cls.empty() && cls.find(' ') == std::string_view::npos) {
            query.inClass = std::string(cls);
            text = text.substr(0, in);
            while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
        }
    }
    if (const size_t hash = text.rfind('#'); hash != std::string_view::npos && hash + 1 < text.size()) {
        double nth = 0;
        if (number(text.substr(hash + 1), 1, 1000, nth) && nth == std::floor(nth)) {
            query.nth = static_cast<int>(nth);
            text = text.substr(0, hash);
        }
    }
    for (const auto& [prefix, flag] : {std::pair{std::string_view("cell "), &query.cell}, {std::string_view("reward "), &query.reward}})
        if (text.substr(0, prefix.size()) == prefix) {
            *flag = true;
            text.remove_prefix(prefix.size());
            while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
            break;
        }
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
    if (text.empty()) return query.cell ? "a board object's name is empty" : query.reward ? "a reward's kind is empty" : "a view's name is empty";
    query.name = std::string(text);
    return {};
}

// The reason a line cannot be read; empty when it was read into the command.
std::string readLine(std::string_view line, PlayCommand& command) {
    const std::vector<std::string_view> w = words(line);
    if (!w.empty() && w[0] == "seed") {
        double seed = 0;
        if (w.size() != 2 || !number(w[1], 0, 4294967295.0, seed) || seed != std::floor(seed))
            return "seed takes a whole number from 0 to 4294967295";
        command.kind = PlayCommand::Kind::Seed;
        command.seed = static_cast<uint32_t>(seed);
        return {};
    }
    if (w.size() < 3 || w[0] != "at") return "expected \"at SECONDS COMMAND ...\" or \"seed N\"";
    if (!number(w[1], 0, kLongestTime, command.at)) return "\"" + std::string(w[1]) + "\" is not a time in seconds";
    const std::string_view verb = w[2];
    auto coordinate = [](std::string_view word, double& out) { return number(word, -kLargestCoordinate, kLargestCoordinate, out); };
    if (verb == "tap") {
        command.kind = PlayCommand::Kind::Tap;
        if (w.size() < 4) return "tap takes X Y or the name of a view";
        if (looksLikeNumber(w[3])) {
            if (w.size() != 5) return "tap takes X Y";
            if (!coordinate(w[3], command.from.x) || !coordinate(w[4], command.from.y)) return "tap takes X Y as numbers";
            return {};
        }
        return readViewQuery(restAfter(line, verb), command.view);
    } else if (verb == "long-press" || (verb == "drag" && w.size() >= 4 && !looksLikeNumber(w[3]))) {
        // NAME, then the move's numbers: the words at the line's end.
        const bool press = verb == "long-press";
        const size_t numbers = press ? 1 : 3;
        const char* usage = press ? "long-press takes the name of a view and SECONDS" : "drag takes the name of a view, DX DY and SECONDS";
        if (w.size() < 4 + numbers) return usage;
        if (!press && (!coordinate(w[w.size() - 3], command.by.x) || !coordinate(w[w.size() - 2], command.by.y))) return usage;
        if (!number(w.back(), 0, kLongestTime, command.seconds) || command.seconds <= 0) return std::string(verb) + " lasts a positive number of seconds";
        const std::string_view rest = restAfter(line, verb);
        const std::string_view firstNumber = w[w.size() - numbers];
        std::string_view name = rest.substr(0, static_cast<size_t>(firstNumber.data() - rest.data()));
        while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.remove_suffix(1);
        command.kind = PlayCommand::Kind::Drag;
        return readViewQuery(name, command.view);
    } else if (verb == "drag") {
        if (w.size() != 8) return "drag takes X1 Y1 X2 Y2 SECONDS";
        if (!coordinate(w[3], command.from.x) || !coordinate(w[4], command.from.y) || !coordinate(w[5], command.to.x) ||
            !coordinate(w[6], command.to.y))
            return "drag takes X1 Y1 X2 Y2 as numbers";
        if (!number(w[7], 0, kLongestTime, command.seconds) || command.seconds <= 0) return "a drag lasts a positive number of seconds";
        command.kind = PlayCommand::Kind::Drag;
    } else if (verb == "swipe") {
        if (w.size() != 10) return "swipe takes X1 Y1 X2 Y2 DX DY SECONDS";
        if (!coordinate(w[3], command.from.x) || !coordinate(w[4], command.from.y) || !coordinate(w[5], command.to.x) ||
            !coordinate(w[6], command.to.y) || !coordinate(w[7], command.by.x) || !coordinate(w[8], command.by.y))
            return "swipe takes X1 Y1 X2 Y2 DX DY as numbers";
        if (!number(w[9], 0, kLongestTime, command.seconds) || command.seconds <= 0) return "a swipe lasts a positive number of seconds";
        command.kind = PlayCommand::Kind::Swipe;
    } else if (verb == "snapshot") {
        const std::string_view path = restAfter(line, verb);
        if (path.empty()) return "snapshot takes the PNG file's path";
        command.path = std::string(path);
        command.kind = PlayCommand::Kind::Snapshot;
    } else if (verb == "check") {
        if (w.size() != 3) return "check takes nothing more";
        command.kind = PlayCommand::Kind::Snapshot;
    } else if (verb == "type") {
        const std::string_view text = restAfter(line, verb);
        if (text.empty()) return "type takes the text to type";
        if (text.size() > kLongestText) return "type takes at most " + std::to_string(kLongestText) + " bytes";
        if (!utf8IsValid(text)) return "type takes UTF-8 text";
        for (size_t i = 0; i < text.size();) {
            const char32_t c = utf8Decode(text, i);
            if (c < 0x20 || (c >= 0x7F && c < 0xA0)) return "type takes no control characters";
        }
        command.text = std::string(text);
        command.kind = PlayCommand::Kind::Type;
    } else if (verb == "key") {
        static const std::pair<std::string_view, SDL_Keycode> kKeys[] = {{"Backspace", SDLK_BACKSPACE}, {"Enter", SDLK_RETURN}, {"Escape", SDLK_ESCAPE}};
        const auto key = std::find_if(std::begin(kKeys), std::end(kKeys), [&](const auto& k) { return w.size() == 4 && k.first == w[3]; });
        if (key == std::end(kKeys)) return "key takes Backspace, Enter or Escape";
        command.key = key->second;
        command.text = std::string(key->first);
        command.kind = PlayCommand::Kind::Key;
    } else if (verb == "wheel") {
        if (w.size() != 6) return "wheel takes X Y NOTCHES";
        if (!coordinate(w[3], command.from.x) || !coordinate(w[4], command.from.y) || !number(w[5], -100, 100, command.notches) ||
            command.notches == 0)
            return "wheel takes X Y as numbers and a number of notches other than 0";
        command.kind = PlayCommand::Kind::Wheel;
    } else if (verb == "await" && w.size() >= 4 && w[3] == "view") {
        command.kind = PlayCommand::Kind::AwaitView;
        const std::string_view rest = restAfter(line, w[3]);
        if (rest.empty()) return "await view takes the name of a view";
        return readViewQuery(rest, command.view);
    } else if (verb == "await") {
        const std::string_view text = restAfter(line, verb);
        if (text.empty()) return "await takes the text of a log line";
        if (text.size() > kLongestText) return "await takes at most " + std::to_string(kLongestText) + " bytes";
        if (!utf8IsValid(text)) return "await takes UTF-8 text";
        command.text = std::string(text);
        command.kind = PlayCommand::Kind::Await;
    } else if (verb == "quit") {
        if (w.size() != 3) return "quit takes nothing more";
        command.kind = PlayCommand::Kind::Quit;
    } else {
        return "unknown command \"" + std::string(verb) + "\"";
    }
    return {};
}

void pushButton(Uint32 type, Point pixel) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = static_cast<Sint32>(std::lround(pixel.x));
    e.button.y = static_cast<Sint32>(std::lround(pixel.y));
    SDL_PushEvent(&e);
}

// One character a key press, as a keyboard's text arrives.
void pushText(const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        const size_t start = i;
        utf8Decode(text, i);
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        text.copy(e.text.text, i - start, start);
        SDL_PushEvent(&e);
    }
}

// A key pressed and let go.
void pushKey(SDL_Keycode key) {
    for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = key;
        SDL_PushEvent(&e);
    }
}

void pushWheel(Point pixel, double notches) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    e.wheel.preciseY = static_cast<float>(notches);
    e.wheel.y = static_cast<Sint32>(std::lround(notches));
    e.wheel.mouseX = static_cast<Sint32>(std::lround(pixel.x));
    e.wheel.mouseY = static_cast<Sint32>(std::lround(pixel.y));
    SDL_PushEvent(&e);
}

void pushMotion(Point pixel) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.state = SDL_BUTTON_LMASK;
    e.motion.x = static_cast<Sint32>(std::lround(pixel.x));
    e.motion.y = static_cast<Sint32>(std::lround(pixel.y));
    SDL_PushEvent(&e);
}

// One finger of a touch screen: SDL gives its place as fractions of the window.
void pushFinger(Uint32 type, SDL_FingerID finger, Point pixel, Size window) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = kScriptTouchDevice;
    e.tfinger.fingerId = finger;
    e.tfinger.x = static_cast<float>(pixel.x / window.width);
    e.tfinger.y = static_cast<float>(pixel.y / window.height);
    e.tfinger.pressure = type == SDL_FINGERUP ? 0 : 1;
    SDL_PushEvent(&e);
}

// Both fingers of a swipe in one go, so one pass of the queue takes them together.
void pushFingers(Uint32 type, Point first, Point second, Size window) {
    pushFinger(type, 1, first, window);
    pushFinger(type, 2, second, window);
}
}  // namespace

bool PlayScript::parse(std::string_view text, PlayScript& script, std::string* error) {
    script.commands_.clear();
    script.seed_ = kDefaultSeed;
    int number = 0;
    // The last command's time and line, for the time order.
    double previousAt = 0;
    int previousLine = 0;
    std::string previousTime;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++number;
        // A comment starts at a "#" that begins a word; "NAME#2" names the second match.
        for (size_t hash = line.find('#'); hash != std::string_view::npos; hash = line.find('#', hash + 1))
            if (hash == 0 || line[hash - 1] == ' ' || line[hash - 1] == '\t') {
                line = line.substr(0, hash);
                break;
            }
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (words(line).empty()) continue;
        PlayCommand command;
        command.line = number;
        const std::string reason = readLine(line, command);
        if (!reason.empty()) {
            if (error) *error = "line " + std::to_string(number) + ": " + reason;
            script.commands_.clear();
            script.seed_ = kDefaultSeed;
            return false;
        }
        if (command.kind == PlayCommand::Kind::Seed) {
            script.seed_ = command.seed;
            continue;
        }
        // A command set before the one above it would wait for nothing: the script says
        // what happens in the order it happens.
        const std::string time(words(line)[1]);
        if (previousLine && command.at < previousAt) {
            if (error)
                *error = "line " + std::to_string(number) + ": at " + time + " comes before line " + std::to_string(previousLine) + "'s at " +
                         previousTime + ": commands go in time order";
            script.commands_.clear();
            script.seed_ = kDefaultSeed;
            return false;
        }
        previousAt = command.at;
        previousLine = number;
        previousTime = time;
        script.commands_.push_back(std::move(command));
    }
    return true;
}

bool PlayScript::load(const std::string& path, PlayScript& script, std::string* error) {
    // A folder or a device is no script: reading one would fail or never end.
    std::error_code failed;
    if (!std::filesystem::is_regular_file(path, failed)) {
        if (error) *error = path + (std::filesystem::exists(path, failed) ? ": is not a file" : ": cannot be read");
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = path + ": cannot be read";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string reason;
    if (parse(text.str(), script, &reason)) {
        script.source_ = path;
        return true;
    }
    // "line N: why" becomes "PATH:N: why".
    if (error) *error = path + ":" + reason.substr(5);
    return false;
}

namespace {
// The log lines the script's waits look for, in the order they were written. Lines come
// from any thread.
class LineBook {
public:
    explicit LineBook(std::vector<std::string> texts) : texts_(std::move(texts)) {}
    void hear(std::string_view line) {
        for (const std::string& text : texts_) {
            if (line.find(text) == std::string_view::npos) continue;
            std::lock_guard<std::mutex> lock(mutex_);
            lines_.emplace_back(line);
            return;
        }
    }
    // Finds the first line after *cursor holding the text and moves the cursor past it.
    bool take(const std::string& text, size_t& cursor) {
        std::lock_guard<std::mutex> lock(mutex_);
        for (size_t i = cursor; i < lines_.size(); ++i) {
            if (lines_[i].find(text) == std::string::npos) continue;
            cursor = i + 1;
            return true;
        }
        return false;
    }

private:
    const std::vector<std::string> texts_;
    std::mutex mutex_;
    std::vector<std::string> lines_;
};

// The script's clock stops while a snapshot waits for its frame or a wait for its line, and
// for as long as a command comes late: later commands keep their distance from the picture
// and from each other, so a slow machine cannot tap before the frame it was to follow, nor
// start a swipe before the drag before it has ended.
struct PlaySequence {
    std::vector<PlayCommand> commands;
    size_t next = 0;
    double scale = 1;
    double start = Clock::current()->now();
    double held = 0;  // seconds the snapshots, waits and late commands held the clock
    std::shared_ptr<LineBook> lines;
    size_t linesTaken = 0;  // the book's lines before this one were found by earlier waits
    PlayScript::SnapshotCallback snapshot;
    std::function<void()> quit;
    PlayScript::WindowSize windowPixels;
    std::function<void(const std::string&)> refused;
    std::string source;

    // Client time: game time when the client plays in it, else the wall clock.
    double elapsed() const { return Clock::current()->now() - start; }
    Point pixel(Point p) const { return Point{p.x * scale, p.y * scale}; }
};

void fire(const std::shared_ptr<PlaySequence>& sequence);
void runNext(const std::shared_ptr<PlaySequence>& sequence);

// Holds the script until `why` answers nothing (it says why not yet), looking once a frame
// while the game runs on. Bounded in client time and, for a game clock that holds on work that
// never ends, in real time; then it logs what it waited for and goes on.
void holdUntil(const std::shared_ptr<PlaySequence>& sequence, std::function<std::string()> why, std::string what, double due,
               double realStart) {
    const double late = sequence->elapsed() - due;
    const double real = Clock::monotonicNow() - realStart;
    const std::string notYet = why();
    if (!notYet.empty() && late < kLongestAwait && real < kLongestAwait) {
        RunLoop::main().scheduleTimer(kAwaitPoll, 0, [sequence, why = std::move(why), what = std::move(what), due, realStart]() mutable {
            holdUntil(sequence, std::move(why), std::move(what), due, realStart);
        });
        return;
    }
    if (!notYet.empty())
        LOG_DIAG("play: %s not within %.0f s (%.1f s of client time, %.1f s of real time): %s; the script goes on", what.c_str(),
                 kLongestAwait, std::max(0.0, late), real, notYet.c_str());
    sequence->held += std::max(0.0, late);
    runNext(sequence);
}

void runNext(const std::shared_ptr<PlaySequence>& sequence) {
    if (sequence->next >= sequence->commands.size()) return;
    const double due = sequence->commands[sequence->next].at + sequence->held;
    RunLoop::main().scheduleTimer(std::max(0.0, due - sequence->elapsed()), 0, [sequence] { fire(sequence); });
}

// The named view as a finger would find it in the window that takes input.
FoundView find(const ViewQuery& query) {
    UIWindow* window = UIWindow::keyWindow();
    if (!window) return FoundView{nullptr, {}, "no window to look in"};
    window->layoutIfNeeded();
    return findTappableView(*window, query);
}

// What a tap at a point reaches and the name a script could tap it by, so a script written
// in points can be written in names.
std::string reached(Point at) {
    UIWindow* window = UIWindow::keyWindow();
    if (!window) return {};
    const std::string hit = hitViewAt(*window, at);
    if (hit.empty()) return ": reaches nothing";
    std::string refusal;
    const std::string name = tapNameAt(*window, at, &refusal);
    if (!name.empty()) return ": reaches " + hit + ", by name " + name;
    return ": reaches " + hit + ", by no name" + (refusal.empty() ? "" : " (" + refusal + ")");
}

void fire(const std::shared_ptr<PlaySequence>& sequence) {
    RunLoop& loop = RunLoop::main();
    PlayCommand c = sequence->commands[sequence->next++];
    if ((c.kind == PlayCommand::Kind::Tap || c.kind == PlayCommand::Kind::Drag) && !c.view.name.empty()) {
        const FoundView found = find(c.view);
        if (!found.refusal.empty()) {
            const char* verb = c.kind == PlayCommand::Kind::Tap ? "tap" : c.by == Point{} ? "long-press" : "drag";
            const std::string message = sequence->source + ":" + std::to_string(c.line) + ": " + verb + " " + describe(c.view) + ": " + found.refusal;
            LOG_DIAG("play: %s", message.c_str());
            if (sequence->refused) sequence->refused(message);
            return;  // nothing after it runs
        }
        c.from = found.centre;
        c.to = {found.centre.x + c.by.x, found.centre.y + c.by.y};
    }
    sequence->held += std::max(0.0, sequence->elapsed() - (c.at + sequence->held));
    // Where the player's moves fall among the game's lines; an await's text stays out, or the
    // wait would find its own line.
    if (c.kind == PlayCommand::Kind::Tap || c.kind == PlayCommand::Kind::Drag || c.kind == PlayCommand::Kind::Swipe)
        LOG_DIAG("play: line %d at %.3f s: %s%s from (%.0f, %.0f)%s", c.line, sequence->elapsed(),
                 c.kind == PlayCommand::Kind::Tap ? "tap" : c.kind == PlayCommand::Kind::Drag ? "drag" : "swipe",
                 c.view.name.empty() ? "" : (" " + describe(c.view)).c_str(), c.from.x, c.from.y,
                 c.kind == PlayCommand::Kind::Tap && c.view.name.empty() ? reached(c.from).c_str() : "");
    if (c.kind == PlayCommand::Kind::Key) LOG_DIAG("play: line %d at %.3f s: key %s", c.line, sequence->elapsed(), c.text.c_str());
    if (c.kind == PlayCommand::Kind::Wheel)
        LOG_DIAG("play: line %d at %.3f s: wheel %g at (%.0f, %.0f)", c.line, sequence->elapsed(), c.notches, c.from.x, c.from.y);
    switch (c.kind) {
        case PlayCommand::Kind::Tap: {
            const Point at = sequence->pixel(c.from);
            pushButton(SDL_MOUSEBUTTONDOWN, at);
            loop.scheduleTimer(kTapSeconds, 0, [at] { pushButton(SDL_MOUSEBUTTONUP, at); });
            break;
        }
        case PlayCommand::Kind::Drag: {
            const Point from = sequence->pixel(c.from), to = sequence->pixel(c.to);
            pushButton(SDL_MOUSEBUTTONDOWN, from);
            const int steps = std::max(1, static_cast<int>(std::ceil(c.seconds / kDragStep)));
            for (int i = 1; i <= steps; ++i) {
                const double f = double(i) / steps;
                const Point p{from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f};
                loop.scheduleTimer(c.seconds * f, 0, [p] { pushMotion(p); });
            }
            loop.scheduleTimer(c.seconds + kTapSeconds, 0, [to] { pushButton(SDL_MOUSEBUTTONUP, to); });
            break;
        }
        case PlayCommand::Kind::Swipe: {
            const Size window = sequence->windowPixels ? sequence->windowPixels() : Size{};
            if (!(window.width > 0) || !(window.height > 0)) {
                LOG_DIAG("play: line %d: no window size to place the swipe's fingers in; it is left out", c.line);
                break;
            }
            const Point first = sequence->pixel(c.from), second = sequence->pixel(c.to), by = sequence->pixel(c.by);
            pushFingers(SDL_FINGERDOWN, first, second, window);
            const int steps = std::max(1, static_cast<int>(std::ceil(c.seconds / kDragStep)));
            for (int i = 1; i <= steps; ++i) {
                const double f = double(i) / steps;
                const Point a{first.x + by.x * f, first.y + by.y * f}, b{second.x + by.x * f, second.y + by.y * f};
                loop.scheduleTimer(c.seconds * f, 0, [a, b, window] { pushFingers(SDL_FINGERMOTION, a, b, window); });
            }
            const Point lastFirst{first.x + by.x, first.y + by.y}, lastSecond{second.x + by.x, second.y + by.y};
            loop.scheduleTimer(c.seconds + kTapSeconds, 0, [lastFirst, lastSecond, window] { pushFingers(SDL_FINGERUP, lastFirst, lastSecond, window); });
            break;
        }
        case PlayCommand::Kind::Snapshot:
            if (sequence->snapshot) {
                const double due = c.at + sequence->held;
                sequence->snapshot(c.path, [sequence, due] {
                    sequence->held += std::max(0.0, sequence->elapsed() - due);
                    runNext(sequence);
                });
                return;
            }
            break;
        case PlayCommand::Kind::Type:
            pushText(c.text);
            break;
        case PlayCommand::Kind::Key:
            pushKey(c.key);
            break;
        case PlayCommand::Kind::Wheel:
            pushWheel(sequence->pixel(c.from), c.notches);
            break;
        case PlayCommand::Kind::Await:
            holdUntil(
                sequence,
                [sequence, text = c.text]() -> std::string {
                    return sequence->lines->take(text, sequence->linesTaken) ? "" : "no such line";
                },
                "a line with \"" + c.text + "\"", c.at + sequence->held, Clock::monotonicNow());
            return;
        case PlayCommand::Kind::AwaitView:
            holdUntil(
                sequence, [query = c.view] { return find(query).refusal; }, "a tappable view " + describe(c.view), c.at + sequence->held,
                Clock::monotonicNow());
            return;
        case PlayCommand::Kind::Quit:
            if (sequence->quit) sequence->quit();
            break;
        case PlayCommand::Kind::Seed:
            break;
    }
    runNext(sequence);
}
}  // namespace

void PlayScript::schedule(double scale, SnapshotCallback snapshot, std::function<void()> quit, WindowSize windowPixels,
                          std::function<void(const std::string&)> refused) const {
    auto sequence = std::make_shared<PlaySequence>();
    sequence->refused = std::move(refused);
    sequence->source = source_;
    sequence->commands = commands_;
    sequence->scale = scale;
    sequence->snapshot = std::move(snapshot);
    sequence->quit = std::move(quit);
    sequence->windowPixels = std::move(windowPixels);
    std::vector<std::string> awaited;
    for (const PlayCommand& c : sequence->commands)
        if (c.kind == PlayCommand::Kind::Await) awaited.push_back(c.text);
    if (!awaited.empty()) {
        sequence->lines = std::make_shared<LineBook>(std::move(awaited));
        Log::setWatcher([lines = sequence->lines](std::string_view line) { lines->hear(line); });
    }
    runNext(sequence);
}
