// Virtual graphics screen: an in-memory framebuffer with the pixel geometry of the
// screen mode in use, a drawing area (viewport) that clips, a world-coordinate
// window mapped onto it with y upward, straight lines in the foreground colour, and
// the video memory read back in the byte layouts of the hard copy. The drawing is
// kept as its steps and its pixels are lit when they are first read (shown on a
// terminal, saved as a PNG, printed as a hard copy): a run in a pipe that saves
// nothing never rasterises.
//
// Screen modes of the virtual adapter:
//   mode  0  text mode, no pixels
//   mode  2  640 x 200, two colours, text in 8 x 8 cells (80 x 25); video memory in
//            two interleaved banks: even rows from offset 0, odd rows from 8192
//   mode  3  720 x 348
//   mode  8  640 x 200
//   mode 11  640 x 480, video memory 80 bytes per pixel row
//   mode 12  640 x 480, video memory 80 bytes per pixel row
// Which graphics modes the adapter accepts is the setting TELAI_SCREEN_MODES, a
// comma list of mode numbers (default: 12, 11, 8, 2, 3). Text mode is always there.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace telai {

// Pixel size of a mode (0 x 0 for text mode and for unknown modes).
struct ModeGeometry {
    int width = 0;
    int height = 0;
};
ModeGeometry mode_geometry(int mode);

// True when the virtual adapter accepts `mode` (TELAI_SCREEN_MODES, read each time).
bool screen_mode_accepted(int mode);

// A point of the window rounded to the nearest pixel, halves away from zero.
struct Pixel {
    long long col = 0;
    long long row = 0;
};

class GraphicsScreen {
public:
    // Enter `mode`: false (and nothing changed) when the adapter refuses it. A mode
    // change clears the screen, makes the whole screen the drawing area and maps
    // the window onto its pixels one to one.
    bool set_mode(int mode);
    int mode() const { return mode_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Drawing area, inclusive pixel bounds; drawing outside it is clipped.
    // Bounds outside the screen are the fatal error "Illegal function call".
    void set_viewport(int first_col, int first_row, int last_col, int last_row);
    void reset_viewport();  // the whole screen
    int viewport_first_col() const { return vx1_; }
    int viewport_first_row() const { return vy1_; }
    int viewport_last_col() const { return vx2_; }
    int viewport_last_row() const { return vy2_; }

    // World window onto the drawing area, (left, bottom) to (right, top), y upward:
    // left and right go to the area's first and last columns, bottom and top to its
    // last and first rows. A window of zero width or height is "Illegal function call".
    void set_window(float left, float bottom, float right, float top);
    Pixel to_pixel(float wx, float wy) const;

    // Clear the drawing area to the background colour.
    void clear();

    // World lines in the foreground colour; move_to/line_to keep a pen position.
    void move_to(float wx, float wy);
    void line_to(float wx, float wy);
    void line(float x1, float y1, float x2, float y2);
    // Bresenham's line between two pixels, both endpoints lit, clipped to the area.
    void line_pixels(Pixel from, Pixel to);

    bool lit(int col, int row) const;   // false outside the screen
    void set_pixel(int col, int row);   // clipped to the drawing area
    // Count of lit pixels in an inclusive rectangle (tests, presentation).
    int lit_count(int first_col, int first_row, int last_col, int last_row) const;

    // Byte `h` of pixel row `r`: pixels 8h..8h+7, the leftmost in the top bit.
    std::uint8_t row_byte(int r, int h) const;
    // The byte at `offset` of the mode's video memory (modes 2, 11, 12); 0 for an
    // offset that no pixel row uses. Other modes have no readable memory: 0.
    std::uint8_t video_byte(std::size_t offset) const;

private:
    struct Point {
        long double col = 0, row = 0;  // screen pixels before rounding
    };
    // Inclusive pixel bounds of a drawing area.
    struct Area {
        int first_col = 0, first_row = 0, last_col = -1, last_row = -1;
    };
    // The drawing area and the world window of a moment: where a world point goes.
    struct View {
        Area area;
        float left = 0, bottom = 0, right = 0, top = 0;
        bool window_set = false;
    };
    struct WorldPoint {
        float wx = 0, wy = 0;
        View view;   // of the moment it was given
    };
    // A step of the drawing not yet on the pixels, each within the drawing area of
    // its time: the clearing of an area, a line between two pixels (a point when
    // they are one), a line between two world points.
    struct Step {
        enum Kind { clearing, pixel_line, world_line } kind = pixel_line;
        Area area;              // clearing, pixel_line
        Pixel from, to;         // pixel_line
        WorldPoint start, end;  // world_line, drawn in the area of its end
    };
    static Point screen_point(float wx, float wy, const View& view);
    Point to_screen(float wx, float wy) const { return screen_point(wx, wy, current_view()); }
    View current_view() const;
    void keep(const Step& step);
    // The pixels with every step kept so far drawn on them.
    const std::vector<std::uint8_t>& pixels() const;
    void draw(const Step& kept) const;
    void draw_world_line(const WorldPoint& start, const WorldPoint& end) const;
    void draw_pixel_line(Pixel from, Pixel to, const Area& area) const;
    int mode_ = 0;
    int width_ = 0, height_ = 0;
    int vx1_ = 0, vy1_ = 0, vx2_ = -1, vy2_ = -1;
    float left_ = 0, bottom_ = 0, right_ = 0, top_ = 0;
    bool window_set_ = false;
    WorldPoint pen_;
    mutable std::vector<std::uint8_t> pixels_;  // one byte per pixel, row by row
    mutable bool pixels_blank_ = true;          // all background, the memory not yet laid
    mutable std::vector<Step> steps_;           // drawn on the pixels when they are read
};

// The one virtual adapter of a run.
GraphicsScreen& graphics_screen();

}  // namespace telai
