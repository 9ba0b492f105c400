/*
 * Draws the modes taken by the code's rule: one page of floor plans per mode, then one elevation
 * with their shapes together, then the response pages if there is a response. Plans are drawn in
 * metres with the motion magnified by a round factor, the elevation with a horizontal scale of its
 * own. Storeys of the building, storeys of the model and shape rows are matched by index, lowest
 * first. The code needs at least one storey and one plan vertex, because the extents and the grid
 * are derived from them.
 */
#include "modal_sheet.h"

#include <algorithm>
#include <cmath>

#include "core/errors.h"
#include "failures.h"
#include "response_sheet.h"
#include "seismic_action.h"
#include "seismic_figures.h"
#include "seismic_report.h"
#include "seismic_sheet.h"
#include "sheets/plot_layout.h"
#include "sheets/plot_render.h"
#include "version.h"

namespace catena {

namespace plot = telai::plot;

namespace {

// Keeps the vertices in input order, which the outline drawn through them depends on.
std::vector<plot::Point> outline_of(const StoreyInput& s) {
    std::vector<plot::Point> points;
    for (const Point& p : s.plan) points.push_back({decimal_value(p.x), decimal_value(p.y)});
    return points;
}

// Where the rigid floor takes the point p by the mode's motion magnified `k`
// times: the centroid moved by k·(dx, dy), the plan turned about it by k·θ.
plot::Point displaced(plot::Point p, const sisma::ModalStorey& st, const sisma::ShapeRow& row, double k) {
    // The rotation is applied in full with sine and cosine, so the drawn floor keeps its shape
    // even when magnified. With k = 100, dx = 0.002 and a rotation of 0.001, a vertex 10 m to the
    // right of the centroid turns by 0.1 rad and lands at 0.2 + 9.950 = 10.150 m along x and, with
    // dy = 0, 0.998 m along y.
    const double angle = k * row.rotation, c = std::cos(angle), s = std::sin(angle);
    const double x = p.x - st.centre_x, y = p.y - st.centre_y;
    return {st.centre_x + k * row.dx + c * x - s * y, st.centre_y + k * row.dy + s * x + c * y};
}

struct Extent {
    double left = 0, bottom = 0, width = 0, height = 0;
};

// The box that holds every storey's plan.
Extent plans_extent(const BuildingInput& b) {
    // The limits start inverted at infinity so that the first vertex sets all four. With no vertex
    // at all they would stay infinite.
    double x0 = HUGE_VAL, y0 = HUGE_VAL, x1 = -HUGE_VAL, y1 = -HUGE_VAL;
    for (const StoreyInput& s : b.storeys)
        for (const plot::Point& p : outline_of(s)) {
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
    return {x0, y0, x1 - x0, y1 - y0};
}

std::string percent(double ratio) { return fixed(100 * ratio, 2) + "%"; }

std::string masses_note(const sisma::Mode& mode) {
    return "masse partecipanti: x " + percent(mode.mass_ratio.x) + ", y " + percent(mode.mass_ratio.y) +
           ", rotazione " + percent(mode.mass_ratio.rotation);
}

// Factors from 1 up are whole numbers (1, 2, 5, 10, ...) and need no decimals; below 1, rounding
// to none would misstate a factor such as 0.2.
std::string magnification_text(double k) { return k >= 1 ? fixed(k, 0) : shortest(k); }

// The plans of the floors, top storey first, in rows from the top left: each
// undeformed (dashed, the model's colour) and displaced (the result's), with its
// centroid.
plot::Page plans_page(const BuildingInput& b, const ModalAnalysis& m, std::size_t j) {
    const sisma::Mode& mode = m.results.modes[j];
    const double k = magnification(b, m, j);
    plot::Page page;
    page.title = cp437_of("Modo " + std::to_string(j + 1) + " - piante dei piani");
    page.notes = {cp437_of("T = " + fixed(mode.period, 4) + " s, f = " + fixed(mode.frequency, 3) + " Hz"),
                  cp437_of(masses_note(mode)),
                  cp437_of("spostamenti amplificati " + magnification_text(k) + " volte; in verde le piante spostate")};

    const Extent e = plans_extent(b);
    const long n = static_cast<long>(b.storeys.size());
    // The gap is taken from the larger side and used both ways, leaving room for displaced
    // outlines, which move by about a fifth of that side at most, and for the labels.
    const double gap = 0.35 * std::max(e.width, e.height);
    const double cell_w = e.width + gap, cell_h = e.height + gap;
    // As many columns as make the grid about as wide as the sheet's model area.
    long columns = std::lround(std::sqrt(n * 1.7 * cell_h / cell_w));
    // The count solves columns·cell_w = 1.7·rows·cell_h with columns·rows = n. Four plans of 20 by
    // 10 m have a gap of 7 and cells of 27 by 17, so the root of 4·1.7·17/27 is 2.07 and gives 2
    // columns. The clamp keeps a very long or narrow plan within 1 to n.
    columns = std::clamp(columns, 1L, n);
    for (long s = n - 1; s >= 0; --s) {
        const long place = n - 1 - s;
        // Place 0 is the top storey; the remainder moves right and the integer quotient moves
        // down. With 4 storeys in 2 columns, storey 1 has place 3 and goes one cell right and one
        // down. Subtracting the common left and bottom keeps the plans aligned with one another
        // from cell to cell.
        const double ox = (place % columns) * cell_w - e.left, oy = -(place / columns) * cell_h - e.bottom;
        auto shift = [&](plot::Point p) { return plot::Point{p.x + ox, p.y + oy}; };
        const StoreyInput& storey = b.storeys[static_cast<std::size_t>(s)];
        const sisma::ModalStorey& st = m.model.storeys[static_cast<std::size_t>(s)];
        const sisma::ShapeRow& row = mode.shape[static_cast<std::size_t>(s)];
        std::vector<plot::Point> before, after;
        for (const plot::Point& p : outline_of(storey)) {
            before.push_back(shift(p));
            after.push_back(shift(displaced(p, st, row, k)));
        }
        page.polyline(before, {.colour = plot::colours::model, .width_mm = 0.25, .dashed = true}, true);
        page.polyline(after, {plot::colours::result, 0.45, false}, true);
        const plot::Point centre = shift({st.centre_x, st.centre_y});
        page.marker(centre, plot::MarkerShape::ring_cross, plot::pens::measure, 2.0);
        // At the centroid the rotation has no effect, so the distance between the two markers
        // shows the magnified translation alone.
        page.marker(shift(displaced({st.centre_x, st.centre_y}, st, row, k)), plot::MarkerShape::dot, plot::pens::result,
                    1.4);
        // The label hangs from the common extent rather than from this storey's own plan, so
        // labels in a row line up even when the plans differ.
        plot::Label& l = page.label(shift({e.left + e.width / 2, e.bottom}), "piano " + std::to_string(s + 1),
                                    plot::Side::below);
        l.gap_mm = 4.0;
        l.bold = true;
    }
    return page;
}

// The pens of the modes' curves in the elevation, in turn.
plot::Pen curve_pen(std::size_t j) {
    // Four colours are used in turn, solid for the first four modes and dashed after them: mode 5
    // has the colour of mode 1, but dashed.
    static const plot::Colour colours[] = {plot::colours::result, plot::colours::load, plot::colours::model,
                                           plot::colours::black};
    return {colours[j % 4], 0.45, j >= 4};
}

// The elevation: two panels, x on the left and y on the right, the floors' levels
// up the height and each mode's dx (dy) across, all on one scale.
plot::Page elevation_page(const BuildingInput& b, const ModalAnalysis& m) {
    const long n = static_cast<long>(b.storeys.size());
    const long used = m.selection.modes_used;
    // Level 0 is the base, so storey index s sits at levels[s + 1]. Heights of 3.5, 3 and 3 m give
    // 0, 3.5, 6.5 and 9.5.
    std::vector<double> levels = {0};
    for (const StoreyInput& s : b.storeys) levels.push_back(levels.back() + decimal_value(s.height));
    const double height = levels.back();
    // One maximum over all the modes taken and both directions gives a single scale, so curves can
    // be compared across the two panels.
    double largest = 0;
    for (long j = 0; j < used; ++j)
        for (const sisma::ShapeRow& row : m.results.modes[static_cast<std::size_t>(j)].shape)
            largest = std::max({largest, std::fabs(row.dx), std::fabs(row.dy)});
    const double half = 0.35 * height;                   // the largest component reaches this far
    // The zero covers shapes without any translation, where the division would fail; their curves
    // are then skipped below.
    const double per_unit = largest > 0 ? half / largest : 0;
    // Each panel reaches 1.1·half to either side of its axis, so 3.2·half between axes leaves a
    // clear strip as wide as half.
    const double panel_gap = 3.2 * half;

    plot::Page page;
    // Heights are in metres but the shapes across have a scale of their own, so no single drawing
    // scale applies to the page.
    page.to_scale = false;
    page.title = cp437_of("Forme modali in elevazione");
    std::string listed;
    for (long j = 0; j < used; ++j) listed += (j ? ", " : "") + std::to_string(j + 1);
    page.notes = {cp437_of("modi presi dalla regola della norma: " + listed),
                  cp437_of("forme normalizzate alle masse; la componente pi\u00f9 grande vale " + fixed(largest, 5) +
                           " m"),
                  cp437_of("a sinistra gli spostamenti dx, a destra dy")};
    for (int panel = 0; panel < 2; ++panel) {
        const double axis = panel * panel_gap;
        page.line({axis, 0}, {axis, height * 1.05}, plot::pens::axis);
        page.line({axis - half * 1.1, 0}, {axis + half * 1.1, 0}, plot::pens::outline);
        for (long s = 1; s <= n; ++s) {
            page.line({axis - half * 1.1, levels[static_cast<std::size_t>(s)]},
                      {axis + half * 1.1, levels[static_cast<std::size_t>(s)]}, plot::pens::measure);
            if (panel == 0) {
                plot::Label& l = page.label({axis - half * 1.1, levels[static_cast<std::size_t>(s)]},
                                            "piano " + std::to_string(s), plot::Side::left);
                l.size_mm = 1.8;
            }
        }
        plot::Label& name = page.label({axis, 0}, panel == 0 ? "dx (direzione x)" : "dy (direzione y)",
                                       plot::Side::below);
        name.gap_mm = 3.0;
        name.bold = true;
        for (long j = 0; j < used; ++j) {
            const sisma::Mode& mode = m.results.modes[static_cast<std::size_t>(j)];
            // The curve starts from the fixed base, which has no row in the shape.
            std::vector<plot::Point> curve = {{axis, 0}};
            for (long s = 0; s < n; ++s) {
                const sisma::ShapeRow& row = mode.shape[static_cast<std::size_t>(s)];
                curve.push_back({axis + per_unit * (panel == 0 ? row.dx : row.dy), levels[static_cast<std::size_t>(s) + 1]});
            }
            // A mode that does not move along this direction has no curve here.
            double reach = 0;
            for (const plot::Point& p : curve) reach = std::max(reach, std::fabs(p.x - axis));
            // Since the largest component reaches half, this leaves out curves that stay below 2%
            // of it, together with their labels.
            if (reach < 0.02 * half) continue;
            const plot::Pen pen = curve_pen(static_cast<std::size_t>(j));
            page.polyline(curve, pen);
            plot::Label& l = page.label(curve.back(), std::to_string(j + 1), plot::Side::above);
            l.colour = pen.colour;
            l.bold = true;
            l.may_be_left_off = true;
        }
    }
    return page;
}

}  // namespace

// Finds the farthest moving vertex over all the storeys, then rounds the ideal factor down so that
// the drawn motion does not exceed the target.
double magnification(const BuildingInput& b, const ModalAnalysis& m, std::size_t j) {
    const sisma::Mode& mode = m.results.modes[j];
    double largest = 0;
    for (std::size_t s = 0; s < b.storeys.size(); ++s) {
        const sisma::ModalStorey& st = m.model.storeys[s];
        const sisma::ShapeRow& row = mode.shape[s];
        for (const plot::Point& p : outline_of(b.storeys[s])) {
            const double x = p.x - st.centre_x, y = p.y - st.centre_y;
            // The rotation is linearised here (-θ·y, +θ·x), which is enough to size the factor;
            // displaced applies the full rotation.
            largest = std::max(largest, std::hypot(row.dx - row.rotation * y, row.dy + row.rotation * x));
        }
    }
    const Extent e = plans_extent(b);
    // A mode that moves no vertex has nothing to magnify, and the division below needs a positive
    // value.
    if (!(largest > 0)) return 1;
    const double wanted = std::max(e.width, e.height) / 5 / largest;
    const double power = std::pow(10.0, std::floor(std::log10(wanted)));
    // Trying the largest step first returns the closest one not above the target. An extent of 20
    // m and a largest motion of 0.015 want 266.7: the power is 100, 500 is too much, and 200 is
    // returned, which draws 3 m.
    for (double step : {5.0, 2.0, 1.0})
        if (step * power <= wanted) return step * power;
    // Reached only if rounding in the logarithm leaves the power just above the wanted value.
    return power;
}

plot::Sheets mode_pages(const BuildingInput& b, const ModalAnalysis& m) {
    plot::Sheets pages;
    for (long j = 0; j < m.selection.modes_used; ++j) pages.push_back(plans_page(b, m, static_cast<std::size_t>(j)));
    pages.push_back(elevation_page(b, m));
    if (const AnalysisResponse* response = m.written_response())
        for (plot::Page& page : response_pages(b, *response)) pages.push_back(std::move(page));
    return pages;
}

void write_mode_sheets(const std::string& path, const BuildingInput& b, const ModalAnalysis& m) {
    write_chain_sheets(path, b, mode_pages(b, m));
}

}  // namespace catena
