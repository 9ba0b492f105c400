/*
 * Draws each spectrum of the action on a page of its own and writes the pages to a drawing file.
 * spectra_pages picks the periods to mark and calls spectrum_page, which fixes the scale from the
 * elastic peak before anything is placed, since axes, curves and labels get their positions from
 * Chart::at. laid_out_chain_sheets then adds program, data and page numbers, and
 * write_chain_sheets writes the result or notes that the drawing module is unavailable. These last
 * two work on the pages they are given, whatever they show.
 */
#include "seismic_sheet.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/errors.h"
#include "failures.h"
#include "seismic_action.h"
#include "seismic_figures.h"
#include "seismic_report.h"
#include "sheets/drawing.h"
#include "undrawn_sheets.h"
#include "version.h"

namespace catena {

namespace plot = telai::plot;

namespace {

// The end of the period axis. The sampling in curve (800 / 200), the peak search (400 / 100) and
// the eight ticks of 0.5 s spell out the same 4 s, so they must change with it.
constexpr double last_period = 4.0;

// The chart in the page's world: 4 s of periods as wide as twice the height of
// the ordinates' axis, whatever their top.
struct Chart {
    // 4 s at 0.045 make the axis 0.18 wide, against the 0.09 of height that chart_for gives the
    // ordinates.
    double per_second = 0.045;
    double per_g = 0;
    double top = 0;      // the ordinates' axis ends here, g
    double step = 0;     // between the ordinates' ticks, g
    plot::Point at(double T, double S) const { return {T * per_second, S * per_g}; }
};

Chart chart_for(double highest) {
    Chart c;
    for (double step : {0.01, 0.02, 0.05, 0.1, 0.2, 0.25, 0.5, 1.0, 2.0}) {
        c.step = step;
        if (highest / step <= 8) break;
    }
    // The 1e-9 keeps a quotient that rounding leaves just over a whole number from adding an empty
    // step. The minimum of one step keeps top above zero, so the division below holds even for a
    // spectrum of zeros.
    c.top = std::max(1.0, std::ceil(highest / c.step - 1e-9)) * c.step;
    c.per_g = 0.09 / c.top;
    return c;
}

int decimals_of(double step) { return step >= 1 ? 0 : step >= 0.1 && std::abs(step - 0.25) > 1e-12 ? 1 : 2; }

std::vector<plot::Point> curve(const Chart& c, const sisma::Spectrum& s, double (*ordinate)(const sisma::Spectrum&, double)) {
    std::vector<double> periods;
    // Samples every 0.005 s, plus the corners themselves, so that no bend is cut off between two
    // samples. The corners are appended last, hence the sort: unsorted, the polyline would jump
    // back to them.
    for (int k = 0; k <= 800; ++k) periods.push_back(k / 200.0);
    for (double corner : {s.TB, s.TC, s.TD})
        if (corner < last_period) periods.push_back(corner);
    std::sort(periods.begin(), periods.end());
    std::vector<plot::Point> points;
    for (double T : periods) points.push_back(c.at(T, ordinate(s, T)));
    return points;
}

plot::Page spectrum_page(const SeismicInput& a, const sisma::Spectrum& s, const std::vector<SeismicDirection>& directions) {
    const bool ntc = a.site.code == sisma::Code::ntc2018;
    const bool reduced = sisma::ultimate(s.state);
    plot::Page page;
    page.to_scale = false;
    page.title = cp437_of(std::string("Spettri di risposta allo ") + state_name(s.state) + " - " + code_name(a.site.code));
    static constexpr const char* grounds[] = {"A", "B", "C", "D", "E"};
    std::string site = std::string("sottosuolo ") + grounds[static_cast<int>(a.site.ground)];
    if (ntc) site += ", topografia " + (a.topography.empty() ? "" : a.topography + ", ") + "ST = " + fixed(s.ST, 3);
    else site += ", spettro di tipo " + std::to_string(a.site.ec8_type);
    const std::string factors = "smorzamento " + fixed(a.site.damping, 2) + "%, " +
                                (reduced ? "q = " + fixed(s.q, 3) : std::string("Sd = Se (stato limite di esercizio)"));
    std::string hazard = "ag = " + fixed(s.hazard.ag, 4) + " g";
    if (ntc) hazard += ", F0 = " + fixed(s.hazard.F0, 3) + ", TC* = " + fixed(s.hazard.Tc_star, 3) + " s";
    hazard += "; S = " + fixed(s.S, 3) + ", eta = " + fixed(s.eta, 3);
    page.notes = {cp437_of(site), cp437_of(factors), cp437_of(hazard)};

    double highest = 0;
    // Only the elastic curve, looked up every 0.01 s, sets the scale; the design curve is drawn on
    // the same one.
    for (int k = 0; k <= 400; ++k) highest = std::max(highest, sisma::elastic(s, k / 100.0));
    const Chart c = chart_for(highest);

    // The axes, running past the last tick, with a tick every 0.5 s and every step of g.
    const double axis_end_T = last_period * 1.06, axis_end_S = c.top * 1.12;
    // Rounded, not truncated: a quotient a hair under 7 would otherwise lose the last tick.
    const int ticks = static_cast<int>(std::lround(c.top / c.step));
    plot::Pen axis{plot::colours::black, 0.35, false};
    page.arrow(c.at(0, 0), c.at(axis_end_T, 0), axis);
    page.arrow(c.at(0, 0), c.at(0, axis_end_S), axis);
    for (int k = 1; k <= 8; ++k) page.glyph(c.at(k * 0.5, 0), {{{0, 0}, {0, -1.5}}}, axis);
    for (int k = 1; k <= ticks; ++k) page.glyph(c.at(0, k * c.step), {{{0, 0}, {-1.5, 0}}}, axis);

    // The curves: Sd over Se, so that where they meet the design spectrum shows.
    page.polyline(curve(c, s, sisma::elastic), {plot::colours::model, 0.35, false});
    // For a service state the design spectrum is the elastic one, so a second line would only
    // cover the first.
    if (reduced) page.polyline(curve(c, s, sisma::design), {plot::colours::result, 0.5, false});

    // T1 and its ordinate, first among the labels: each direction's where the
    // modes give them different periods, in one label at the higher ordinate
    // ("T1 x = 0.652 s, y = 0.697 s"; their ordinates in azione_sismica.txt).
    std::string text;
    std::optional<plot::Point> at;
    double highest_Sd = 0;
    for (const SeismicDirection& d : directions) {
        // The ordinate is read from this page's spectrum; d.forces.Sd belongs to the static
        // analysis at SLV and would lie off the curve of another state.
        const double T1 = d.forces.T1, Sd_T1 = sisma::design(s, T1);
        // A period past the axis is not marked; if that leaves none, at stays empty and no label
        // is written.
        if (T1 > last_period) continue;
        page.line(c.at(T1, 0), c.at(T1, Sd_T1), plot::pens::load);
        page.marker(c.at(T1, Sd_T1), plot::MarkerShape::dot, plot::pens::load, 1.6);
        if (directions.size() > 1) text += (text.empty() ? "T1 " : ", ") + d.axis + " = " + fixed(T1, 3) + " s";
        else text = "T1 = " + fixed(T1, 3) + " s, Sd(T1) = " + fixed(Sd_T1, 4) + " g";
        // The first direction marked is taken whatever its ordinate, a later one only if it is
        // higher.
        if (!at || Sd_T1 > highest_Sd) {
            at = c.at(T1, Sd_T1);
            highest_Sd = Sd_T1;
        }
    }
    if (at) {
        plot::Label& l = page.label(*at, text, plot::Side::above_right);
        l.colour = plot::colours::load;
        l.bold = true;
    }

    // The ticks' values and the axes' names.
    for (int k = 0; k <= 8; ++k) {
        plot::Label& l = page.label(c.at(k * 0.5, 0), fixed(k * 0.5, k == 0 ? 0 : 1), plot::Side::below);
        l.size_mm = 1.8;
        l.gap_mm = 2.0;
    }
    // Starts at 1 because the zero of the period axis already labels the origin.
    for (int k = 1; k <= ticks; ++k) {
        plot::Label& l = page.label(c.at(0, k * c.step), fixed(k * c.step, decimals_of(c.step)), plot::Side::left);
        l.size_mm = 1.8;
        l.gap_mm = 2.0;
    }
    page.label(c.at(axis_end_T, 0), "T (s)", plot::Side::right);
    page.label(c.at(0, axis_end_S), "S (g)", plot::Side::above);

    // The corner periods: a dashed line up to the elastic spectrum, its value above.
    const plot::Side sides[] = {plot::Side::above_left, plot::Side::above_right, plot::Side::above_right};
    const std::pair<const char*, double> corners[] = {{"TB", s.TB}, {"TC", s.TC}, {"TD", s.TD}};
    for (std::size_t i = 0; i < 3; ++i) {
        const double T = corners[i].second;
        // The same limit as in curve, so a corner at 4 s or beyond gets no line; the negated form
        // also skips a NaN.
        if (!(T < last_period)) continue;
        plot::Pen dashed = plot::pens::measure;
        dashed.dashed = true;
        page.line(c.at(T, 0), c.at(T, sisma::elastic(s, T)), dashed);
        page.label(c.at(T, sisma::elastic(s, T)), std::string(corners[i].first) + " = " + fixed(T, 3) + " s", sides[i]);
    }

    // What each curve is.
    plot::Label& se = page.label(c.at(1.5, sisma::elastic(s, 1.5)),
                                 reduced ? "Se, spettro elastico" : "Se = Sd, spettro elastico", plot::Side::above_right);
    se.colour = plot::colours::model;
    if (reduced) {
        plot::Label& sd = page.label(c.at(3.0, sisma::design(s, 3.0)), "Sd, spettro di progetto", plot::Side::above);
        sd.colour = plot::colours::result;
    }
    return page;
}

}  // namespace

plot::Sheets spectra_pages(const SeismicAction& action) {
    plot::Sheets pages;
    // One T1 for both directions, or each direction's where the modes give them
    // different periods.
    std::vector<SeismicDirection> marked = {action.directions.front()};
    // The comparison is exact: two periods that print alike but differ in a later digit are both
    // marked.
    if (action.directions.back().forces.T1 != action.directions.front().forces.T1) marked = action.directions;
    for (const sisma::Spectrum& s : action.spectra) pages.push_back(spectrum_page(action.input, s, marked));
    return pages;
}

std::vector<plot::LaidOutPage> laid_out_chain_sheets(const BuildingInput& building, const plot::Sheets& pages) {
    std::vector<plot::LaidOutPage> laid_out;
    const std::string program = std::string(command_version.name) + "  vers. " + command_version.version;
    for (std::size_t i = 0; i < pages.size(); ++i)
        laid_out.push_back(telai::drawing::lay_out(pages[i], {.program = program,
                                                              .data = cp437_of("Dati: " + building.file),
                                                              .number = static_cast<int>(i) + 1,
                                                              .count = static_cast<int>(pages.size())}));
    return laid_out;
}

void write_chain_sheets(const std::string& path, const BuildingInput& building, const plot::Sheets& pages) {
    std::string problem;
    // An unavailable module does not stop the step: the sheet is noted as undrawn and the function
    // returns normally, so a caller cannot take the file's existence for granted.
    if (!telai::drawing::module_available(problem)) {
        // Only the file name is noted. Without a slash find_last_of gives npos, and adding 1 wraps
        // to 0, which keeps the whole path.
        note_undrawn_sheet(path.substr(path.find_last_of('/') + 1), problem);
        return;
    }
    const std::vector<plot::LaidOutPage> laid_out = laid_out_chain_sheets(building, pages);
    // Only the writing is guarded; an error raised while laying out passes on unchanged.
    try {
        telai::drawing::write_drawing(laid_out, path);
    } catch (const telai::FatalError& e) {
        throw StepStopped("il file " + path + " non si pu\u00f2 scrivere (" + e.what() + ")", {}, {}, 2);
    }
}

void write_spectra_sheets(const std::string& path, const BuildingInput& building, const SeismicAction& action) {
    write_chain_sheets(path, building, spectra_pages(action));
}

}  // namespace catena
