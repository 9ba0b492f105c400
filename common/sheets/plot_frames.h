// The pieces the frame programs draw their sheets with: the support symbols by the
// constraint of each direction, a member's deflected line from its end movements,
// a diagram of an action along a member, and the magnification and the scales that
// make a deflection or a diagram readable beside the frame. World coordinates are
// metres with y upward, as on every sheet.
#pragma once
#include <string>
#include <vector>

#include "sheets/plot_page.h"

namespace telai::plot {

// How a node is held in one direction: free, fixed, or on an elastic spring.
enum class Restraint { free, fixed, spring };

// The constraints of a node: the horizontal and vertical displacement and the
// rotation; beside each spring its text (its constant with the unit).
struct Support {
    Restraint horizontal = Restraint::free, vertical = Restraint::free, rotation = Restraint::free;
    std::string horizontal_spring, vertical_spring, rotation_spring;
    bool any() const {
        return horizontal != Restraint::free || vertical != Restraint::free || rotation != Restraint::free;
    }
};

// The symbol of the support at `node`: a clamp for three fixed directions, a hinge
// for two displacements, a roller for one, a sliding clamp for one displacement and
// the rotation, a small square for the rotation alone; a zigzag spring for an
// elastic displacement and a spiral for an elastic rotation, each with its text.
void draw_support(Page& page, Point node, const Support& support, const Pen& pen = pens::outline);

// A member seen from its start: its axis, the transverse axis (the axis turned a
// quarter counter-clockwise) and the points beside it.
class MemberAxis {
public:
    MemberAxis(Point start, Point end);
    double length() const { return length_; }
    // The point at `fraction` (0 the start, 1 the end) of the member.
    Point at(double fraction) const;
    // The same moved `across` metres along the transverse axis.
    Point beside(double fraction, double across) const;
    // The side of the sheet a label takes to stand beyond a point moved `across`.
    Side side_of(double across) const;
    Offset axis() const { return {ux_, uy_}; }
    Offset transverse() const { return {-uy_, ux_}; }

private:
    Point start_;
    double length_ = 0, ux_ = 1, uy_ = 0;
};

// The deflected line of a member from the movements of its ends, magnified by the
// caller: displacements in metres, rotations in radians counter-clockwise. The
// displacement along the member varies linearly, the one across it as the cubic of
// the two end displacements and end rotations.
struct EndMovement {
    double dx = 0, dy = 0, rotation = 0;
};
std::vector<Point> deflected_member(const MemberAxis& member, const EndMovement& start, const EndMovement& end,
                                    int segments = 12);

// An action along a member: its value at stations (fractions from 0 at the start to
// 1 at the end, in order). Drawn as a filled area across the member, `scale` metres
// per unit of the action, positive values on the side of `positive_across` (+1 the
// transverse axis, -1 the other side).
struct MemberDiagram {
    std::vector<double> stations, values;
};
void draw_member_diagram(Page& page, const MemberAxis& member, const MemberDiagram& diagram, double scale,
                         double positive_across, const Pen& pen = pens::result);
// The point of the diagram's outline at a station, for its label.
Point diagram_point(const MemberAxis& member, double fraction, double value, double scale, double positive_across);

// A value of a diagram written beside its outline at a station, on the side the
// diagram stands (a value of zero on the positive side); with `may_be_left_off`
// it is written only where it stays clear of the other texts.
void label_diagram_value(Page& page, const MemberAxis& member, double fraction, double value, double scale,
                         double positive_across, const std::string& text, bool may_be_left_off = false);

// The values a diagram sheet writes: all those of a member long enough on the
// sheet to hold them beside its diagram, and of the shorter members only the
// largest that find a place clear of the other texts, so that a crowded sheet
// stays legible (the report has every figure).
class DiagramLabels {
public:
    // `mm_per_m`: the sheet's scale, as sheet_scale_estimate gives it.
    explicit DiagramLabels(double mm_per_m, std::size_t most_crowded = 24);
    void add(const MemberAxis& member, double fraction, double value, const std::string& text);
    // The labels on the page, for a diagram drawn at `scale` on the side `positive_across`.
    void write(Page& page, double scale, double positive_across) const;

private:
    struct Entry {
        MemberAxis member;
        double fraction, value;
        std::string text;
    };
    double mm_per_m_;
    std::size_t most_crowded_;
    std::vector<Entry> roomy_, crowded_;
};

// The scale of a sheet whose model spans `width` by `height` metres, near enough
// to judge what it has room for: mm of paper per m.
double sheet_scale_estimate(double width, double height);

// A uniform load on a member: arrows along `direction` (any length) from a line
// `depth` metres back from the member down to it, the text beside that line.
void draw_member_load(Page& page, Point start, Point end, Offset direction, double depth, const std::string& text,
                      const Pen& pen = pens::load);

// A couple at a node: an arc of three quarters of a turn round it, counter-clockwise
// or clockwise, with its text.
void draw_couple(Page& page, Point node, bool counter_clockwise, const std::string& text,
                 const Pen& pen = pens::load);

// A diagram's fill: the result colour made pale.
inline constexpr Colour diagram_fill{0.80, 0.92, 0.82};

// The bending moment of a member under a uniform load across it, from its two end
// moments: straight between them plus the parabola of the load, `load_moment` being
// the moment of the load at midspan of a simply supported member (q L^2 / 8, with
// the sign of the end moments' convention). Stations from 0 to 1, at least `steps`.
MemberDiagram moment_diagram(double start_moment, double end_moment, double load_moment, int steps = 16);

// The largest moment inside the span of such a member, where the shear vanishes:
// false when the moment has no extreme strictly inside it.
struct SpanExtreme {
    double fraction = 0, value = 0;
};
bool span_extreme(double start_moment, double end_moment, double load_moment, SpanExtreme& extreme);

// The magnification of a deflected shape: 1, 2 or 5 times a power of ten, the
// largest that keeps the largest displacement within `room` metres of the frame
// drawing; 0 when nothing moves.
double magnification(double largest_displacement, double room);

// Metres of drawing per unit of an action whose largest size is `largest`, so
// that it takes `room` metres beside its member; 0 when the action is nowhere.
double diagram_scale(double largest, double room);

// "Deformata amplificata 200 volte" and the like, for the title block.
std::string magnification_note(double factor);

// The section types for the title block: `heading` ("Sezioni b x h (m):") and
// "S1 = 0.30 x 0.50" for each type, four to a row, at most three rows (the last
// then says that the others are in the report); sizes in the report's `field`.
struct SectionSize {
    float width = 0.0f, depth = 0.0f;
};
std::vector<std::string> section_notes(const std::string& heading, const std::vector<SectionSize>& sizes,
                                       const char* field);

}  // namespace telai::plot
