/*
 * Draws the sheets of a frame: one page with its geometry and sections, one with the loads of a
 * load case, and four with its results (deflected shape, moments, shears, axial forces). Each
 * public function first works out a Geometry from the frame data, then adds members, labels and
 * values to new pages, so no state is kept between calls. Members whose section has zero inertia
 * are left out of the drawn frame and of the result diagrams. Values are written through
 * report_figure, and zero or repeated figures are judged on that text, not on the number. The load
 * case, solution and results given to result_pages must belong together, because the beam moment
 * curves combine end moments with the loads.
 */
#include "plot.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "sheets/plot_figures.h"
#include "sheets/plot_frames.h"
#include "report_fields.h"

namespace mistro {

namespace plot = telai::plot;
using plot::MemberAxis;
using plot::Point;
using plot::report_figure;
using plot::Side;

namespace {

// The fields of the report: column labels "###", spans "##.##", storey heights
// "#####.##", column heights "###.##", section sizes "##.##", floor displacements
// "####.###" (mm); loads and actions have the decimals of the units.
const char* label_field = "###";
const char* span_field = "##.##";
const char* storey_field = "#####.##";
const char* column_height_field = "###.##";
const char* section_field = "##.##";
const char* displacement_field = "####.###";

// Where the frame stands: the columns at the spans' abscissas from the first, the
// floors at the storey heights from the base. A storey whose columns differ in
// height takes the tallest; the shorter columns of the first storey stand on a
// higher ground, those above hang from their floor down to the floor below.
struct Geometry {
    // Entry 0 is unused, so that the index is the column number; column 1 stands at 0.
    std::vector<double> x;       // column i, 1..column_count
    // Entry 0 is the base at level 0, so storey j lies between entries j-1 and j.
    std::vector<double> level;   // floor j, 0..storey_count
    // The size is the larger of width and height; arrow depths, diagram heights and the
    // magnification are set as fractions of it.
    double width = 0, height = 0, size = 1;
};

// Both vectors get at least their first usable entry even when the counts are zero, so that
// node(g, 1, 0) can be read for a frame without columns or storeys.
Geometry geometry_of(const FrameData& f) {
    Geometry g;
    // A frame read without columns still has the place of a first column, where
    // the storeys' dimensions stand.
    g.x.assign(static_cast<std::size_t>(std::max(f.column_count, 1L)) + 1, 0);
    // Running sum of the spans: spans of 5 and 4 m put the columns at 0, 5 and 9.
    for (long i = 2; i <= f.column_count; ++i)
        g.x[static_cast<std::size_t>(i)] = g.x[static_cast<std::size_t>(i - 1)] + f.span_length(i - 1);
    g.level.assign(static_cast<std::size_t>(std::max(f.storey_count, 0L)) + 1, 0);
    for (long j = 1; j <= f.storey_count; ++j) {
        // Starting from 0 means that a storey without positive column heights adds nothing, and
        // the levels never go down.
        double tallest = 0;
        for (long i = 1; i <= f.column_count; ++i) tallest = std::max(tallest, static_cast<double>(f.column_height(i, j)));
        g.level[static_cast<std::size_t>(j)] = g.level[static_cast<std::size_t>(j - 1)] + tallest;
    }
    g.width = f.column_count > 0 ? g.x.back() : 0;
    g.height = g.level.back();
    g.size = std::max(std::abs(g.width), std::abs(g.height));
    // Written as a negated comparison so that a NaN is caught as well as zero. The fallback of 1
    // keeps the scales derived from the size finite and above zero.
    if (!(g.size > 0) || !std::isfinite(g.size)) g.size = 1;
    return g;
}

// The indices are not checked: i must be a valid entry of x, and j runs from 0 (the base) to
// storey_count.
Point node(const Geometry& g, long i, long j) { return {g.x[static_cast<std::size_t>(i)], g.level[static_cast<std::size_t>(j)]}; }

// The foot of column i of storey j.
Point column_foot(const FrameData& f, const Geometry& g, long i, long j) {
    // Above the first storey the foot is the node of the floor below, whatever height the column
    // itself has, so the column lines stay joined.
    if (j > 1) return node(g, i, j - 1);
    // Measured down from floor 1: with a tallest column of 4.5 m, one of 3 m has its foot at level
    // 1.5. This reads level[1], so callers must make sure there is at least one storey.
    return {g.x[static_cast<std::size_t>(i)], g.level[1] - f.column_height(i, 1)};
}

// A member whose section has no inertia is not there.
bool beam_exists(const FrameData& f, long i, long j) { return f.beam_inertia(i, j) != 0.0f; }
// The section number of the member leads to its inertia, which is compared with exactly zero; a
// very small inertia still counts as a member.
bool column_exists(const FrameData& f, long i, long j) { return f.column_inertia(i, j) != 0.0f; }

// The direction of the axes fixes the meaning of the stations: 0 is the left end of a beam or the
// foot of a column, 1 the other end. The value pairs in result_pages must be given in that order.
MemberAxis beam_axis(const Geometry& g, long i, long j) { return MemberAxis(node(g, i, j), node(g, i + 1, j)); }
MemberAxis column_axis(const FrameData& f, const Geometry& g, long i, long j) {
    return MemberAxis(column_foot(f, g, i, j), node(g, i, j));
}

std::string column_name(const FrameData& f, long i) { return report_figure(label_field, f.column_label(i)); }

// The members, the fixed base under every column line, and the column labels.
void draw_frame(plot::Page& page, const FrameData& f, const Geometry& g, bool labels) {
    for (long j = 1; j <= f.storey_count; ++j) {
        for (long i = 1; i < f.column_count; ++i)
            if (beam_exists(f, i, j)) page.line(node(g, i, j), node(g, i + 1, j), plot::pens::outline);
        for (long i = 1; i <= f.column_count; ++i)
            if (column_exists(f, i, j)) page.line(column_foot(f, g, i, j), node(g, i, j), plot::pens::outline);
    }
    plot::Support fixed;
    fixed.horizontal = fixed.vertical = fixed.rotation = plot::Restraint::fixed;
    // The storey count is tested in the loop because column_foot needs level 1.
    for (long i = 1; i <= f.column_count && f.storey_count > 0; ++i) plot::draw_support(page, column_foot(f, g, i, 1), fixed);
    if (!labels) return;
    for (long i = 1; i <= f.column_count; ++i) {
        // Without storeys there is no column foot to refer to, so the label falls back to the base
        // point of the column.
        plot::Label& l = page.label(f.storey_count > 0 ? column_foot(f, g, i, 1) : node(g, i, 0), column_name(f, i),
                                    Side::below);
        l.bold = true;
        l.gap_mm = 3;
    }
}

std::vector<std::string> section_notes(const FrameData& f) {
    std::vector<plot::SectionSize> sizes;
    // Sizes are added from type 1 upwards without gaps, so their order in the list is that of the
    // section numbers.
    for (long k = 1; k <= f.section_type_count; ++k) sizes.push_back({f.section_width(k), f.section_depth(k)});
    return plot::section_notes("Sezioni B x H (m):", sizes, section_field);
}

std::string case_title(long number, const std::string& what) {
    return "Condizione di carico " + std::to_string(number) + " - " + what;
}

// Returns the largest absolute value, or 0 for an empty list. Infinite and NaN values are passed
// over, so that one of them does not spoil the scale of the whole page.
float largest_size(const std::vector<float>& values) {
    float most = 0;
    for (float v : values)
        if (std::isfinite(v)) most = std::max(most, std::abs(v));
    return most;
}

// Works on the written text: "-0.00" consists only of these characters and counts as zero, "0.05"
// does not. A small value that rounds to zero in its field is thus treated as zero.
bool shows_zero(const std::string& figure) { return figure.find_first_not_of("-0.") == std::string::npos; }

// One member's diagram and the values it writes (station, value as reported).
struct MemberValues {
    MemberAxis axis;
    plot::MemberDiagram diagram;
    // Stations are fractions of the member length from the start of its axis.
    std::vector<std::pair<double, float>> labels;
};

// The ends are compared as written: with two decimals, 12.341 and 12.339 both read 12.34 and give
// one label at midspan instead of the same figure twice.
std::vector<std::pair<double, float>> end_labels(const std::string& field, float start, float end) {
    if (report_figure(field, start) == report_figure(field, end)) return {{0.5, start}};
    return {{0.0, start}, {1.0, end}};
}

// All members of the page share one scale, taken from the largest value among them, so their
// ordinates can be compared with each other.
plot::Page diagram_page(const FrameData& f, const Geometry& g, const std::string& title, const std::string& note,
                        const std::string& field, double positive_across, const std::vector<MemberValues>& members) {
    plot::Page page;
    page.title = title;
    page.notes.push_back(note);
    draw_frame(page, f, g, true);
    std::vector<float> sizes;
    for (const MemberValues& v : members)
        for (double value : v.diagram.values) sizes.push_back(static_cast<float>(value));
    // The largest ordinate is related to 12% of the frame size: 2.4 m for a frame of 20 m.
    const double scale = plot::diagram_scale(largest_size(sizes), 0.12 * g.size);
    plot::DiagramLabels labels(plot::sheet_scale_estimate(g.width, g.height));
    for (const MemberValues& v : members) {
        plot::draw_member_diagram(page, v.axis, v.diagram, scale, positive_across);
        for (const auto& [station, value] : v.labels) {
            const std::string figure = report_figure(field, value);
            if (!shows_zero(figure)) labels.add(v.axis, station, value, figure);
        }
    }
    // Written after all the diagrams are drawn, with the same scale and side as the curves; a
    // different value for either would part the figures from their ordinates.
    labels.write(page, scale, positive_across);
    return page;
}

// Finds the largest movement, chooses a magnification from it, draws the undeformed frame thin and
// then the magnified members over it.
plot::Page deflection_page(const FrameData& f, const Geometry& g, const LoadCase& load, const Solution& s,
                           const LoadCaseResults& r) {
    plot::Page page;
    page.title = case_title(load.number, "deformata");
    // The floors move across, the nodes turn (clockwise positive): a rotation
    // shows over a quarter of the longest member.
    double longest = 0, largest = 0;
    // The longest member is needed to turn rotations into lengths; the storey heights join the
    // comparison in the next loop.
    for (long i = 1; i < f.column_count; ++i) longest = std::max(longest, static_cast<double>(f.span_length(i)));
    for (long j = 1; j <= f.storey_count; ++j) {
        longest = std::max(longest, g.level[static_cast<std::size_t>(j)] - g.level[static_cast<std::size_t>(j - 1)]);
        // Displacements here are in metres, as are the rotations once multiplied by a length:
        // 0.002 rad with a longest member of 6 m counts as 0.003 m. The two can therefore be
        // compared in one maximum.
        largest = std::max(largest, std::abs(static_cast<double>(r.actions.floor_displacement(j))));
        for (long i = 1; i <= f.column_count; ++i)
            largest = std::max(largest, std::abs(static_cast<double>(s.node_rotation(i, j))) * longest / 4);
    }
    const double factor = plot::magnification(largest, 0.1 * g.size);
    page.notes.push_back(plot::magnification_note(factor));
    // Gives the magnified movement of a node. The base is answered at once because it is fixed.
    // Floors have no vertical movement, so changes of column length are not shown, and the
    // rotation changes sign because the solution counts clockwise as positive.
    auto movement = [&](long i, long j) {
        if (j == 0) return plot::EndMovement{};
        return plot::EndMovement{r.actions.floor_displacement(j) * factor, 0, -s.node_rotation(i, j) * factor};
    };
    draw_frame(page, f, g, false);
    // This must come before the deflected members are added: it changes the pen of every polyline
    // already on the page, and would turn the result curves into thin lines too.
    for (plot::Shape& shape : page.shapes)   // the frame as it was, thin
        if (auto* line = std::get_if<plot::Polyline>(&shape)) line->pen = plot::pens::axis;
    // With a factor of zero only the undeformed frame remains, without a deflected shape lying on
    // top of it.
    if (factor > 0) {
        for (long j = 1; j <= f.storey_count; ++j) {
            for (long i = 1; i < f.column_count; ++i)
                if (beam_exists(f, i, j))
                    page.polyline(plot::deflected_member(beam_axis(g, i, j), movement(i, j), movement(i + 1, j)),
                                  plot::pens::result);
            // A column takes the movement of the floor below at its foot and that of its own floor
            // at its top; in the first storey the foot does not move.
            for (long i = 1; i <= f.column_count; ++i)
                if (column_exists(f, i, j))
                    page.polyline(plot::deflected_member(column_axis(f, g, i, j), movement(i, j - 1), movement(i, j)),
                                  plot::pens::result);
        }
    }
    // Each floor's displacement as the report prints it, at its right end.
    for (const FloorDisplacement& d : r.floor_displacements) {
        // The list of floor displacements is already in mm, unlike the table used for the drawing,
        // and may stop early at a figure that could not be stored, leaving the floors after it
        // without a label.
        const Point end = node(g, f.column_count, d.floor);
        // The label is shifted by the magnified movement so that it stays beside the displaced end
        // of the floor.
        plot::Label& l = page.label({end.x + movement(f.column_count, d.floor).dx, end.y},
                                    "impalcato " + std::to_string(d.floor) + ": " +
                                        report_figure(displacement_field, d.displacement) + " mm",
                                    Side::right);
        l.colour = plot::colours::result;
        l.gap_mm = 2;
    }
    return page;
}

}  // namespace

// Puts the section number on each existing member, the floor number at the first column, and then
// the dimensions of spans and storeys.
plot::Sheets frame_pages(const FrameData& f, const Settings&) {
    const Geometry g = geometry_of(f);
    plot::Page page;
    page.title = "Telaio: pilastri, impalcati, sezioni";
    page.notes = section_notes(f);
    draw_frame(page, f, g, true);
    for (long j = 1; j <= f.storey_count; ++j) {
        for (long i = 1; i < f.column_count; ++i) {
            if (!beam_exists(f, i, j)) continue;
            plot::Label& l = page.label(beam_axis(g, i, j).at(0.5), "S" + report_figure(label_field, f.beam_section(i, j)),
                                        Side::above);
            l.size_mm = 1.6;
        }
        for (long i = 1; i <= f.column_count; ++i) {
            if (!column_exists(f, i, j)) continue;
            plot::Label& l = page.label(column_axis(f, g, i, j).at(0.5),
                                        "S" + report_figure(label_field, f.column_section(i, j)), Side::right);
            l.size_mm = 1.6;
        }
        plot::Label& floor = page.label(node(g, 1, j), "impalcato " + std::to_string(j), Side::above_left);
        floor.colour = plot::colours::model;
        floor.size_mm = 1.8;
    }
    // The spans below the base, the storeys on the left; a storey of columns of
    // their own heights has each height beside its column.
    const Point corner{0, 0};
    for (long i = 1; i < f.column_count; ++i)
        page.dimension(node(g, i, 0), node(g, i + 1, 0), {1, 0}, corner, -16, report_figure(span_field, f.span_length(i)));
    for (long j = 1; j <= f.storey_count; ++j) {
        // A positive storey height holds for the whole storey. Otherwise the dimension shows the
        // tallest column: heights of 3 and 4.5 m give 4.50, and the columns are labelled 3.00 and
        // 4.50.
        const bool common = f.storey_height(j) > 0.0f;
        const float height = common ? f.storey_height(j)
                                    : static_cast<float>(g.level[static_cast<std::size_t>(j)] - g.level[static_cast<std::size_t>(j - 1)]);
        page.dimension(node(g, 1, j - 1), node(g, 1, j), {0, 1}, corner, 14, report_figure(storey_field, height));
        if (common) continue;
        for (long i = 1; i <= f.column_count; ++i) {
            // Placed at 0.3 of the height, away from the section label that stands at the middle
            // of the same column.
            plot::Label& l = page.label(column_axis(f, g, i, j).at(0.3),
                                        "h = " + report_figure(column_height_field, f.column_height(i, j)), Side::left);
            l.size_mm = 1.6;
            l.colour = plot::colours::measure;
        }
    }
    return {page};
}

// Each kind of load is looked up only if its flag is set, and zero values are skipped. If nothing
// is drawn, the note says that there are no loads.
plot::Sheets load_pages(const FrameData& f, const Settings& settings, const LoadCase& load) {
    const Geometry g = geometry_of(f);
    const UnitLabels& u = settings.units;
    const std::string field = figure(7, u.force_decimals);
    plot::Page page;
    page.title = case_title(load.number, "carichi");
    draw_frame(page, f, g, true);
    bool any = false;
    const double depth = 0.05 * g.size;
    for (long j = 1; j <= f.storey_count; ++j) {
        for (long i = 1; i < f.column_count && load.has_beam_loads; ++i) {
            const float q = load.beam_load(i, j);
            if (q == 0.0f) continue;
            // Loads are positive downwards while levels grow upwards, hence the direction -1 for a
            // positive load. A negative load is drawn upwards and keeps its minus sign in the
            // text.
            plot::draw_member_load(page, node(g, i, j), node(g, i + 1, j), {0, q > 0 ? -1.0 : 1.0}, depth,
                                   "q = " + report_figure(field, q) + " " + u.load);
            any = true;
        }
        for (long i = 1; i <= f.column_count && load.has_node_moments; ++i) {
            const float m = load.node_moment(i, j);
            if (m == 0.0f) continue;
            // Moments are positive clockwise, so the flag is true for an anticlockwise one.
            plot::draw_couple(page, node(g, i, j), m < 0, "M = " + report_figure(field, m) + " " + u.moment);
            any = true;
        }
        const float force = load.has_floor_forces ? load.floor_force(j) : 0.0f;
        if (force != 0.0f && f.column_count > 0) {
            const bool rightward = force > 0;
            // A force to the right acts at the first column and one to the left at the last, with
            // the label on the outer side in both cases, so that arrow and text keep clear of the
            // frame.
            const Point at = node(g, rightward ? 1 : f.column_count, j);
            page.paper_arrow(at, {rightward ? 1.0 : -1.0, 0}, 14, plot::pens::load,
                             "F = " + report_figure(field, force) + " " + u.force, rightward ? Side::left : Side::right);
            any = true;
        }
    }
    page.notes.push_back(any ? "Carichi verticali in " + u.load + ", momenti nei nodi in " + u.moment +
                                   " (orari positivi), forze orizzontali in " + u.force
                             : "Nessun carico");
    return {page};
}

// Gathers the values of all members in three lists first, because each diagram page needs its
// whole list to find a common scale. Only columns enter the axial force list.
plot::Sheets result_pages(const FrameData& f, const Settings& settings, const LoadCase& load, const Solution& s,
                           const LoadCaseResults& r) {
    const Geometry g = geometry_of(f);
    const UnitLabels& u = settings.units;
    const std::string field = figure(9, u.force_decimals);
    const MemberActions& a = r.actions;
    std::vector<MemberValues> moments, shears, axials;
    for (long j = 1; j <= f.storey_count; ++j) {
        for (long i = 1; i < f.column_count; ++i) {
            if (!beam_exists(f, i, j)) continue;
            const MemberAxis axis = beam_axis(g, i, j);
            const float left = a.beam_moment_left(i, j), right = a.beam_moment_right(i, j);
            const double l = f.span_length(i);
            // Midspan moment of a uniform load on a simply supported span, q l^2 / 8: a load of 2
            // on a span of 6 gives 9. It bends the curve drawn between the two end moments.
            const double load_moment = load.beam_load(i, j) * l * l / 8;   // positive downwards: sagging
            MemberValues mv{axis, plot::moment_diagram(left, right, load_moment), {{0.0, left}, {1.0, right}}};
            plot::SpanExtreme extreme;
            // A beam gets a third label where span_extreme finds an extreme within the span,
            // unless its written figure equals that of either end.
            if (plot::span_extreme(left, right, load_moment, extreme)) {
                const float value = static_cast<float>(extreme.value);
                const std::string text = report_figure(field, value);
                if (text != report_figure(field, left) && text != report_figure(field, right))
                    mv.labels.push_back({extreme.fraction, value});
            }
            moments.push_back(mv);
            const float sl = a.beam_shear_left(i, j), sr = a.beam_shear_right(i, j);
            // Two stations are enough, since the shear varies linearly under a uniform load.
            shears.push_back({axis, {{0, 1}, {sl, sr}}, end_labels(field, sl, sr)});
        }
        for (long i = 1; i <= f.column_count; ++i) {
            if (!column_exists(f, i, j)) continue;
            const MemberAxis axis = column_axis(f, g, i, j);
            const float bottom = a.column_moment_bottom(i, j), top = a.column_moment_top(i, j);
            // The bottom value comes first because the column axis starts at its foot; swapping
            // the two would turn the diagram upside down.
            moments.push_back({axis, {{0, 1}, {bottom, top}}, {{0.0, bottom}, {1.0, top}}});
            const float v = a.column_shear(i, j), n = a.column_axial_force(i, j);
            // Loads act on beams and floors, not along the columns, so shear and axial force are
            // constant over the height and one label at the middle is enough.
            shears.push_back({axis, {{0, 1}, {v, v}}, {{0.5, v}}});
            axials.push_back({axis, {{0, 1}, {n, n}}, {{0.5, n}}});
        }
    }
    // Beams and columns are seen from their left and bottom ends, so that a
    // positive moment (lower, right-hand side in tension) lies on the side away
    // from their transverse axis.
    return {deflection_page(f, g, load, s, r),
            diagram_page(f, g, case_title(load.number, "momenti flettenti"),
                         "Momenti in " + u.moment + ", dal lato delle fibre tese", field, -1, moments),
            diagram_page(f, g, case_title(load.number, "tagli"),
                         "Tagli in " + u.force + ": travi da sinistra, pilastri dal basso, positivi in alto e a sinistra",
                         field, 1, shears),
            diagram_page(f, g, case_title(load.number, "sforzi normali"),
                         "Sforzi normali nei pilastri in " + u.force + ", di trazione positivi", field, 1, axials)};
}

}  // namespace mistro
