/*
 * Writes the building's response and the storeys' checks as Italian text in fixed columns.
 * modal_response_text and static_checks_text are the two full accounts and share the tables of
 * frames, drifts and second-order effects; checks_summary gives the verdicts in a few lines. The
 * checks are read as already computed, and this code only chooses words and layout, adding up a
 * few totals. Tables run from the top storey down, with storeys numbered from 1 at the ground.
 * static_checks_text passes its result through report_bytes, while the other two return the text
 * as composed.
 */
#include "response_report.h"

#include <cmath>

#include "fixed_layout.h"
#include "frame_names.h"
#include "seismic_action.h"
#include "seismic_figures.h"

namespace catena {

namespace {

using sisma::Axis;
using sisma::Freedom;

const char* force_unit(const BuildingInput& b) { return b.si_units ? "kN" : "t"; }
std::string moment_unit(const BuildingInput& b) { return b.si_units ? "kN m" : "t m"; }
const char* axis_name(Axis a) { return a == Axis::x ? "x" : "y"; }

// Displacements in mm, rotations in mrad in the tables.
std::string mm(double metres, int width) { return column(1000 * metres, 3, width); }
// Four decimals against the three of the displacements: 0.00125 rad is printed as 1.2500.
std::string mrad(double radians, int width) { return column(1000 * radians, 4, width); }

// From the index counted from 0 to the storey's number, in the 6 columns the "piano" headings
// reserve.
std::string storey_cell(long s) { return right(std::to_string(s + 1), 6); }

// The floors' displacements, drifts, shears and torques of a response, top first.
std::string storey_table(const BuildingInput& b, const sisma::ResponseLayout& l, const Eigen::VectorXd& r) {
    // Serves both one direction's response and the design one, as long as the vector follows the
    // layout `l`.
    const std::string f = force_unit(b);
    // Each width here is written again in the row below, and the two must change together.
    std::string t = headings({{"piano", "", 6},  {"dx", "mm", 10},       {"dy", "mm", 10},
                              {"rot", "mrad", 10}, {"drift x", "mm", 10}, {"drift y", "mm", 10},
                              {"taglio x", f, 11}, {"taglio y", f, 11},   {"momento", moment_unit(b), 12}});
    // The index is signed, so that s >= 0 can end the loop after the ground storey.
    for (long s = l.storeys - 1; s >= 0; --s)
        t += storey_cell(s) + mm(r(l.displacement(s, Freedom::dx)), 10) + mm(r(l.displacement(s, Freedom::dy)), 10) +
             mrad(r(l.displacement(s, Freedom::rotation)), 10) + mm(r(l.drift(s, Axis::x)), 10) +
             mm(r(l.drift(s, Axis::y)), 10) + column(r(l.shear(s, Axis::x)), 2, 11) +
             column(r(l.shear(s, Axis::y)), 2, 11) + column(r(l.torque(s)), 2, 12) + "\n";
    return t;
}

std::string torsion_table(const BuildingInput& b, const AnalysisResponse& a, const sisma::DirectionResponse& d) {
    const std::string f = force_unit(b);
    // The extents are kept by the direction of the forces: those for x are measured across x,
    // since it is that side of the plan that gives the eccentricity.
    const std::vector<double>& extent = a.data.extents[static_cast<std::size_t>(d.axis)];
    std::string t = headings({{"piano", "", 6},
                              {"estensione", "m", 12},
                              {"e", "m", 9},
                              {"Fi", f, 11},
                              {"Mi = e Fi", moment_unit(b), 12},
                              {"rot", "mrad", 10}});
    for (long s = a.layout.storeys - 1; s >= 0; --s) {
        const auto j = static_cast<std::size_t>(s);
        // Only e is worked out here: 0.05 of a 12 m extent is 0.600 m. Fi, the torque and the
        // rotation are printed as the analysis left them, the rotation being that of the torsion
        // alone.
        t += storey_cell(s) + column(extent[j], 2, 12) + column(a.data.eccentricity * extent[j], 3, 9) +
             column(d.torsion_forces[j], 2, 11) + column(d.torques[j], 2, 12) +
             mrad(d.torsion(a.layout.displacement(s, Freedom::rotation)), 10) + "\n";
    }
    return t;
}

// Each frame: its shares along x and along y, its design shear, displacement and drift.
std::string frame_tables(const BuildingInput& b, const std::vector<Frame>& frames, const AnalysisResponse& a,
                         bool with_directions) {
    // The layout counts the frames as `frames` does, so the index that finds a frame's shear also
    // finds its name.
    const sisma::ResponseLayout& l = a.layout;
    const std::string f = force_unit(b);
    std::string t;
    for (long i = 0; i < l.frames; ++i) {
        t += "\n" + frame_label(frames, static_cast<std::size_t>(i)) + "\n";
        std::vector<TextColumn> columns = {{"piano", "", 6}};
        // The shears of the single directions go between the storey and the design columns. The
        // row below tests the same flag, or headings and figures would part.
        if (with_directions) columns.insert(columns.end(), {{"taglio x", f, 11}, {"taglio y", f, 11}});
        columns.insert(columns.end(), {{"taglio prog.", f, 13}, {"spost. prog.", "mm", 13}, {"drift prog.", "mm", 12}});
        t += headings(columns);
        for (long s = l.storeys - 1; s >= 0; --s) {
            t += storey_cell(s);
            if (with_directions)
                t += column(a.uls.directions[0].response(l.frame_shear(i, s)), 2, 11) +
                     column(a.uls.directions[1].response(l.frame_shear(i, s)), 2, 11);
            // The design values come from the combined response in the checks and not from the
            // single directions, so they need not be the sum of the two shears beside them.
            t += column(a.checks.design(l.frame_shear(i, s)), 2, 13) +
                 mm(a.checks.design(l.frame_displacement(i, s)), 13) + mm(a.checks.design(l.frame_drift(i, s)), 12) +
                 "\n";
        }
    }
    return t;
}

std::string drift_verdict(const sisma::DriftCheck& c) {
    if (c.verified) return verdict_text(true);
    return std::string(verdict_text(false)) + " (" + fixed(c.value / c.limit, 2) + " volte il limite)";
}

// The damage-limitation check of every frame and storey.
std::string drift_checks_text(const BuildingInput& b, const std::vector<Frame>& frames, const AnalysisResponse& a) {
    const bool ntc = a.settings.code == sisma::Code::ntc2018;
    std::string t = "VERIFICA DI LIMITAZIONE DEL DANNO: SPOSTAMENTI DI INTERPIANO\n";
    // Returns before the tables, since the drifts are read only after a check that was made.
    if (!a.checks.drift_checked) {
        t += "  Non eseguita: il file dell'edificio non d\u00e0 lo stato limite SLD ([sisma.SLD]).\n";
        return t;
    }
    // The codes differ in the drift they compare, so the text and the column's heading change with
    // the code. The added nu belongs to the second text alone, because + binds tighter than the ?:
    // choice.
    t += ntc ? "  NTC 2018 par. 7.3.6.1: il drift di ogni telaio allo SLD (spettro elastico, torsione\n"
               "  accidentale, direzioni combinate) contro il limite per l'altezza del piano.\n"
             : "  EN 1998-1 par. 4.4.3.2: nu per il drift di progetto di ogni telaio (spostamenti\n"
               "  amplificati dello SLV) contro il limite per l'altezza del piano; nu = " + fixed(a.settings.nu, 2) + ".\n";
    // The limit of the settings, printed once; the rows show the limit held by each check.
    t += datum("limite del drift per l'altezza del piano", shortest(a.settings.drift_limit));
    const std::string drift = ntc ? "drift SLD" : "nu drift";
    for (long i = 0; i < a.layout.frames; ++i) {
        t += "\n" + frame_label(frames, static_cast<std::size_t>(i)) + "\n";
        t += headings({{"piano", "", 6}, {"altezza", "m", 9}, {drift, "mm", 11}, {"drift/h", "", 10},
                       {"limite", "", 9}, {"  esito", "", 0}});
        for (long s = a.layout.storeys - 1; s >= 0; --s) {
            const sisma::DriftCheck& c = a.checks.drift[static_cast<std::size_t>(i)][static_cast<std::size_t>(s)];
            // The drift is printed in mm, but the verdict rests on the ratio to the height: 15 mm
            // over 3.00 m is 0.00500. Five decimals keep apart values close to the limit.
            t += storey_cell(s) + column(a.data.heights[static_cast<std::size_t>(s)], 2, 9) + mm(c.drift, 11) +
                 column(c.value, 5, 10) + column(c.limit, 4, 9) + "  " + drift_verdict(c) + "\n";
        }
    }
    (void)b;
    return t;
}

// θ per direction and storey, and the factor of each direction.
std::string second_order_checks_text(const BuildingInput& b, const AnalysisResponse& a) {
    // Shows the terms of theta beside the result, so the reader can follow the check by hand;
    // theta and its verdict come from the check itself.
    const std::string f = force_unit(b);
    std::string t = "VERIFICA DEGLI EFFETTI DEL SECONDO ORDINE\n";
    t += "  theta = P dr / (V h) allo SLV: P il peso del piano e di quelli sopra, dr il drift\n";
    t += "  nel baricentro (spostamenti amplificati, torsione accidentale, la sola direzione),\n";
    t += "  V il taglio del piano; fino a 0.1 trascurabili, da 0.1 a 0.2 gli effetti sismici\n";
    t += "  della direzione per 1/(1 - theta) del piano pi\u00f9 sfavorevole, da 0.2 a 0.3 serve\n";
    t += "  un'analisi del secondo ordine, oltre 0.3 non ammesso.\n";
    for (Axis ax : {Axis::x, Axis::y}) {
        const auto d = static_cast<std::size_t>(ax);
        const sisma::DirectionResponse& dir = a.uls.directions[d];
        t += "\nDIREZIONE " + std::string(axis_name(ax)) + "\n";
        t += headings({{"piano", "", 6}, {"P", f, 11}, {"V", f, 11}, {"dr", "mm", 10}, {"h", "m", 7},
                       {"theta", "", 9}, {"  esito", "", 0}});
        for (long s = a.layout.storeys - 1; s >= 0; --s) {
            // P is the weight carried by the storey, its own and those above: weights of 100, 100
            // and 80 from the ground up give 280, 180 and 80.
            double P = 0;
            for (long j = s; j < a.layout.storeys; ++j) P += a.data.weights[static_cast<std::size_t>(j)];
            const sisma::SecondOrderCheck& c = a.checks.second_order[d][static_cast<std::size_t>(s)];
            // V includes the accidental torsion and dr is the amplified drift, both of this
            // direction alone, before the two directions are combined. An infinite theta is put in
            // words in the same 9 columns.
            t += storey_cell(s) + column(P, 2, 11) + column(dir.with_torsion(a.layout.shear(s, ax)), 2, 11) +
                 mm(dir.amplified(a.layout.drift(s, ax)), 10) + column(a.data.heights[static_cast<std::size_t>(s)], 2, 7) +
                 (std::isfinite(c.theta) ? column(c.theta, 4, 9) : right("infinito", 9)) + "  " + second_order_text(c) +
                 "\n";
        }
        // One factor for the whole direction, not one per storey, hence a line under the table.
        t += datum("fattore applicato agli effetti sismici in " + std::string(axis_name(ax)),
                   fixed(a.checks.factor[d], 3));
    }
    return t;
}

// The same stored number under the name each code gives it: mu_d for NTC 2018, q otherwise.
std::string amplification_lines(const AnalysisResponse& a) {
    std::string t;
    const bool ntc = a.settings.code == sisma::Code::ntc2018;
    for (const sisma::DirectionResponse& d : a.uls.directions)
        t += datum(std::string("direzione ") + axis_name(d.axis) + ": T1, amplificazione SLV",
                   "T1 = " + fixed(d.T1, 4) + " s, " + (ntc ? "mu_d" : "q") + " = " + fixed(d.amplification, 3));
    return t;
}

}  // namespace

// The one wording of the outcome, used in the texts and in the JSON document alike; a program that
// reads the document sees a change made here.
const char* verdict_text(bool verified) { return verified ? "VERIFICATO" : "NON VERIFICATO"; }

// The two verdicts that fail begin with the same words as verdict_text(false), so a search for
// "NON VERIFICATO" finds them as well.
std::string second_order_text(const sisma::SecondOrderCheck& c) {
    switch (c.verdict) {
    case sisma::SecondOrderVerdict::negligible: return "trascurabile";
    case sisma::SecondOrderVerdict::amplified: return "fattore 1/(1 - theta) = " + fixed(c.factor, 3);
    case sisma::SecondOrderVerdict::needs_analysis: return "NON VERIFICATO: serve un'analisi del secondo ordine";
    case sisma::SecondOrderVerdict::not_allowed: return "NON VERIFICATO: theta > 0.3, non ammesso";
    }
    // Reached only by a verdict outside the four cases above.
    return "";
}

std::string modal_response_text(const BuildingInput& b, const std::vector<Frame>& frames, const AnalysisResponse& a) {
    const sisma::ResponseLayout& l = a.layout;
    std::string t;
    // The method and its conventions come before the figures, because the tables carry only short
    // headings.
    t += "RISPOSTA ALLO SPETTRO DI PROGETTO SLV (q = " + fixed(a.slv.q, 3) + ")\n";
    t += "  Ogni modo preso lungo x e lungo y: spostamenti Gamma phi Sd(T) g / omega^2, forze\n";
    t += "  dei piani K per gli spostamenti; i modi combinati con la CQC, xi = " + fixed(a.damping, 2) + "%.\n";
    t += "  Spostamenti nei baricentri; il drift di un piano \u00e8 lo spostamento del baricentro\n";
    t += "  del solaio sopra meno quello del solaio sotto nello stesso punto; il momento\n";
    t += "  torcente di un piano \u00e8 preso nel baricentro del solaio sopra.\n";
    t += "\n";
    t += "ORDINATE DELLO SPETTRO DI PROGETTO SLV AI PERIODI DEI MODI PRESI\n";
    t += headings({{"modo", "", 5}, {"periodo", "s", 9}, {"Sd", "g", 9}});
    // Sd is taken from the first direction and needs an entry for each period in a.periods.
    for (std::size_t j = 0; j < a.periods.size(); ++j)
        t += right(std::to_string(j + 1), 5) + column(a.periods[j], 4, 9) + column(a.uls.directions[0].Sd[j], 4, 9) +
             "\n";
    // Each direction is shown in two steps, the combined modes and then the torsion, as the two
    // are kept apart until the design response.
    for (const sisma::DirectionResponse& d : a.uls.directions) {
        const std::string axis = axis_name(d.axis);
        t += "\nDIREZIONE " + axis + ": RISPOSTA CQC (senza torsione accidentale, spostamenti non amplificati)\n";
        t += storey_table(b, l, d.response);
        t += "\nDIREZIONE " + axis + ": TORSIONE ACCIDENTALE, Mi = e Fi nel baricentro di ogni piano\n";
        t += "  e = " + fixed(a.data.eccentricity, 3) + " per l'estensione della pianta perpendicolare a " + axis +
             "; Fi le forze dell'analisi statica\n  lineare con T1 = " + fixed(d.T1, 4) +
             " s; il loro effetto statico \u00e8 sommato in valore assoluto.\n";
        t += torsion_table(b, a, d);
    }
    t += "\nRISPOSTA DI PROGETTO: 1.00 Ex + 0.30 Ey e 0.30 Ex + 1.00 Ey, la maggiore\n";
    t += "  Ogni direzione con la torsione accidentale, gli spostamenti amplificati e il\n";
    t += "  fattore del secondo ordine della direzione.\n";
    t += amplification_lines(a);
    // The same table as for the single directions, here filled with the combined design response,
    // amplified displacements included.
    t += storey_table(b, l, a.checks.design);
    t += "\nTAGLI, SPOSTAMENTI E DRIFT DEI TELAI (taglio x, taglio y: CQC della sola direzione)\n";
    // The shears of the single directions are shown here; the static text leaves them out.
    t += frame_tables(b, frames, a, true);
    t += "\n" + drift_checks_text(b, frames, a);
    t += "\n" + second_order_checks_text(b, a);
    return t;
}

// Opens with an empty line because seismic_section joins it directly to the text of the seismic
// action.
std::string static_checks_text(const BuildingInput& b, const std::vector<Frame>& frames, const SeismicAction& action) {
    std::string t = "\nVERIFICHE DEI PIANI DELL'ANALISI STATICA LINEARE\n";
    // Without a response there is nothing to tabulate: the reason is printed, and this short text
    // passes through report_bytes like the full one.
    if (!action.response) {
        t += "  Non eseguite: il modello dell'edificio dai telai non si forma (" + action.response_skipped + ").\n";
        return report_bytes(t);
    }
    const AnalysisResponse& a = *action.response;
    t += "  Le forze di piano di ogni direzione nei baricentri dei piani, sull'edificio dei\n";
    t += "  telai condensati ai piani e dei solai rigidi; la torsione accidentale Mi = e Fi\n";
    t += "  (e = " + fixed(a.data.eccentricity, 3) + " per l'estensione della pianta perpendicolare alla\n";
    t += "  direzione) sommata in valore assoluto; le direzioni combinate: 1.00 Ex + 0.30 Ey\n";
    t += "  e 0.30 Ex + 1.00 Ey, la maggiore; gli spostamenti amplificati.\n";
    t += amplification_lines(a);
    t += "\nSPOSTAMENTI E DRIFT DI PROGETTO DEI TELAI\n";
    t += frame_tables(b, frames, a, false);
    t += "\n" + drift_checks_text(b, frames, a);
    t += "\n" + second_order_checks_text(b, a);
    return report_bytes(t);
}

std::string checks_summary(const BuildingInput& b, const std::vector<Frame>& frames, const AnalysisResponse& a,
                           const std::string& analysis) {
    std::string t = "VERIFICHE DEI PIANI (" + analysis + ")\n";
    // The modal base shear beside the static one at the direction's T1 of the modes.
    if (a.modal)
        for (const sisma::DirectionResponse& d : a.uls.directions) {
            // The forces used for the accidental torsion are those of the static analysis, so
            // their sum is the static base shear: 50, 100 and 150 give 300.
            double statics = 0;
            for (double F : d.torsion_forces) statics += F;
            // Storey 0 carries the whole base shear; here it includes the torsion, unlike the CQC
            // tables of the full text.
            t += std::string("Taglio alla base in ") + axis_name(d.axis) + ": analisi modale (CQC con la torsione "
                 "accidentale) " + fixed(d.with_torsion(a.layout.shear(0, d.axis)), 2) + " " + force_unit(b) +
                 ", statica lineare con T1 = " + fixed(d.T1, 3) + " s dei modi " + fixed(statics, 2) + " " +
                 force_unit(b) + "\n";
        }
    for (Axis ax : {Axis::x, Axis::y}) {
        const auto d = static_cast<std::size_t>(ax);
        const std::vector<sisma::SecondOrderCheck>& list = a.checks.second_order[d];
        // The list needs at least one storey. Only a larger theta replaces the worst, so of two
        // equal ones the lower storey is named, and an infinite theta beats a finite one.
        std::size_t worst = 0;
        for (std::size_t s = 1; s < list.size(); ++s)
            if (list[s].theta > list[worst].theta) worst = s;
        // A single storey that fails makes the whole direction fail.
        bool verified = true;
        for (const sisma::SecondOrderCheck& c : list) verified = verified && c.verified();
        t += std::string("Secondo ordine in ") + axis_name(ax) + ": " + verdict_text(verified) + ", theta massimo " +
             (std::isfinite(list[worst].theta) ? fixed(list[worst].theta, 4) : std::string("infinito")) +
             " al piano " + std::to_string(worst + 1) + " (" + second_order_text(list[worst]) + "); fattore " +
             fixed(a.checks.factor[d], 3) + "\n";
        // The index is tested before it is lowered, so an unsigned one can run down to 0: three
        // storeys are visited as 2, 1, 0. Storeys with amplified effects are listed too, since
        // they raise the design forces; negligible ones are not.
        for (std::size_t s = list.size(); s-- > 0;)
            if (list[s].verdict == sisma::SecondOrderVerdict::amplified || !list[s].verified())
                t += "  piano " + std::to_string(s + 1) + ": theta = " +
                     (std::isfinite(list[s].theta) ? fixed(list[s].theta, 4) : std::string("infinito")) + ", " +
                     second_order_text(list[s]) + "\n";
    }
    // The drifts are not read when the check was not made, and the summary ends here.
    if (!a.checks.drift_checked) {
        t += "Limitazione del danno: non eseguita (manca lo stato limite SLD)\n";
        return t;
    }
    // Counts pairs of frame and storey, not storeys: two frames over the limit on storey 2 count
    // as 2.
    long failed = 0;
    double worst = 0;
    std::string where;
    for (std::size_t i = 0; i < a.checks.drift.size(); ++i)
        for (std::size_t s = 0; s < a.checks.drift[i].size(); ++s) {
            const sisma::DriftCheck& c = a.checks.drift[i][s];
            if (!c.verified) ++failed;
            // The first pair is taken whatever its ratio, so that `where` has a name even if the
            // ratios are all zero. The ratio to the limit is compared and not the drift, as each
            // check has its own limit.
            if (where.empty() || c.value / c.limit > worst) {
                worst = c.value / c.limit;
                where = frame_label(frames, i) + ", piano " + std::to_string(s + 1);
            }
        }
    // The worst ratio and its place are given even when the check is passed, so the reader sees
    // the margin left.
    t += std::string("Limitazione del danno: ") + verdict_text(failed == 0) +
         (failed ? " (" + std::to_string(failed) + " piani di telai oltre il limite)" : std::string("")) +
         "; drift/h massimo " + fixed(worst, 3) + " volte il limite " + shortest(a.settings.drift_limit) + " (" +
         where + ")\n";
    // A second pass, because the total and the worst case must be written before the single
    // failures; frames go in the file's order, each from the top storey down.
    for (std::size_t i = 0; i < a.checks.drift.size(); ++i)
        for (std::size_t s = a.checks.drift[i].size(); s-- > 0;) {
            const sisma::DriftCheck& c = a.checks.drift[i][s];
            if (!c.verified)
                t += "  " + frame_label(frames, i) + ", piano " + std::to_string(s + 1) + ": drift/h = " +
                     fixed(c.value, 5) + " > " + shortest(c.limit) + ", " + drift_verdict(c) + "\n";
        }
    return t;
}

}  // namespace catena
