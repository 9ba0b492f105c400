#include "screen/graphics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <set>
#include <utility>

#include "core/errors.h"
#include "screen/screen_show.h"
#include "testing/screen_modes.h"

namespace {

using telai::GraphicsScreen;
using telai::Pixel;

using telai::testing::ScreenModes;

GraphicsScreen screen_in(int mode) {
    ScreenModes all(std::nullopt);
    GraphicsScreen s;
    EXPECT_TRUE(s.set_mode(mode));
    return s;
}

std::set<std::pair<int, int>> lit_pixels(const GraphicsScreen& s) {
    std::set<std::pair<int, int>> out;
    for (int r = 0; r < s.height(); ++r)
        for (int c = 0; c < s.width(); ++c)
            if (s.lit(c, r)) out.insert({c, r});
    return out;
}

// The textbook integer error loop of Bresenham's line, the reference for the
// closed form used by the screen.
std::set<std::pair<int, int>> classic_line(int x0, int y0, int x1, int y1) {
    std::set<std::pair<int, int>> out;
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        out.insert({x0, y0});
        if (x0 == x1 && y0 == y1) break;
        const int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x0 += sx; }
        if (e2 <= dx) { err += dx; y0 += sy; }
    }
    return out;
}

TEST(ScreenModes, AcceptanceFollowsTheSetting) {
    struct Case { std::optional<std::string> setting; std::set<int> accepted; };
    const Case cases[] = {
        {std::nullopt, {12, 11, 8, 2, 3}},
        {"12,2", {12, 2}},
        {" 2 , 3", {2, 3}},
        {"", {}},
        {"7,13", {}},
    };
    for (const Case& c : cases) {
        ScreenModes modes(c.setting);
        for (int mode : {12, 11, 8, 2, 3})
            EXPECT_EQ(telai::screen_mode_accepted(mode), c.accepted.count(mode) == 1)
                << "setting " << c.setting.value_or("(unset)") << ", mode " << mode;
        EXPECT_TRUE(telai::screen_mode_accepted(0));
    }
}

TEST(ScreenModes, RefusedModeLeavesTheScreenAsItWas) {
    ScreenModes modes("2");
    GraphicsScreen s;
    EXPECT_FALSE(s.set_mode(12));
    EXPECT_EQ(s.mode(), 0);
    ASSERT_TRUE(s.set_mode(2));
    EXPECT_EQ(s.width(), 640);
    EXPECT_EQ(s.height(), 200);
    EXPECT_FALSE(s.set_mode(11));
    EXPECT_EQ(s.mode(), 2);
}

TEST(ScreenModes, PixelGeometryOfEachMode) {
    EXPECT_EQ(screen_in(12).height(), 480);
    EXPECT_EQ(screen_in(11).width(), 640);
    EXPECT_EQ(screen_in(8).height(), 200);
    EXPECT_EQ(screen_in(3).width(), 720);
    EXPECT_EQ(screen_in(3).height(), 348);
}

TEST(Window, MapsEdgeToEdgeWithYUpward) {
    GraphicsScreen s = screen_in(2);
    s.set_viewport(0, 56, 639, 199);
    s.set_window(-10.0f, 0.0f, 10.0f, 4.0f);
    EXPECT_EQ(s.to_pixel(-10.0f, 0.0f).col, 0);
    EXPECT_EQ(s.to_pixel(-10.0f, 0.0f).row, 199);
    EXPECT_EQ(s.to_pixel(10.0f, 4.0f).col, 639);
    EXPECT_EQ(s.to_pixel(10.0f, 4.0f).row, 56);
    // The centre falls on 319.5 and 127.5: halves go away from zero.
    EXPECT_EQ(s.to_pixel(0.0f, 2.0f).col, 320);
    EXPECT_EQ(s.to_pixel(0.0f, 2.0f).row, 128);
}

// Without a window a point is its own pixel position: halves away from zero, the
// float just below a half down, negative coordinates mirrored, far ones held at
// the clipping box of 2^30 pixels.
TEST(Window, PointsGoToTheNearestPixel) {
    GraphicsScreen s = screen_in(2);
    const struct {
        float x;
        long long col;
    } cases[] = {{2.5f, 3},   {std::nextafter(2.5f, 0.0f), 2}, {-2.5f, -3}, {-0.5f, -1},
                 {0.49999997f, 0}, {-0.3f, 0},  {1e12f, 1073741824}, {-1e12f, -1073741824},
                 {8388607.5f, 8388608}, {0.0f, 0}};
    for (const auto& c : cases) EXPECT_EQ(s.to_pixel(c.x, 0.0f).col, c.col) << c.x;
}

TEST(Window, ZeroSizeIsIllegalFunctionCall) {
    GraphicsScreen s = screen_in(12);
    EXPECT_THROW(s.set_window(1.0f, 0.0f, 1.0f, 5.0f), telai::FatalError);
    EXPECT_THROW(s.set_viewport(0, 0, 640, 100), telai::FatalError);
}

TEST(Line, MatchesTheClassicErrorLoopInEveryOctant) {
    const int ends[][4] = {
        {10, 10, 30, 17}, {10, 10, 17, 30}, {30, 17, 10, 10}, {17, 30, 10, 10},
        {10, 30, 30, 23}, {30, 10, 10, 23}, {5, 5, 25, 15},  {25, 15, 5, 5},
        {0, 0, 2, 1},     {2, 1, 0, 0},     {3, 3, 3, 40},   {40, 3, 3, 3},
        {7, 7, 7, 7},     {0, 199, 639, 0}, {639, 0, 0, 199}, {100, 50, 101, 190},
    };
    for (const auto& e : ends) {
        GraphicsScreen s = screen_in(2);
        s.line_pixels({e[0], e[1]}, {e[2], e[3]});
        EXPECT_EQ(lit_pixels(s), classic_line(e[0], e[1], e[2], e[3]))
            << e[0] << "," << e[1] << " -> " << e[2] << "," << e[3];
    }
}

TEST(Line, ClippedToTheDrawingArea) {
    GraphicsScreen s = screen_in(2);
    s.set_viewport(100, 56, 199, 99);
    s.line_pixels({0, 0}, {300, 150});  // crosses the area diagonally
    auto expected = classic_line(0, 0, 300, 150);
    std::erase_if(expected, [](const auto& p) {
        return p.first < 100 || p.first > 199 || p.second < 56 || p.second > 99;
    });
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(lit_pixels(s), expected);
}

TEST(Line, FarEndpointsDrawOnlyTheirPartOnScreen) {
    GraphicsScreen s = screen_in(12);
    s.set_window(0.0f, 0.0f, 639.0f, 479.0f);  // one unit per pixel
    s.line(-1e15f, 240.0f, 1e15f, 240.0f);      // y = 240 is row 239
    EXPECT_EQ(s.lit_count(0, 239, 639, 239), 640);
    EXPECT_EQ(static_cast<int>(lit_pixels(s).size()), 640);
    s.line(320.0f, 1e30f, 320.0f, -1e30f);
    EXPECT_EQ(s.lit_count(320, 0, 320, 479), 480);
}

TEST(Screen, ClearEmptiesOnlyTheDrawingArea) {
    GraphicsScreen s = screen_in(2);
    s.line_pixels({0, 0}, {639, 0});
    s.line_pixels({0, 100}, {639, 100});
    s.set_viewport(0, 56, 639, 199);
    s.clear();
    EXPECT_EQ(s.lit_count(0, 0, 639, 0), 640);
    EXPECT_EQ(s.lit_count(0, 56, 639, 199), 0);
}

// The pixels are lit when first read: each step keeps the drawing area of its
// time, a clearing clears only what was drawn before it, reading between steps
// changes nothing, and a drawing far longer than the steps kept unread is whole.
TEST(Screen, StepsDrawnWhenReadKeepTheirAreaAndOrder) {
    GraphicsScreen s = screen_in(2);
    s.set_viewport(0, 0, 319, 199);
    s.line_pixels({0, 10}, {639, 10});          // the left half of row 10
    s.reset_viewport();
    s.line_pixels({0, 20}, {639, 20});          // the whole row 20
    s.set_viewport(100, 0, 199, 199);
    s.clear();                                   // columns 100-199 of both rows
    s.line_pixels({150, 20}, {150, 20});         // one pixel, after the clearing
    EXPECT_EQ(s.lit_count(0, 10, 639, 10), 220);
    EXPECT_EQ(s.lit_count(0, 20, 639, 20), 541);
    EXPECT_TRUE(s.lit(150, 20));
    s.clear();
    EXPECT_EQ(s.lit_count(0, 20, 639, 20), 540);
    s.reset_viewport();
    for (int i = 0; i < 100000; ++i) s.set_pixel(i % 640, 100 + i / 640 % 50);
    EXPECT_EQ(s.lit_count(0, 100, 639, 149), 640 * 50);
    s.clear();
    EXPECT_TRUE(lit_pixels(s).empty());

    // The pen stays where the window of its moment put it.
    GraphicsScreen t = screen_in(12);
    t.set_window(0.0f, 0.0f, 639.0f, 479.0f);
    const Pixel a = t.to_pixel(100.0f, 100.0f);
    t.move_to(100.0f, 100.0f);
    t.set_window(0.0f, 0.0f, 1278.0f, 958.0f);
    const Pixel b = t.to_pixel(600.0f, 200.0f);
    t.line_to(600.0f, 200.0f);
    EXPECT_EQ(lit_pixels(t), classic_line(static_cast<int>(a.col), static_cast<int>(a.row),
                                          static_cast<int>(b.col), static_cast<int>(b.row)));
}

TEST(VideoMemory, ByteLayoutsOfTheCopiedModes) {
    GraphicsScreen hi = screen_in(12);
    hi.set_pixel(8 * 5 + 0, 7);  // leftmost pixel of byte 5: top bit
    hi.set_pixel(8 * 5 + 7, 7);  // rightmost: bottom bit
    EXPECT_EQ(hi.row_byte(7, 5), 0x81);
    EXPECT_EQ(hi.video_byte(80 * 7 + 5), 0x81);
    EXPECT_EQ(hi.video_byte(80 * 7 + 4), 0);

    GraphicsScreen cga = screen_in(2);
    cga.set_pixel(8 * 3 + 1, 10);  // even row: first bank
    cga.set_pixel(8 * 3 + 2, 11);  // odd row: second bank
    EXPECT_EQ(cga.video_byte(80 * 5 + 3), 0x40);
    EXPECT_EQ(cga.video_byte(8192 + 80 * 5 + 3), 0x20);
    EXPECT_EQ(cga.video_byte(8000), 0);  // between the banks: no pixel row

    GraphicsScreen herc = screen_in(3);
    herc.set_pixel(0, 0);
    EXPECT_EQ(herc.video_byte(0), 0);  // not a copied mode
}

TEST(Presentation, BrailleCellsCoverTheScreenEvenly) {
    GraphicsScreen s = screen_in(2);
    s.set_pixel(0, 56);      // text row 8, first cell, top-left dot
    s.set_pixel(639, 199);   // last row, last cell, bottom-right dot
    const auto lines = telai::braille_lines(s, 56, 199, 80, 18);
    ASSERT_EQ(lines.size(), 18u);
    EXPECT_EQ(lines[0].substr(0, 3), "\xE2\xA0\x81");   // U+2801
    EXPECT_EQ(lines[0].substr(3, 1), " ");
    EXPECT_EQ(lines[17].substr(lines[17].size() - 3), "\xE2\xA2\x80");  // U+2880
}

TEST(Presentation, NumberedImageNames) {
    EXPECT_EQ(telai::numbered_path("pianta.png", 1), "pianta-1.png");
    EXPECT_EQ(telai::numbered_path("out/pianta.png", 12), "out/pianta-12.png");
    EXPECT_EQ(telai::numbered_path("a.b/pianta", 2), "a.b/pianta-2");
}

TEST(Presentation, PngOfTheWholeScreen) {
    GraphicsScreen s = screen_in(2);
    s.line_pixels({0, 0}, {639, 199});
    const std::string path = telai::testing::temp_dir("graphics_png") + "/schermo.png";
    telai::write_png(s, path);
    const std::string bytes = telai::testing::read_file(path);
    ASSERT_GT(bytes.size(), 33u);
    EXPECT_EQ(bytes.substr(0, 8), "\x89PNG\r\n\x1a\n");
    // IHDR: width and height, big-endian, at bytes 16 and 20.
    EXPECT_EQ(static_cast<unsigned char>(bytes[18]) * 256 + static_cast<unsigned char>(bytes[19]), 640);
    EXPECT_EQ(static_cast<unsigned char>(bytes[22]) * 256 + static_cast<unsigned char>(bytes[23]), 200);
    EXPECT_THROW(telai::write_png(s, "/nonexistent-dir/x.png"), telai::FatalError);
}

}  // namespace
