/*
 * Turns a building and the results of one load case into drawing sheets: a plan with the stiffness
 * centres, each floor's displaced outline, and each frame's moment diagrams. Both public functions
 * first call plan_of, which places the frames in common x and y coordinates; the page builders
 * then read that Plan without changing it. Frames, storeys and column entries count from 1, so
 * vectors indexed by frame or storey carry an unused or base slot 0. The centres must already be
 * computed when either function runs, and the load case, solution and results passed together must
 * belong to the same case.
 */
#include "plot.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "sheets/plot_figures.h"
#include "sheets/plot_frames.h"

namespace dulik {

namespace plot = telai::plot;
using plot::MemberAxis;
using plot::Point;
using plot::report_figure;
using plot::Side;

namespace {

// The fields of the report: frame distances "#####.##", points of the floors
// "####.##", column numbers "###", floor displacements "####.###" (mm); the end
// actions have the decimals of the units.
const char* distance_field = "#####.##";
// Its two decimals also decide which centres plan_pages merges, since that comparison is made on
// the printed text: 4.121 and 4.124 both read 4.12.
const char* point_field = "####.##";
const char* column_field = "###";
const char* displacement_field = "####.###";
const char* rotation_field = "##.####^^^^";

// The frames in plan. The data give where each frame lies across its direction
// and the spans along it; where it starts along it is told by a column it shares
// (by its number) with a frame of the other direction, else it starts on the axis.
struct Plan {
    // Measured along the frame's own direction: an x for an x frame, a y for a y frame. It stays 0
    // when no shared column is found.
    std::vector<double> start;                 // frame t: where its first column stands
    std::vector<std::vector<double>> along;    // frame t: each column from the first
    // The bounding box of the columns and frame lines, its longer side, and how far the frame
    // lines run past it. The size is kept positive, because tolerances and magnifications are
    // taken as fractions of it.
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0, size = 1, overhang = 0;
};

// Joins the two coordinates of a column: its distance along the frame, counted from the start, and
// the frame's own distance across. Here j counts from 0 within the frame, unlike the building's
// entry numbers.
Point column_point(const Building& b, const Plan& p, long t, std::size_t j) {
    const double s = p.start[static_cast<std::size_t>(t)] + p.along[static_cast<std::size_t>(t)][j];
    return b.is_x_frame(t) ? Point{s, b.frame_distance(t)} : Point{b.frame_distance(t), s};
}

// Works in three passes that depend on each other: positions along each frame, then the starts,
// which subtract those positions, then the box, which needs both.
Plan plan_of(const Building& b) {
    Plan p;
    p.start.assign(static_cast<std::size_t>(b.frames) + 1, 0);
    p.along.assign(static_cast<std::size_t>(b.frames) + 1, {});
    for (long t = 1; t <= b.frames; ++t) {
        auto& along = p.along[static_cast<std::size_t>(t)];
        double s = 0;
        for (long k = b.first_entry(t); k <= b.last_entry(t); ++k) {
            along.push_back(s);
            // The last column has no span after it, so a frame of n columns reads n - 1 spans.
            if (k < b.last_entry(t)) s += b.span_length(k);
        }
    }
    // The first column found in a crossing frame settles the start and ends the search; later
    // shared columns are not compared with it.
    for (long t = 1; t <= b.frames; ++t) {
        bool found = false;
        for (long k = b.first_entry(t); k <= b.last_entry(t) && !found; ++k)
            for (long u = 1; u <= b.frames && !found; ++u) {
                if (b.is_x_frame(u) == b.is_x_frame(t)) continue;
                for (long c = b.first_entry(u); c <= b.last_entry(u) && !found; ++c)
                    if (b.column_number(c) == b.column_number(k)) {
                        // The crossing frame's distance is the shared column's coordinate along
                        // this frame, so taking off the column's own offset gives the start. With
                        // the crossing frame at 5.00 and the column 4.00 from the first, the frame
                        // starts at 1.00.
                        p.start[static_cast<std::size_t>(t)] =
                            b.frame_distance(u) - p.along[static_cast<std::size_t>(t)][static_cast<std::size_t>(k - b.first_entry(t))];
                        found = true;
                    }
            }
    }
    bool first = true;
    auto add = [&](Point q) {
        // One infinite or undefined coordinate would spoil the whole box, so such points are left
        // out. The first accepted point sets all four bounds; otherwise the initial zeros would
        // stretch the box to the origin.
        if (!std::isfinite(q.x) || !std::isfinite(q.y)) return;
        p.x0 = first ? q.x : std::min(p.x0, q.x);
        p.x1 = first ? q.x : std::max(p.x1, q.x);
        p.y0 = first ? q.y : std::min(p.y0, q.y);
        p.y1 = first ? q.y : std::max(p.y1, q.y);
        first = false;
    };
    for (long t = 1; t <= b.frames; ++t) {
        for (std::size_t j = 0; j < p.along[static_cast<std::size_t>(t)].size(); ++j) add(column_point(b, p, t, j));
        // Lets a frame without columns count through its distance. The other coordinate repeats a
        // bound already held, so it widens nothing in that direction once a point is in.
        add(b.is_x_frame(t) ? Point{p.x0, b.frame_distance(t)} : Point{b.frame_distance(t), p.y0});
    }
    p.size = std::max(p.x1 - p.x0, p.y1 - p.y0);
    // The negated test also catches an undefined size, which a plain comparison with zero would
    // let through. A single column, for instance, gives size 0 and is drawn with size 1.
    if (!(p.size > 0) || !std::isfinite(p.size)) p.size = 1;
    p.overhang = 0.06 * p.size;
    return p;
}

// The number shown is the frame's position, not its index t, so the direction letter belongs to
// the name.
std::string frame_name(const Building& b, long t) {
    return std::to_string(b.position(t)) + (b.is_x_frame(t) ? " x" : " y");
}

// The line of a frame across the plan, from `before` to `after` its ends.
std::pair<Point, Point> frame_line(const Building& b, const Plan& p, long t) {
    // The first end is always the left or lower one and the second the right or upper one. Names
    // go at the first and floor displacements at the second, with label sides chosen to match.
    const double d = b.frame_distance(t);
    if (b.is_x_frame(t)) return {{p.x0 - p.overhang, d}, {p.x1 + p.overhang, d}};
    return {{d, p.y0 - p.overhang}, {d, p.y1 + p.overhang}};
}

void draw_frame_lines(plot::Page& page, const Building& b, const Plan& p, bool names) {
    for (long t = 1; t <= b.frames; ++t) {
        const auto [from, to] = frame_line(b, p, t);
        page.line(from, to, plot::pens::axis);
        if (!names) continue;
        plot::Label& l = page.label(from, frame_name(b, t) + "  " + (b.is_x_frame(t) ? "y = " : "x = ") +
                                              report_figure(distance_field, b.frame_distance(t)),
                                    b.is_x_frame(t) ? Side::left : Side::below);
        l.bold = true;
    }
}

// Each column once where it stands, with its number when asked: a column shared
// by two frames is one column.
void draw_columns(plot::Page& page, const Building& b, const Plan& p, bool numbers) {
    std::vector<std::pair<Point, float>> drawn;
    for (long t = 1; t <= b.frames; ++t)
        for (std::size_t j = 0; j < p.along[static_cast<std::size_t>(t)].size(); ++j) {
            // Two entries are one column only if both number and place agree, within a thousandth
            // of the plan's size: 0.02 on a plan of 20. The same number at two distant places is
            // drawn twice.
            const Point at = column_point(b, p, t, j);
            const float number = b.column_number(b.first_entry(t) + static_cast<long>(j));
            const bool seen = std::any_of(drawn.begin(), drawn.end(), [&](const auto& d) {
                return d.second == number && std::hypot(d.first.x - at.x, d.first.y - at.y) < 1e-3 * p.size;
            });
            if (seen) continue;
            drawn.push_back({at, number});
            page.marker(at, plot::MarkerShape::square, plot::pens::outline, 1.6);
            if (!numbers) continue;
            plot::Label& l = page.label(at, report_figure(column_field, number), Side::above_right);
            l.size_mm = 1.8;
        }
}

std::string centre_text(float x, float y) {
    return "x = " + report_figure(point_field, x) + "  y = " + report_figure(point_field, y);
}

// ---------------------------------------------------------------------------
// The floor's movement

// The movement in plan of a point of floor i: the three movements of every storey
// up to it, each storey turning about its own stiffness centre (clockwise positive).
Point floor_movement(const Building& b, const Solution& s, long i, Point at) {
    // Adds small rotations linearly. With a turn of 0.001, a point 10 above the centre moves 0.010
    // towards positive x, and a point 10 to its right moves 0.010 down, which is clockwise. Each
    // storey uses its own centre, so the sum cannot be replaced by the total rotation about one
    // centre.
    double dx = 0, dy = 0;
    for (long k = 1; k <= i; ++k) {
        const double turn = s.storey_rotation(k);
        dx += s.storey_ux(k) + turn * (at.y - b.centre_y(k));
        dy += s.storey_uy(k) - turn * (at.x - b.centre_x(k));
    }
    return {dx, dy};
}

// The corners go round the box in order, as the closed polyline needs; the overhang is not
// included.
std::vector<Point> floor_outline(const Plan& p) {
    return {{p.x0, p.y0}, {p.x1, p.y0}, {p.x1, p.y1}, {p.x0, p.y1}};
}

plot::Page floor_page(const Building& b, const Plan& p, const LoadCase& load, const Solution& s,
                      const LoadCaseResults& r, long i, double factor) {
    plot::Page page;
    page.title = "Condizione di carico " + std::to_string(load.number) + " - impalcato " + std::to_string(i);
    double turn = 0;
    // Storey rotations are relative to the floor below, so the floor's own rotation is their sum
    // up to i.
    for (long k = 1; k <= i; ++k) turn += s.storey_rotation(k);
    page.notes.push_back(plot::magnification_note(factor));
    page.notes.push_back("Rotazione " + report_figure(rotation_field, static_cast<float>(turn)) +
                         " rad (oraria positiva), G centro di rigidezza");
    draw_frame_lines(page, b, p, false);
    draw_columns(page, b, p, false);
    const std::vector<Point> outline = floor_outline(p);
    page.polyline(outline, plot::pens::measure, true);
    // With no magnification the moved outline would fall on the one at rest, so only the latter is
    // drawn. All four corners are moved separately by the same rule as the centre below.
    if (factor > 0) {
        std::vector<Point> moved;
        for (Point q : outline) {
            const Point d = floor_movement(b, s, i, q);
            moved.push_back({q.x + d.x * factor, q.y + d.y * factor});
        }
        page.polyline(moved, plot::pens::result, true);
    }
    // The stiffness centre and where it went.
    const Point centre{b.centre_x(i), b.centre_y(i)};
    page.marker(centre, plot::MarkerShape::ring_cross, plot::pens::result, 3.0);
    const Point d = floor_movement(b, s, i, centre);
    // An arrow shorter than a millionth of the plan has no usable direction and is left out.
    if (factor > 0 && std::hypot(d.x, d.y) * factor > 1e-6 * p.size)
        page.arrow(centre, {centre.x + d.x * factor, centre.y + d.y * factor}, plot::pens::result);
    plot::Label& g = page.label(centre, "G  " + centre_text(b.centre_x(i), b.centre_y(i)), Side::below_right);
    g.colour = plot::colours::result;
    g.gap_mm = 2;
    // Each frame's displacement at this floor, as the report prints it, at the end
    // of its line.
    for (const FrameFloorDisplacement& f : r.floor_displacements) {
        // The list holds every floor of every frame, so it is filtered here. It ends early if a
        // figure could not be stored, and a frame missing from it simply gets no label.
        if (f.floor != i) continue;
        const Point end = frame_line(b, p, f.frame).second;
        plot::Label& l = page.label(end, frame_name(b, f.frame) + ": " + report_figure(displacement_field, f.displacement) + " mm",
                                    b.is_x_frame(f.frame) ? Side::right : Side::above);
        l.colour = plot::colours::result;
    }
    return page;
}

// ---------------------------------------------------------------------------
// A frame's elevation and its moments

bool shows_zero(const std::string& figure) { return figure.find_first_not_of("-0.") == std::string::npos; }

// Collects beams and columns as members first, because the diagram scale needs the largest moment
// of the whole frame before any diagram can be drawn.
plot::Page elevation_page(const Building& b, const Settings& settings, const Plan& p, const LoadCase& load,
                          const LoadCaseResults& r, long t) {
    const MemberActions& a = r.actions;
    const std::string field = settings.units.action_value;
    const auto& along = p.along[static_cast<std::size_t>(t)];
    // Level 0 is the base and each level adds one storey height: storeys of 3.50 and 3.00 give 0,
    // 3.50 and 6.50.
    std::vector<double> level(static_cast<std::size_t>(b.storeys) + 1, 0);
    for (long i = 1; i <= b.storeys; ++i)
        level[static_cast<std::size_t>(i)] = level[static_cast<std::size_t>(i - 1)] + b.storey_height(i);
    // Takes a building-wide entry number k and a floor i, with 0 for the base, and turns k into
    // the frame's own column index.
    auto node = [&](long k, long i) {
        return Point{along[static_cast<std::size_t>(k - b.first_entry(t))], level[static_cast<std::size_t>(i)]};
    };
    plot::Page page;
    page.title = "Condizione di carico " + std::to_string(load.number) + " - telaio " + frame_name(b, t) +
                 ": momenti flettenti";
    page.notes.push_back(std::string("Momenti in ") + settings.units.moment + ", dal lato delle fibre tese");

    struct Member {
        MemberAxis axis;
        plot::MemberDiagram diagram;
        std::vector<std::pair<double, float>> labels;
    };
    std::vector<Member> members;
    for (long i = 1; i <= b.storeys; ++i) {
        // Stops before the last entry because beam k joins columns k and k + 1; a frame of one
        // column has no beams.
        for (long k = b.first_entry(t); k < b.last_entry(t); ++k) {
            const MemberAxis axis(node(k, i), node(k + 1, i));
            const float left = a.beam_moment_left(k, i), right = a.beam_moment_right(k, i);
            const double l = b.span_length(k);
            // The midspan moment of a simply supported beam under uniform load, to be combined
            // with the end moments: a load of 10 over 6 gives 10 * 36 / 8 = 45.
            const double load_moment = load.beam_load(k, i) * l * l / 8;   // downwards positive: sagging
            Member m{axis, plot::moment_diagram(left, right, load_moment), {{0.0, left}, {1.0, right}}};
            plot::SpanExtreme e;
            if (plot::span_extreme(left, right, load_moment, e)) {
                const float value = static_cast<float>(e.value);
                const std::string text = report_figure(field, value);
                // Compares the printed figures, not the values, so an extreme that reads the same
                // as an end moment is not written twice.
                if (text != report_figure(field, left) && text != report_figure(field, right))
                    m.labels.push_back({e.fraction, value});
            }
            members.push_back(m);
        }
        for (long k = b.first_entry(t); k <= b.last_entry(t); ++k) {
            const float bottom = a.column_moment_bottom(k, i), top = a.column_moment_top(k, i);
            // Without load along the column its moment is linear, so two stations describe it: 0
            // at the lower node and 1 at the upper.
            members.push_back({MemberAxis(node(k, i - 1), node(k, i)), {{0, 1}, {bottom, top}}, {{0.0, bottom}, {1.0, top}}});
        }
    }
    for (const Member& m : members) page.line(m.axis.at(0), m.axis.at(1), plot::pens::outline);
    plot::Support fixed;
    fixed.horizontal = fixed.vertical = fixed.rotation = plot::Restraint::fixed;
    for (long k = b.first_entry(t); k <= b.last_entry(t); ++k) {
        plot::draw_support(page, node(k, 0), fixed);
        plot::Label& l = page.label(node(k, 0), report_figure(column_field, b.column_number(k)), Side::below);
        l.bold = true;
        l.gap_mm = 3;
    }
    float largest = 0;
    // Goes through all the diagram values, not only the ends, so that a large span moment also
    // counts; infinite values would ruin the scale and are skipped.
    for (const Member& m : members)
        for (double v : m.diagram.values)
            if (std::isfinite(v)) largest = std::max(largest, static_cast<float>(std::abs(v)));
    const double width = along.empty() ? 0 : along.back(), height = level.back();
    // The length allowed for the largest moment is 0.12 of the frame's greater side, 1.80 for a
    // frame 15 wide and 9 high. The floor of 1.0 keeps it positive.
    const double scale = plot::diagram_scale(largest, 0.12 * std::max({width, height, 1.0}));
    plot::DiagramLabels labels(plot::sheet_scale_estimate(width, height));
    // Beams seen from the left, columns from the base: a positive moment (lower,
    // right-hand side in tension) away from the transverse axis.
    for (const Member& m : members) {
        // The scale and the side -1 must be the same here and in the final write, or the figures
        // would part from their curves.
        plot::draw_member_diagram(page, m.axis, m.diagram, scale, -1);
        for (const auto& [station, value] : m.labels) {
            const std::string figure = report_figure(field, value);
            // Tests the rounded text, so a tiny moment that prints as 0.00 or -0.00 is left
            // without a label.
            if (!shows_zero(figure)) labels.add(m.axis, station, value, figure);
        }
    }
    labels.write(page, scale, -1);
    return page;
}

}  // namespace

// Needs the stiffness centres, so the run calls it after compute_stiffness.
plot::Sheets plan_pages(const Building& b) {
    const Plan p = plan_of(b);
    plot::Page page;
    page.title = "Pianta dei telai e centri di rigidezza";
    draw_frame_lines(page, b, p, true);
    draw_columns(page, b, p, true);
    // The centres, one mark for the storeys whose centres the figures do not tell apart.
    std::vector<bool> done(static_cast<std::size_t>(b.storeys) + 1, false);
    for (long i = 1; i <= b.storeys; ++i) {
        if (done[static_cast<std::size_t>(i)]) continue;
        std::string storeys;
        // Gathers this storey and the later ones with the same printed centre, and marks them done
        // so they are not drawn again. If storeys 1 and 3 agree, the label begins G1,3 and the
        // mark stands at the centre of storey 1.
        for (long k = i; k <= b.storeys; ++k)
            if (centre_text(b.centre_x(k), b.centre_y(k)) == centre_text(b.centre_x(i), b.centre_y(i))) {
                storeys += (storeys.empty() ? "" : ",") + std::to_string(k);
                done[static_cast<std::size_t>(k)] = true;
            }
        const Point centre{b.centre_x(i), b.centre_y(i)};
        page.marker(centre, plot::MarkerShape::ring_cross, plot::pens::result, 3.0);
        plot::Label& l = page.label(centre, "G" + storeys + "  " + centre_text(b.centre_x(i), b.centre_y(i)),
                                    Side::below_right);
        l.colour = plot::colours::result;
        l.gap_mm = 2;
    }
    page.notes.push_back("G1, G2, ...: centri di rigidezza dei piani; distanze in m");
    return {page};
}

plot::Sheets load_case_pages(const Building& b, const Settings& settings, const LoadCase& load,
                              const Solution& solution, const LoadCaseResults& results) {
    const Plan p = plan_of(b);
    // One magnification for every floor of the case, so that the sheets compare.
    double largest = 0;
    // Four corners are enough: the movement varies linearly over the floor, so its greatest length
    // within the box falls at a corner.
    for (long i = 1; i <= b.storeys; ++i)
        for (Point q : floor_outline(p)) {
            const Point d = floor_movement(b, solution, i, q);
            largest = std::max(largest, std::hypot(d.x, d.y));
        }
    // The largest movement is matched against 0.08 of the plan's size, 1.6 for a plan of 20.
    const double factor = plot::magnification(largest, 0.08 * p.size);
    plot::Sheets pages;
    // Floors go from the top down, in the order the report lists them; the elevations follow by
    // frame index.
    for (long i = b.storeys; i >= 1; --i) pages.push_back(floor_page(b, p, load, solution, results, i, factor));
    // An elevation takes its nodes from the frame's columns, so a frame without any gets no sheet.
    for (long t = 1; t <= b.frames; ++t)
        if (b.frame_columns(t) > 0) pages.push_back(elevation_page(b, settings, p, load, results, t));
    return pages;
}

}  // namespace dulik
