#include "screen_drawing.h"

#include <chrono>
#include <thread>

#include "report/console.h"
#include "run/run.h"
#include "screen_drawing_parts.h"
#include "hardcopy.h"
#include "screen/screen_show.h"
#include "sheets/drawing.h"

namespace korvel {

using telai::divide;
using telai::store;
using telai::x;

int find_screen_mode(telai::GraphicsScreen& screen) {
    for (int mode : {12, 11, 8, 2, 3})
        if (screen.set_mode(mode)) return mode;
    screen.set_mode(0);
    return 0;
}

// f = (xmax - xmin) / 0.125, or (ymax - ymin) / 0.075 when larger; the window is
// 0.125 f wide and 0.075 f high, centred on the middle of the nodes.
FrameWindow frame_window(const Frame& frame) {
    FrameWindow w;
    const Table<float>& node_x = frame.node_x;
    const Table<float>& node_y = frame.node_y;
    if (frame.node_count < 1) return w;
    float xmin = node_x(1), xmax = node_x(1), ymin = node_y(1), ymax = node_y(1);
    for (long i = 2; i <= frame.node_count; ++i) {
        if (node_x(i) < xmin) xmin = node_x(i);
        if (node_x(i) > xmax) xmax = node_x(i);
        if (node_y(i) < ymin) ymin = node_y(i);
        if (node_y(i) > ymax) ymax = node_y(i);
    }
    float f = store(divide(x(xmax) - x(xmin), x(0.125f)));
    if (divide(x(ymax) - x(ymin), x(0.075f)) > x(f)) f = store(divide(x(ymax) - x(ymin), x(0.075f)));
    const float W = store(x(0.125f) * x(f));
    const float H = store(x(0.075f) * x(f));
    const float xc = store(divide(x(xmin) + x(xmax), 2));
    const float yc = store(divide(x(ymin) + x(ymax), 2));
    w.left = store(x(xc) - divide(x(W), 2));
    w.bottom = store(x(yc) - divide(x(H), 2));
    w.right = store(x(xc) + divide(x(W), 2));
    w.top = store(x(yc) + divide(x(H), 2));
    // All nodes at one point give a window of no size (or one too small for a float).
    w.drawable = w.left < w.right && w.bottom < w.top;
    return w;
}

bool draw_members(telai::GraphicsScreen& screen, const Frame& frame) {
    const FrameWindow w = frame_window(frame);
    if (!w.drawable) return false;
    screen.reset_viewport();
    screen.set_window(w.left, w.bottom, w.right, w.top);
    for (long m = 1; m <= frame.member_count; ++m) {
        const long a = frame.start(m), b = frame.end(m);
        screen.line(frame.node_x(a), frame.node_y(a), frame.node_x(b), frame.node_y(b));
    }
    return true;
}

namespace {

// The drawing stays on a terminal for about two seconds; a pipe does not wait.
void pause_on_terminal() {
    if (!telai::console_is_terminal()) return;
    telai::console_flush();
    for (int tenth = 0; tenth < 20; ++tenth) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        telai::check_break();
    }
}

}  // namespace

// 1. Find the screen mode.  2. With a graphics mode: draw, send the hard copy when
// the report goes to the printer, pause.  3. Text mode again, which clears it.
void draw_frame(const Frame& frame) {
    telai::set_location("disegno del telaio");
    telai::GraphicsScreen& screen = telai::graphics_screen();
    const int mode = find_screen_mode(screen);
    if (mode > 0) {
        if (telai::console_is_terminal()) telai::console_clear();
        draw_members(screen, frame);
        telai::show_whole_screen(screen);
        if (!telai::png_path().empty()) telai::drawing::write_png(screen, telai::png_path());
        print_hard_copy(screen);
        pause_on_terminal();
    }
    screen.set_mode(0);
    if (mode > 0 && telai::console_is_terminal()) telai::console_clear();
}

}  // namespace korvel
