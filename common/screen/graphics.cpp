#include "screen/graphics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <cstdlib>
#include <sstream>

#include "core/errors.h"

namespace telai {

namespace {

// Endpoints farther than this from the screen (in pixels) are first clipped along
// their line, so that the integer stepping never meets coordinates beyond its range.
constexpr long double far_limit = 1073741824.0L;  // 2^30

// Nearest whole number, halves away from zero, read off the bits of the extended
// value (64-bit mantissa m, value m 2^(e - 63)): the bits above the point are the
// whole part, the first bit below it says whether the fraction is a half or more.
// Exact, and free of the x87 rounding-mode switches a conversion would cost.
long long round_half_away(long double v) {
    v = std::clamp(v, -far_limit, far_limit);
    static_assert(sizeof(long double) >= 10, "80-bit extended precision");
    std::uint64_t mantissa = 0;
    std::uint16_t sign_exponent = 0;
    std::memcpy(&mantissa, &v, sizeof mantissa);
    std::memcpy(&sign_exponent, reinterpret_cast<const unsigned char*>(&v) + 8, sizeof sign_exponent);
    const int e = (sign_exponent & 0x7FFF) - 16383;   // |v| = mantissa 2^(e - 63), e <= 30 here
    long long magnitude = 0;
    if (mantissa != 0 && e >= -1) {
        const int shift = 63 - e;                       // bits below the point, 33 .. 64
        const std::uint64_t whole = shift == 64 ? 0 : mantissa >> shift;
        const bool half_or_more = (mantissa >> (shift - 1)) & 1u;
        magnitude = static_cast<long long>(whole) + (half_or_more ? 1 : 0);
    }
    return (sign_exponent & 0x8000) ? -magnitude : magnitude;
}

}  // namespace

ModeGeometry mode_geometry(int mode) {
    switch (mode) {
        case 2:
        case 8: return {640, 200};
        case 3: return {720, 348};
        case 11:
        case 12: return {640, 480};
        default: return {0, 0};
    }
}

bool screen_mode_accepted(int mode) {
    if (mode == 0) return true;                        // text mode is always there
    if (mode_geometry(mode).width == 0) return false;  // no such mode
    const char* setting = std::getenv("TELAI_SCREEN_MODES");
    if (setting == nullptr) return true;               // unset: every mode of the adapter
    std::stringstream list(setting);
    std::string item;
    while (std::getline(list, item, ',')) {
        const auto first = item.find_first_not_of(" \t");
        if (first == std::string::npos) continue;
        char* end = nullptr;
        const long value = std::strtol(item.c_str() + first, &end, 10);
        if (end != item.c_str() + first && value == mode) return true;
    }
    return false;
}

bool GraphicsScreen::set_mode(int new_mode) {
    if (!screen_mode_accepted(new_mode)) return false;
    const ModeGeometry g = mode_geometry(new_mode);
    mode_ = new_mode;
    width_ = g.width;
    height_ = g.height;
    pixels_.clear();
    pixels_blank_ = true;
    steps_.clear();
    window_set_ = false;
    pen_ = {};
    reset_viewport();
    return true;
}

void GraphicsScreen::set_viewport(int first_col, int first_row, int last_col, int last_row) {
    if (first_col > last_col) std::swap(first_col, last_col);
    if (first_row > last_row) std::swap(first_row, last_row);
    if (first_col < 0 || first_row < 0 || last_col >= width_ || last_row >= height_)
        fatal_error("Illegal function call");
    vx1_ = first_col;
    vy1_ = first_row;
    vx2_ = last_col;
    vy2_ = last_row;
}

void GraphicsScreen::reset_viewport() {
    vx1_ = 0;
    vy1_ = 0;
    vx2_ = width_ - 1;
    vy2_ = height_ - 1;
}

void GraphicsScreen::set_window(float left, float bottom, float right, float top) {
    if (left > right) std::swap(left, right);
    if (bottom > top) std::swap(bottom, top);
    if (!(left < right) || !(bottom < top)) fatal_error("Illegal function call");
    left_ = left;
    bottom_ = bottom;
    right_ = right;
    top_ = top;
    window_set_ = true;
}

GraphicsScreen::View GraphicsScreen::current_view() const {
    View view;
    view.area = {vx1_, vy1_, vx2_, vy2_};
    view.left = left_;
    view.bottom = bottom_;
    view.right = right_;
    view.top = top_;
    view.window_set = window_set_;
    return view;
}

// col = first column + (x - left) (last - first column) / (right - left)
// row = last row     - (y - bottom) (last - first row) / (top - bottom)
// Without a window the world coordinates are pixels counted from the area's corner.
GraphicsScreen::Point GraphicsScreen::screen_point(float wx, float wy, const View& v) {
    const Area& a = v.area;
    if (!v.window_set)
        return {a.first_col + static_cast<long double>(wx), a.first_row + static_cast<long double>(wy)};
    return {a.first_col + (static_cast<long double>(wx) - v.left) * (a.last_col - a.first_col) /
                              (static_cast<long double>(v.right) - v.left),
            a.last_row - (static_cast<long double>(wy) - v.bottom) * (a.last_row - a.first_row) /
                             (static_cast<long double>(v.top) - v.bottom)};
}

Pixel GraphicsScreen::to_pixel(float wx, float wy) const {
    const Point p = to_screen(wx, wy);
    return {round_half_away(p.col), round_half_away(p.row)};
}

// Clearing the whole screen forgets every step before it.
void GraphicsScreen::clear() {
    if (vx2_ < vx1_) return;
    if (vx1_ == 0 && vy1_ == 0 && vx2_ == width_ - 1 && vy2_ == height_ - 1) {
        steps_.clear();
        pixels_blank_ = true;
        return;
    }
    Step step;
    step.kind = Step::clearing;
    step.area = current_view().area;
    keep(step);
}

// A drawing that is never read keeps no more than a bounded list of steps.
void GraphicsScreen::keep(const Step& step) {
    constexpr std::size_t most_steps_kept = 4096;
    if (steps_.size() >= most_steps_kept) pixels();
    steps_.push_back(step);
}

const std::vector<std::uint8_t>& GraphicsScreen::pixels() const {
    if (pixels_blank_) {
        pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);
        pixels_blank_ = false;
    }
    for (const Step& step : steps_) draw(step);
    steps_.clear();
    return pixels_;
}

void GraphicsScreen::move_to(float wx, float wy) { pen_ = {wx, wy, current_view()}; }

void GraphicsScreen::line_to(float wx, float wy) {
    Step step;
    step.kind = Step::world_line;
    step.start = pen_;
    step.end = {wx, wy, current_view()};
    pen_ = step.end;
    keep(step);
}

// A segment reaching beyond +-2^30 pixels is first cut at that box along its own
// line (Cohen-Sutherland), the cut coordinate set exactly on the box, so that a
// line far out of the screen on both sides still lights its pixels on the screen.
void GraphicsScreen::draw_world_line(const WorldPoint& start, const WorldPoint& end) const {
    Point a = screen_point(start.wx, start.wy, start.view), b = screen_point(end.wx, end.wy, end.view);
    const auto outcode = [](const Point& p) {
        return (p.col < -far_limit ? 1 : 0) | (p.col > far_limit ? 2 : 0) |
               (p.row < -far_limit ? 4 : 0) | (p.row > far_limit ? 8 : 0);
    };
    for (;;) {
        const int code_a = outcode(a), code_b = outcode(b);
        if ((code_a | code_b) == 0) break;
        if ((code_a & code_b) != 0) return;  // wholly beyond the box, far from the screen
        Point& p = code_a != 0 ? a : b;
        const Point& q = code_a != 0 ? b : a;
        const int code = code_a != 0 ? code_a : code_b;
        if (code & 3) {
            const long double bound = (code & 1) ? -far_limit : far_limit;
            p.row += (bound - p.col) * (q.row - p.row) / (q.col - p.col);
            p.col = bound;
        } else {
            const long double bound = (code & 4) ? -far_limit : far_limit;
            p.col += (bound - p.row) * (q.col - p.col) / (q.row - p.row);
            p.row = bound;
        }
    }
    draw_pixel_line({round_half_away(a.col), round_half_away(a.row)},
                    {round_half_away(b.col), round_half_away(b.row)}, end.view.area);
}

void GraphicsScreen::line(float x1, float y1, float x2, float y2) {
    move_to(x1, y1);
    line_to(x2, y2);
}

void GraphicsScreen::line_pixels(Pixel from, Pixel to) {
    Step step;
    step.kind = Step::pixel_line;
    step.from = from;
    step.to = to;
    step.area = current_view().area;
    keep(step);
}

void GraphicsScreen::draw(const Step& kept) const {
    switch (kept.kind) {
    case Step::clearing:
        for (int r = kept.area.first_row; r <= kept.area.last_row; ++r) {
            const auto row = pixels_.begin() + static_cast<std::ptrdiff_t>(r) * width_;
            std::fill(row + kept.area.first_col, row + kept.area.last_col + 1, std::uint8_t{0});
        }
        return;
    case Step::pixel_line: draw_pixel_line(kept.from, kept.to, kept.area); return;
    case Step::world_line: draw_world_line(kept.start, kept.end); return;
    }
}

// Bresenham's line from `from` to `to`. Along the major axis (the longer of the two
// spans D; x when they are equal) every step moves one pixel; the minor axis, of
// span d, has moved floor((2 d k + D) / 2D) pixels after k steps: the classic
// integer error loop, written in closed form so that only the steps that fall in
// the drawing area are visited, however far outside the endpoints lie.
void GraphicsScreen::draw_pixel_line(Pixel from, Pixel to, const Area& area) const {
    const int vx1 = area.first_col, vy1 = area.first_row, vx2 = area.last_col, vy2 = area.last_row;
    const auto light = [this](long long col, long long row) {
        pixels_[static_cast<std::size_t>(row) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(col)] = 1;
    };
    const long long dx = std::llabs(to.col - from.col);
    const long long dy = std::llabs(to.row - from.row);
    const int sx = to.col >= from.col ? 1 : -1;
    const int sy = to.row >= from.row ? 1 : -1;
    const bool x_major = dx >= dy;
    const long long span = x_major ? dx : dy;   // D
    const long long minor = x_major ? dy : dx;  // d
    if (span == 0) {
        if (from.col >= vx1 && from.col <= vx2 && from.row >= vy1 && from.row <= vy2) light(from.col, from.row);
        return;
    }
    // Steps k (0..D) whose major coordinate lies within the drawing area.
    const long long start = x_major ? from.col : from.row;
    const int step = x_major ? sx : sy;
    const long long low = x_major ? vx1 : vy1;
    const long long high = x_major ? vx2 : vy2;
    long long k_first = step > 0 ? low - start : start - high;
    long long k_last = step > 0 ? high - start : start - low;
    k_first = std::max(k_first, 0LL);
    k_last = std::min(k_last, span);
    // moved(k) = floor(numerator / 2D), numerator = 2 d k + D: one division for the
    // first step, then the numerator grows by 2d <= 2D a step, and moved by 0 or 1.
    // Spans below 2^31 (every line of a window, whose points are held within 2^30)
    // keep the numerator below 2^63; longer ones step in 128 bits.
    auto step_along = [&](auto numerator, auto denominator, auto minor_step) {
        auto moved = numerator / denominator;
        auto next_threshold = (moved + 1) * denominator;
        for (long long k = k_first; k <= k_last; ++k, numerator += minor_step) {
            if (numerator >= next_threshold) {
                ++moved;
                next_threshold += denominator;
            }
            long long col, row;
            if (x_major) {
                col = from.col + sx * k;
                row = from.row + sy * static_cast<long long>(moved);
            } else {
                row = from.row + sy * k;
                col = from.col + sx * static_cast<long long>(moved);
            }
            if (col >= vx1 && col <= vx2 && row >= vy1 && row <= vy2) light(col, row);
        }
    };
    if (k_first > k_last) return;
    if (span < (1LL << 31)) {
        step_along(2 * minor * k_first + span, 2 * span, 2 * minor);
    } else {
        const __int128 wide_minor = minor;
        step_along(2 * wide_minor * k_first + span, 2 * static_cast<__int128>(span), 2 * wide_minor);
    }
}

bool GraphicsScreen::lit(int col, int row) const {
    if (col < 0 || row < 0 || col >= width_ || row >= height_) return false;
    return pixels()[static_cast<std::size_t>(row) * static_cast<std::size_t>(width_) +
                    static_cast<std::size_t>(col)] != 0;
}

void GraphicsScreen::set_pixel(int col, int row) {
    if (col < vx1_ || col > vx2_ || row < vy1_ || row > vy2_) return;
    line_pixels({col, row}, {col, row});
}

int GraphicsScreen::lit_count(int first_col, int first_row, int last_col, int last_row) const {
    int count = 0;
    for (int r = first_row; r <= last_row; ++r)
        for (int c = first_col; c <= last_col; ++c)
            if (lit(c, r)) ++count;
    return count;
}

std::uint8_t GraphicsScreen::row_byte(int r, int h) const {
    std::uint8_t byte = 0;
    for (int bit = 0; bit < 8; ++bit)
        if (lit(8 * h + bit, r)) byte = static_cast<std::uint8_t>(byte | (0x80 >> bit));
    return byte;
}

// Modes 11 and 12: offset 80 r + h. Mode 2: even rows r at 80 (r / 2) + h, odd rows
// in the second bank at 8192 + 80 ((r - 1) / 2) + h.
std::uint8_t GraphicsScreen::video_byte(std::size_t offset) const {
    if (mode_ == 11 || mode_ == 12) {
        const std::size_t r = offset / 80, h = offset % 80;
        if (r < static_cast<std::size_t>(height_)) return row_byte(static_cast<int>(r), static_cast<int>(h));
        return 0;
    }
    if (mode_ == 2) {
        const std::size_t bank = offset >= 8192 ? 1 : 0;
        const std::size_t in_bank = offset - 8192 * bank;
        const std::size_t pair = in_bank / 80, h = in_bank % 80;
        const std::size_t r = 2 * pair + bank;
        if (r < static_cast<std::size_t>(height_) && bank * 8192 + in_bank < 16384)
            return row_byte(static_cast<int>(r), static_cast<int>(h));
        return 0;
    }
    return 0;
}

GraphicsScreen& graphics_screen() {
    static GraphicsScreen screen;
    return screen;
}

}  // namespace telai
