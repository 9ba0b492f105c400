#include "plot.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "core/numeric.h"
#include "sheets/plot_figures.h"
#include "sheets/plot_frames.h"

namespace korvel {

namespace plot = telai::plot;
using plot::MemberAxis;
using plot::Point;
using plot::report_figure;
using plot::Side;

namespace {

// The fields of the report: coordinates and section sizes "#####.##", spring
// constants " ##.####^^^^", displacements "####.####"; loads and end actions
// follow the units (Settings).
const char* coordinate_field = "#####.##";
const char* spring_field = " ##.####^^^^";
const char* displacement_field = "####.####";

// Beyond this many distinct abscissas or levels the frame is dimensioned overall.
constexpr std::size_t most_dimensions = 40;
// Beyond this many nodes the deflected shape shows its lines alone.
constexpr long most_node_marks = 60;
// Beyond this many supported nodes the sheets of the conditions leave the supports out.
constexpr std::size_t most_supports_on_conditions = 40;

struct Units {
    const char* force;
    const char* moment;
    const char* load;
    const char* spring;
    const char* rotation_spring;
};

Units units_of(const Settings& s) {
    if (s.si_units) return {"kN", "kNm", "kN/m", "kN/m", "kNm/rad"};
    return {"t", "tm", "t/m", "t/m", "tm/rad"};
}

Point node_point(const Frame& f, long i) { return {f.node_x(i), f.node_y(i)}; }

MemberAxis member_axis(const Frame& f, long m) {
    return MemberAxis(node_point(f, f.start(m)), node_point(f, f.end(m)));
}

// The frame's extent, and a length to size arrows, offsets and diagrams by.
struct Extent {
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0, size = 1;
};

Extent extent_of(const Frame& f) {
    Extent e;
    for (long i = 1; i <= f.node_count; ++i) {
        const double node_x = f.node_x(i), node_y = f.node_y(i);
        if (!std::isfinite(node_x) || !std::isfinite(node_y)) continue;
        e.x0 = i == 1 ? node_x : std::min(e.x0, node_x);
        e.x1 = i == 1 ? node_x : std::max(e.x1, node_x);
        e.y0 = i == 1 ? node_y : std::min(e.y0, node_y);
        e.y1 = i == 1 ? node_y : std::max(e.y1, node_y);
    }
    e.size = std::max(e.x1 - e.x0, e.y1 - e.y0);
    if (!(e.size > 0) || !std::isfinite(e.size)) e.size = 1;
    return e;
}

// The room a diagram takes beside its member: a fraction of the frame, less for a
// frame of many short members.
double diagram_room(const Frame& f, const Extent& e) {
    std::vector<double> lengths;
    for (long m = 1; m <= f.member_count; ++m) {
        const double l = member_axis(f, m).length();
        if (l > 0) lengths.push_back(l);
    }
    if (lengths.empty()) return 0.12 * e.size;
    std::nth_element(lengths.begin(), lengths.begin() + static_cast<long>(lengths.size() / 2), lengths.end());
    return std::min(0.12 * e.size, 0.45 * lengths[lengths.size() / 2]);
}

// A deflected member drawn in pieces of about 3 mm on the sheet, 2 to 12 of them.
int curve_segments(const MemberAxis& m, double mm_per_m) {
    return static_cast<int>(std::clamp(m.length() * mm_per_m / 3, 2.0, 12.0));
}

// A figure that rounds to zero in its field is left off a diagram.
bool shows_zero(const std::string& figure) { return figure.find_first_not_of("-0.") == std::string::npos; }

plot::Restraint restraint_of(char c) {
    if (c == '1') return plot::Restraint::fixed;
    if (c == 'C' || c == 'c') return plot::Restraint::spring;
    return plot::Restraint::free;
}

plot::Support support_of(const Frame& f, const Units& u, long i) {
    plot::Support s;
    s.horizontal = restraint_of(code_char(f, i, 1));
    s.vertical = restraint_of(code_char(f, i, 2));
    s.rotation = restraint_of(code_char(f, i, 3));
    auto text = [&](int j, const char* unit) {
        return "k = " + report_figure(spring_field, f.spring(i, j)) + " " + unit;
    };
    if (s.horizontal == plot::Restraint::spring) s.horizontal_spring = text(1, u.spring);
    if (s.vertical == plot::Restraint::spring) s.vertical_spring = text(2, u.spring);
    if (s.rotation == plot::Restraint::spring) s.rotation_spring = text(3, u.rotation_spring);
    return s;
}

// The members as lines, the supports, and (when asked) the node numbers. The
// sheets of the conditions leave out the supports of a frame held at many nodes:
// the sheet of the frame shows them.
void draw_frame(plot::Page& page, const Frame& f, const Units& u, const plot::Pen& pen, bool numbers,
                bool condition = true) {
    for (long m = 1; m <= f.member_count; ++m) page.line(node_point(f, f.start(m)), node_point(f, f.end(m)), pen);
    std::vector<long> supported;
    for (long i = 1; i <= f.node_count; ++i)
        if (support_of(f, u, i).any()) supported.push_back(i);
    if (!condition || supported.size() <= most_supports_on_conditions)
        for (long i : supported) plot::draw_support(page, node_point(f, i), support_of(f, u, i));
    if (!numbers) return;
    for (long i = 1; i <= f.node_count; ++i) {
        plot::Label& l = page.label(node_point(f, i), std::to_string(i), Side::above_left);
        l.bold = true;
        l.size_mm = 1.8;
    }
}

// The inextensible beams: a pale band under the line of each beam's nodes, named
// at its first node.
void draw_beams(plot::Page& page, const Frame& f) {
    const plot::Pen band{{0.55, 0.70, 0.95, 0.55}, 2.2, false};
    long entry = 1;
    for (long t = 1; t <= f.beam_count; ++t) {
        std::vector<Point> line;
        for (; entry <= beam_list_capacity && f.beam_list(entry) != 0; ++entry)
            if (f.beam_list(entry) > 0) line.push_back(node_point(f, f.beam_list(entry)));
        ++entry;
        if (line.empty()) continue;
        if (line.size() == 1) line.push_back(line.front());
        page.polyline(line, band);
        plot::Label& l = page.label(line.front(), "traverso T" + std::to_string(t), Side::left);
        l.colour = plot::colours::model;
        l.size_mm = 1.8;
    }
}

// Chains of dimensions between the distinct abscissas below the frame and between
// the distinct levels on its left.
void draw_dimensions(plot::Page& page, const Frame& f, const Extent& e) {
    std::set<float> xs, ys;
    for (long i = 1; i <= f.node_count; ++i) {
        if (std::isfinite(f.node_x(i))) xs.insert(f.node_x(i));
        if (std::isfinite(f.node_y(i))) ys.insert(f.node_y(i));
    }
    auto chain = [&](const std::set<float>& values, bool along_x) {
        std::vector<float> v(values.begin(), values.end());
        if (v.size() > most_dimensions) v = {v.front(), v.back()};
        const Point corner{e.x0, e.y0};
        for (std::size_t k = 1; k < v.size(); ++k) {
            const float length = static_cast<float>(telai::x(v[k]) - telai::x(v[k - 1]));
            const std::string text = report_figure(coordinate_field, length);
            if (along_x)
                page.dimension({v[k - 1], e.y0}, {v[k], e.y0}, {1, 0}, corner, -14, text);
            else
                page.dimension({e.x0, v[k - 1]}, {e.x0, v[k]}, {0, 1}, corner, 14, text);
        }
    };
    chain(xs, true);
    chain(ys, false);
}

// The section types in the title block, a few to a row.
std::vector<std::string> section_notes(const Frame& f) {
    std::vector<plot::SectionSize> sizes;
    for (long s = 1; s <= f.section_count; ++s) sizes.push_back({f.width(s), f.depth(s)});
    return plot::section_notes("Sezioni b x h (m):", sizes, coordinate_field);
}

float largest_size(const std::vector<float>& values) {
    float most = 0;
    for (float v : values)
        if (std::isfinite(v)) most = std::max(most, std::abs(v));
    return most;
}

// The load across a member per metre (along its transverse axis), from the
// components along x and y.
double transverse_load(const MemberAxis& m, float px, float py) {
    const plot::Offset n = m.transverse();
    return px * n.dx + py * n.dy;
}

std::string condition_title(long condition, const std::string& what) {
    return "Condizione di carico " + std::to_string(condition) + " - " + what;
}

// ---------------------------------------------------------------------------
// The pages of a condition's results

plot::Page deflection_page(const Frame& f, const Extent& e, const ConditionResults& r) {
    plot::Page page;
    page.title = condition_title(r.condition, "deformata");
    double largest = 0;
    const NodeMovement* most_x = nullptr;
    const NodeMovement* most_y = nullptr;
    for (const NodeMovement& n : r.nodes) {
        largest = std::max(largest, std::hypot(n.dx / 100.0, n.dy / 100.0));
        if (!most_x || std::abs(n.dx) > std::abs(most_x->dx)) most_x = &n;
        if (!most_y || std::abs(n.dy) > std::abs(most_y->dy)) most_y = &n;
    }
    const double factor = plot::magnification(largest, 0.1 * e.size);
    page.notes.push_back(plot::magnification_note(factor));

    auto movement = [&](long node) {
        const NodeMovement& n = r.nodes[static_cast<std::size_t>(node - 1)];
        return plot::EndMovement{n.dx / 100.0 * factor, n.dy / 100.0 * factor, n.rotation / 100.0 * factor};
    };
    const double mm_per_m = plot::sheet_scale_estimate(e.x1 - e.x0, e.y1 - e.y0);
    // The frame as it was, then as it moved: all lines of one pen together.
    for (long m = 1; m <= f.member_count; ++m)
        page.line(node_point(f, f.start(m)), node_point(f, f.end(m)), plot::pens::axis);
    for (long m = 1; m <= f.member_count && factor > 0; ++m) {
        const MemberAxis axis = member_axis(f, m);
        page.polyline(plot::deflected_member(axis, movement(f.start(m)), movement(f.end(m)),
                                             curve_segments(axis, mm_per_m)),
                      plot::pens::result);
    }
    auto moved = [&](long node) {
        const plot::EndMovement d = movement(node);
        return Point{f.node_x(node) + d.dx, f.node_y(node) + d.dy};
    };
    if (f.node_count <= most_node_marks)
        for (long i = 1; i <= f.node_count; ++i) page.marker(moved(i), plot::MarkerShape::dot, plot::pens::result, 1.0);
    // The nodes that move most, with the report's figures.
    if (factor > 0) {
        for (const NodeMovement* n : {most_x, most_y}) {
            if (n == most_y && most_y == most_x) continue;
            plot::Label& l = page.label(moved(n->node),
                                        "nodo " + std::to_string(n->node) + ": Vx = " +
                                            report_figure(displacement_field, n->dx) + " cm  Vy = " +
                                            report_figure(displacement_field, n->dy) + " cm",
                                        Side::above_right);
            l.colour = plot::colours::result;
        }
    }
    return page;
}

// What a diagram page shows of each member: its diagram and the values to write.
struct MemberValues {
    plot::MemberDiagram diagram;
    std::vector<std::pair<double, float>> labels;   // station, value as the report holds it
};

plot::Page diagram_page(const Frame& f, const Units& u, const Extent& e, const std::string& title,
                        const std::string& note, const std::string& field, double positive_across,
                        const std::vector<MemberValues>& members) {
    plot::Page page;
    page.title = title;
    page.notes.push_back(note);
    draw_frame(page, f, u, plot::pens::outline, false);
    std::vector<float> sizes;
    for (const MemberValues& v : members)
        for (double value : v.diagram.values) sizes.push_back(static_cast<float>(value));
    const double scale = plot::diagram_scale(largest_size(sizes), diagram_room(f, e));
    plot::DiagramLabels labels(plot::sheet_scale_estimate(e.x1 - e.x0, e.y1 - e.y0));
    for (long m = 1; m <= f.member_count; ++m) {
        const MemberValues& v = members[static_cast<std::size_t>(m - 1)];
        const MemberAxis axis = member_axis(f, m);
        plot::draw_member_diagram(page, axis, v.diagram, scale, positive_across);
        for (const auto& [station, value] : v.labels) {
            const std::string figure = report_figure(field, value);
            if (!shows_zero(figure)) labels.add(axis, station, value, figure);
        }
    }
    labels.write(page, scale, positive_across);
    return page;
}

// Values at the two ends, or one in the middle when both ends show the same figure.
std::vector<std::pair<double, float>> end_labels(const std::string& field, float start, float end) {
    if (report_figure(field, start) == report_figure(field, end)) return {{0.5, start}};
    return {{0.0, start}, {1.0, end}};
}

}  // namespace

plot::Sheets frame_pages(const Frame& f, const Settings& settings) {
    const Units u = units_of(settings);
    const Extent e = extent_of(f);
    plot::Page page;
    page.title = "Telaio: nodi, aste, vincoli e sezioni";
    page.notes = section_notes(f);
    draw_beams(page, f);
    draw_frame(page, f, u, plot::pens::outline, true, false);
    for (long i = 1; i <= f.node_count; ++i)
        page.marker(node_point(f, i), plot::MarkerShape::dot, plot::pens::outline, 1.2);
    for (long m = 1; m <= f.member_count; ++m) {
        const MemberAxis axis = member_axis(f, m);
        plot::Label& l = page.label(axis.at(0.5), "[" + std::to_string(m) + "] S" + std::to_string(f.section(m)),
                                    axis.side_of(1));
        l.size_mm = 1.6;
        l.gap_mm = 0.8;
    }
    draw_dimensions(page, f, e);
    return {page};
}

plot::Sheets load_pages(const Frame& f, const Settings& settings, long condition, const Loads& loads) {
    const Units u = units_of(settings);
    const Extent e = extent_of(f);
    const std::string& field = settings.load_template;
    plot::Page page;
    page.title = condition_title(condition, "carichi");
    draw_frame(page, f, u, plot::pens::outline, true);
    bool any = false;
    auto text = [&](const char* name, float value, const char* unit) {
        return std::string(name) + " = " + report_figure(field, value) + " " + unit;
    };
    for (long i = 1; i <= f.node_count; ++i) {
        const float fx = loads.nodal(i, 1), fy = loads.nodal(i, 2), mz = loads.nodal(i, 3);
        const Point at = node_point(f, i);
        if (fx != 0.0f)
            page.paper_arrow(at, {fx > 0 ? 1.0 : -1.0, 0}, 14, plot::pens::load, text("Fx", fx, u.force),
                             fx > 0 ? Side::left : Side::right);
        if (fy != 0.0f)
            page.paper_arrow(at, {0, fy > 0 ? 1.0 : -1.0}, 14, plot::pens::load, text("Fy", fy, u.force),
                             fy > 0 ? Side::below : Side::above);
        if (mz != 0.0f) plot::draw_couple(page, at, mz > 0, text("M", mz, u.moment));
        any = any || fx != 0.0f || fy != 0.0f || mz != 0.0f;
    }
    const double depth = 0.05 * e.size;
    for (long m = 1; m <= f.member_count; ++m) {
        const float px = loads.member(m, 1), py = loads.member(m, 2);
        const Point a = node_point(f, f.start(m)), b = node_point(f, f.end(m));
        if (py != 0.0f) plot::draw_member_load(page, a, b, {0, py > 0 ? 1.0 : -1.0}, depth, text("py", py, u.load));
        if (px != 0.0f) plot::draw_member_load(page, a, b, {px > 0 ? 1.0 : -1.0, 0}, depth, text("px", px, u.load));
        any = any || px != 0.0f || py != 0.0f;
    }
    page.notes.push_back(any ? std::string("Forze in ") + u.force + ", coppie in " + u.moment + " (antiorarie positive), carichi sulle aste in " + u.load
                             : "Nessun carico");
    return {page};
}

plot::Sheets result_pages(const Frame& f, const Settings& settings, const Loads& loads, const ConditionResults& r) {
    if (!r.nodes_complete() || r.members.size() != static_cast<std::size_t>(f.member_count)) return {};
    const Units u = units_of(settings);
    const Extent e = extent_of(f);
    const std::string& field = settings.action_template;
    std::vector<MemberValues> moments, shears, axials;
    for (long m = 1; m <= f.member_count; ++m) {
        const MemberResult& a = r.members[static_cast<std::size_t>(m - 1)];
        const MemberAxis axis = member_axis(f, m);
        // The load across the member bends it as a simple beam: -p L^2 / 8 at
        // midspan, with the moments positive on the side opposite the transverse axis.
        const double l = axis.length();
        const double load_moment = -transverse_load(axis, loads.member(m, 1), loads.member(m, 2)) * l * l / 8;
        MemberValues mv{plot::moment_diagram(a.start.moment, a.end.moment, load_moment), {}};
        mv.labels = {{0.0, a.start.moment}, {1.0, a.end.moment}};
        plot::SpanExtreme extreme;
        if (plot::span_extreme(a.start.moment, a.end.moment, load_moment, extreme)) {
            const float value = static_cast<float>(extreme.value);
            const std::string figure = report_figure(field, value);
            if (figure != report_figure(field, a.start.moment) && figure != report_figure(field, a.end.moment))
                mv.labels.push_back({extreme.fraction, value});
        }
        moments.push_back(mv);
        shears.push_back({{{0, 1}, {a.start.shear, a.end.shear}}, end_labels(field, a.start.shear, a.end.shear)});
        axials.push_back({{{0, 1}, {a.start.axial, a.end.axial}}, end_labels(field, a.start.axial, a.end.axial)});
    }
    return {deflection_page(f, e, r),
            diagram_page(f, u, e, condition_title(r.condition, "momenti flettenti"),
                         std::string("Momenti in ") + u.moment + ", dal lato delle fibre tese", field, -1, moments),
            diagram_page(f, u, e, condition_title(r.condition, "tagli"),
                         std::string("Tagli in ") + u.force + ", positivi dal lato dell'asse trasversale dell'asta",
                         field, 1, shears),
            diagram_page(f, u, e, condition_title(r.condition, "sforzi normali"),
                         std::string("Sforzi normali in ") + u.force + ", di trazione positivi", field, 1, axials)};
}

}  // namespace korvel
