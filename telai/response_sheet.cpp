/*
 * Draws one page per horizontal direction, x and then y, with two profiles side by side over the
 * height of the building: storey shears on the left, drift ratios on the right. response_pages
 * marks the frames that lie along the direction and hands them to direction_page, which gathers
 * the values of each storey from the ground up, scales each panel to its own largest value and
 * draws the outlines built by steps. The analysis results are only read, so the two pages do not
 * depend on each other.
 */
#include "response_sheet.h"

#include <algorithm>
#include <cmath>

#include "seismic_figures.h"
#include "seismic_report.h"

namespace catena {

namespace plot = telai::plot;

namespace {

using sisma::Axis;

// A storey profile: the value of each storey held over its height, ground up.
std::vector<plot::Point> steps(const std::vector<double>& levels, const std::vector<double>& values, double axis,
                               double per_unit) {
    // `levels` needs one entry more than `values`, the ground included. The outline leaves the
    // axis at the ground and returns to it at the top: levels 0, 3, 6 with values 10, 5, axis 0
    // and scale 0.1 give (0,0) (1,0) (1,3) (0.5,3) (0.5,6) (0,6).
    std::vector<plot::Point> p = {{axis, 0}};
    for (std::size_t s = 0; s < values.size(); ++s) {
        p.push_back({axis + per_unit * values[s], levels[s]});
        p.push_back({axis + per_unit * values[s], levels[s + 1]});
    }
    p.push_back({axis, levels.back()});
    return p;
}

// The frames' largest damage-limitation drift ratio of each storey along `a`
// (the design drift ratio when the check is not made).
std::vector<double> drift_ratios(const AnalysisResponse& r, const std::vector<bool>& along) {
    // A storey keeps 0 when no frame runs along the direction, so its profile lies on the axis.
    std::vector<double> ratios(static_cast<std::size_t>(r.layout.storeys), 0.0);
    for (long f = 0; f < r.layout.frames; ++f) {
        if (!along[static_cast<std::size_t>(f)]) continue;
        for (long s = 0; s < r.layout.storeys; ++s) {
            const auto j = static_cast<std::size_t>(s);
            // The design drift is a displacement, so it is divided by the storey height to share
            // the panel's scale with the ratio of the check.
            const double ratio = r.checks.drift_checked ? r.checks.drift[static_cast<std::size_t>(f)][j].value
                                                        : r.checks.design(r.layout.frame_drift(f, s)) / r.data.heights[j];
            ratios[j] = std::max(ratios[j], ratio);
        }
    }
    return ratios;
}

plot::Page direction_page(const BuildingInput& b, const AnalysisResponse& r, Axis a, const std::vector<bool>& along) {
    const char* axis = a == Axis::x ? "x" : "y";
    const sisma::DirectionResponse& d = r.uls.directions[static_cast<std::size_t>(a)];
    const long n = r.layout.storeys;
    std::vector<double> levels = {0};
    for (double h : r.data.heights) levels.push_back(levels.back() + h);
    const double height = levels.back();

    std::vector<double> modal, statics, ratios = drift_ratios(r, along);
    for (long s = 0; s < n; ++s) {
        modal.push_back(d.with_torsion(r.layout.shear(s, a)));
        double v = 0;
        // A storey's static shear is the sum of the forces from that storey to the top: forces 1,
        // 2, 3 from the ground up give shears 6, 5, 3, and the first is the base shear quoted in
        // the notes.
        for (long j = s; j < n; ++j) v += d.torsion_forces[static_cast<std::size_t>(j)];
        statics.push_back(v);
    }
    // Dereferencing the maxima requires at least one storey.
    const double largest_shear = std::max(*std::max_element(modal.begin(), modal.end()),
                                          *std::max_element(statics.begin(), statics.end()));
    // The limit takes part in the maximum, so its line stays inside the panel even when every
    // drift is small, and a positive limit keeps the division for ratio_scale away from zero. The
    // shears have no such floor, hence the separate test for zero.
    const double largest_ratio = std::max(r.settings.drift_limit, *std::max_element(ratios.begin(), ratios.end()));
    const double width = 0.8 * height;                   // each panel's largest value reaches this far
    const double shear_scale = largest_shear > 0 ? width / largest_shear : 0;
    const double ratio_scale = width / largest_ratio;
    // The left panel's lines end at 1.1 widths, which leaves half a width between the panels.
    const double right_axis = 1.6 * width;

    plot::Page page;
    page.to_scale = false;
    const std::string unit = b.si_units ? "kN" : "t";
    page.title = cp437_of(std::string("Direzione ") + axis + " - tagli di piano e spostamenti di interpiano");
    page.notes = {
        cp437_of("tagli: in verde la CQC con la torsione accidentale, in rosso la statica lineare"),
        cp437_of("taglio alla base: modale " + fixed(modal.front(), 2) + " " + unit + ", statica " +
                 fixed(statics.front(), 2) + " " + unit + " (T1 = " + fixed(d.T1, 3) + " s)"),
        cp437_of(r.checks.drift_checked
                     ? "drift/h: il pi\u00f9 grande dei telai, contro il limite " + shortest(r.settings.drift_limit)
                     : std::string("drift/h di progetto SLV: limitazione del danno non verificata"))};

    for (double origin : {0.0, right_axis}) {
        page.line({origin, 0}, {origin, height * 1.05}, plot::pens::axis);
        page.line({origin, 0}, {origin + width * 1.1, 0}, plot::pens::outline);
        for (long s = 1; s <= n; ++s)
            page.line({origin, levels[static_cast<std::size_t>(s)]}, {origin + width * 1.1, levels[static_cast<std::size_t>(s)]},
                      plot::pens::measure);
    }
    for (long s = 1; s <= n; ++s) {
        plot::Label& l = page.label({0, levels[static_cast<std::size_t>(s)]}, "piano " + std::to_string(s), plot::Side::left);
        l.size_mm = 1.8;
    }
    page.polyline(steps(levels, modal, 0, shear_scale), {plot::colours::result, 0.45, false});
    page.polyline(steps(levels, statics, 0, shear_scale), {plot::colours::load, 0.35, true});
    page.polyline(steps(levels, ratios, right_axis, ratio_scale), {plot::colours::result, 0.45, false});
    // The limit belongs to the damage-limitation check; without that check the profile shows
    // design drifts, which are not to be compared with it.
    if (r.checks.drift_checked) {
        const double x = right_axis + ratio_scale * r.settings.drift_limit;
        page.line({x, 0}, {x, height * 1.05}, {plot::colours::load, 0.35, true});
    }
    plot::Label& left = page.label({width * 0.55, 0}, cp437_of("tagli di piano (" + unit + ")"), plot::Side::below);
    left.gap_mm = 3.0;
    left.bold = true;
    plot::Label& right = page.label({right_axis + width * 0.55, 0}, "drift / h", plot::Side::below);
    right.gap_mm = 3.0;
    right.bold = true;
    return page;
}

}  // namespace

plot::Sheets response_pages(const BuildingInput& b, const AnalysisResponse& r) {
    plot::Sheets pages;
    for (Axis a : {Axis::x, Axis::y}) {
        std::vector<bool> along;
        // Both comparisons must agree: on the x page the x frames are marked, on the y page those
        // whose direction is not x.
        for (const FrameInput& f : b.frames) along.push_back((f.direction == Direction::x) == (a == Axis::x));
        pages.push_back(direction_page(b, r, a, along));
    }
    return pages;
}

}  // namespace catena
