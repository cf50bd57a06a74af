// Scripted players on the social rows: the real client (lumora_client --play) against the
// local game server with the sample world's news. The profile page's news tab fills its rows
// (Ada's gift, Bram's request, Dov's news) each time it is shown; each row fits its name button
// to the name and lays the arrow after it, so a row filled again keeps its name where it was.

#include "tests/apps/client/Journey.h"

namespace journeys {

namespace {

// A row's name on the news tab (the tab from (20, 42) of its file, centred on the screen from
// (64, 42)): the name button's designed left edge, the band of its one line (the fitted button's
// height from its top) and the name's width, as pango-view measures it for the title's font, as
// TextTest takes its widths:
//   pango-view --dpi=72 --hinting=none --hint-metrics=off --subpixel-positions --margin=0
//              --font="DejaVu Sans 15" --text NAME   (the picture's width)
struct RowName {
    const char* name;
    int left, top, bottom;
    int width;
    Color row;  // the row's background: its own, or the tab's behind a row without one
};
// The gift row's (0.99, 0.93, 0.8), the tab's behind the request row (0.86, 0.9, 0.8) and the
// news row's (0.95, 0.97, 0.88).
const RowName kRowNames[] = {
    {"Ada's gift", 44 + 80, 76, 94, 29, Color(252, 237, 204, 255)},
    {"Bram's request", 44 + 80, 165, 183, 41, Color(219, 230, 204, 255)},
    {"Dov's news", 44 + 26, 255, 273, 30, Color(242, 247, 224, 255)},
};

// The first and last pixel columns of a row's name band that hold ink (off the row's
// background), from a little left of the button to 4 points past the name's width, short of
// the arrow the row lays 5 points after its fitted name button (15 in the news row); -1 for
// none. A name wider than its width shows as ink up to that end.
std::pair<int, int> inkColumns(const PngPicture& picture, const RowName& row) {
    int first = -1, last = -1;
    for (int x = (row.left - 4) * kScale; x < (row.left + row.width + 4) * kScale; ++x)
        for (int y = row.top * kScale; y < row.bottom * kScale; ++y)
            if (channelOff(pixelAt(picture, {x, y}), row.row) > 24) {
                if (first < 0) first = x;
                last = x;
                break;
            }
    return {first, last};
}

}  // namespace

// A title centres on its button: a name that starts at the button's left edge has a button
// as wide as the name; one drawn further right sits in a wider button.
TEST_F(Journeys, TheNewsTabsRowsKeepTheirNameButtonsTheWidthOfTheNameWhenFilledAgain) {
    Journey j;
    j.script = tap(6, "Menu") + "at 7 await page: MainMenuController\n" + tap(7.5, "Profile") +
               "at 8 await profile: wall of me with 2 comments\n" + tap(9, "News") +
               "at 9.5 await profile: news with 1 entries\nat 10.5 snapshot {out}/news1.png\n" + tap(11, "Wall") +
               "at 11.5 await profile: tab ProfileCommentsView\n" + tap(12, "News") +
               "at 12.5 await profile: tab ProfileNewsFeedView\nat 13.5 snapshot {out}/news2.png\n" + tap(14, "Wall") +
               "at 14.5 await profile: tab ProfileCommentsView\n" + tap(15, "News") +
               "at 15.5 await profile: tab ProfileNewsFeedView\nat 16.5 snapshot {out}/news3.png\nat 17 quit\n";
    j.logLines = {"page: ProfileViewController",   "profile: tab ProfileNewsFeedView", "profile: news with 1 entries",
                  "profile: tab ProfileCommentsView", "profile: tab ProfileNewsFeedView", "profile: tab ProfileCommentsView",
                  "profile: tab ProfileNewsFeedView"};
    const std::vector<std::string> frames{"news1.png", "news2.png", "news3.png"};
    for (const std::string& frame : frames)
        for (const RowName& row : kRowNames)
            j.pixels.push_back({frame, {row.left + row.width + 1, (row.top + row.bottom) / 2}, row.row, false,
                                std::string(row.name) + ": the row just right of where the name ends"});
    play(j, "refilled");

    for (const std::string& frame : frames) {
        PngPicture picture;
        ASSERT_TRUE(readPng((fs::path(temp_ / "refilled") / frame).string(), picture)) << frame;
        for (const RowName& row : kRowNames) {
            const auto [first, last] = inkColumns(picture, row);
            // The glyphs' side bearings keep the ink a point or two inside the name's width.
            const int left = row.left * kScale, right = (row.left + row.width) * kScale;
            EXPECT_GE(first, left) << row.name << " in " << frame;
            EXPECT_LE(first, left + 2 * kScale) << row.name << " starts at its button's left edge in " << frame;
            EXPECT_LE(last, right) << row.name << " ends within its width in " << frame;
            EXPECT_GE(last, right - 4 * kScale) << row.name << " in " << frame;
        }
    }
}

}  // namespace journeys
