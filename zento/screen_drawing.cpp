#include "screen_drawing.h"

#include "report/console.h"
#include "run/run.h"
#include "screen/screen_show.h"
#include "sheets/drawing.h"

namespace zento {

using telai::divide;
using telai::store;
using telai::x;

namespace {

// Drawing area below the seven text rows that hold the results and the prompt.
constexpr int area_first_row = 56, area_last_row = 199;
constexpr int area_first_text_row = 8, area_last_text_row = 25;
constexpr int plan_mode = 2;  // 640 x 200, two colours, text in 8 x 8 cells

// Clear the text screen. In a pipe nothing is cleared, so a line left open (the
// prompt) is ended there and the next plan's lines start on lines of their own.
void clear_text() {
    if (!telai::console_is_terminal() && telai::console().position() != 0)
        telai::print_line(telai::console());
    telai::console_clear();
}

}  // namespace

void enter_plan_screen() {
    if (!telai::graphics_screen().set_mode(plan_mode)) telai::fatal_error("Illegal function call");
    clear_text();
}

// W and H are the proportions of the drawing area in the window's units: the box
// fills the window in the direction that governs and is centred in the other.
PlanWindow plan_window(const Plan& p) {
    float x_min = p.vertex_x(1), x_max = p.vertex_x(1);
    float y_min = p.vertex_y(1), y_max = p.vertex_y(1);
    for (long i = 2; i <= p.n; ++i) {
        if (p.vertex_x(i) < x_min) x_min = p.vertex_x(i);
        if (p.vertex_x(i) > x_max) x_max = p.vertex_x(i);
        if (p.vertex_y(i) < y_min) y_min = p.vertex_y(i);
        if (p.vertex_y(i) > y_max) y_max = p.vertex_y(i);
    }
    const float W = 0.19f;
    const float H = store(x(0.125f) * 18 / 25);
    float s = store(divide(x(x_max) - x(x_min), x(W)));
    if (divide(x(y_max) - x(y_min), x(H)) > x(s)) s = store(divide(x(y_max) - x(y_min), x(H)));
    const float x_c = store(divide(x(x_min) + x(x_max), 2));
    const float y_c = store(divide(x(y_min) + x(y_max), 2));
    return {store(x(x_c) - divide(x(W) * x(s), 2)), store(x(y_c) - divide(x(H) * x(s), 2)),
            store(x(x_c) + divide(x(W) * x(s), 2)), store(x(y_c) + divide(x(H) * x(s), 2))};
}

// The whole screen is erased, then the drawing is confined to the area below the
// text rows; the outline starts from the last vertex so that it closes, and the
// cross at the centroid has arms of 0.5 m whatever the scale.
void draw_plan_on(telai::GraphicsScreen& screen, const Plan& p, const PlanResults& r) {
    screen.reset_viewport();
    screen.clear();
    screen.set_viewport(0, area_first_row, screen.width() - 1, area_last_row);
    const PlanWindow w = plan_window(p);
    screen.set_window(w.left, w.bottom, w.right, w.top);
    screen.move_to(p.vertex_x(p.n), p.vertex_y(p.n));
    for (long i = 1; i <= p.n; ++i) screen.line_to(p.vertex_x(i), p.vertex_y(i));
    const float xg = r.centroid_x, yg = r.centroid_y;
    screen.line(store(x(xg) - x(0.5f)), yg, store(x(xg) + x(0.5f)), yg);
    screen.line(xg, store(x(yg) - x(0.5f)), xg, store(x(yg) + x(0.5f)));
}

void draw_plan(int plan_number, const Plan& p, const PlanResults& r) {
    telai::GraphicsScreen& screen = telai::graphics_screen();
    clear_text();
    draw_plan_on(screen, p, r);
    telai::show_screen_rows(screen, area_first_row, area_last_row, area_first_text_row,
                            area_last_text_row);
    if (!telai::png_path().empty())
        telai::drawing::write_png(screen, telai::numbered_path(telai::png_path(), plan_number));
    telai::console_locate(1, 1);  // the results are written from the top left
}

void wait_for_key_after_plan() {
    try {
        telai::console_wait_key();
    } catch (const telai::FatalError&) {
        leave_plan_screen();
        throw;
    }
}

void leave_plan_screen() {
    telai::GraphicsScreen& screen = telai::graphics_screen();
    screen.reset_viewport();
    screen.clear();
    screen.set_mode(0);
    clear_text();
}

}  // namespace zento
