/*
 * Puts a computed seismic action into words: the full text report, the summary lines and the
 * one-line results per direction. Nothing is analysed here; the figures come from SeismicAction
 * and from the DURAZ storey forces handed in, and only the spectrum ordinates of the tables are
 * evaluated on the way. The long report is gathered as UTF-8 with plain line ends and goes through
 * report_bytes once at its end, while the summary and the lines are returned as gathered. cp437_of
 * does its own conversion, through a map built at first use, for callers that need single strings.
 */
#include "seismic_report.h"

#include <map>

#include "core/cp437.h"
#include "data_text.h"
#include "fixed_layout.h"
#include "seismic_action.h"
#include "seismic_figures.h"

namespace catena {

namespace {

// Gives the label alone: no figure is converted here, so forces and weights must already be in the
// unit that si_units names.
const char* force_unit(const BuildingInput& b) { return b.si_units ? "kN" : "t"; }

// DURAZ's report prints its forces with two decimals in t, one in kN.
int duraz_decimals(const BuildingInput& b) { return b.si_units ? 1 : 2; }

// The enumerator is the index, so the table must keep the order of sisma::Ground and have an entry
// for each of its values.
const char* ground_name(sisma::Ground g) {
    static constexpr const char* names[] = {"A", "B", "C", "D", "E"};
    return names[static_cast<int>(g)];
}

// Without a category the factor ST was given directly, which "(dato)" marks; with one, the
// category comes first and ST follows in brackets, as in "T2 (ST = 1.200)".
std::string topography_text(const SeismicInput& a) {
    if (a.topography.empty()) return "ST = " + fixed(a.site.ST, 3) + " (dato)";
    return a.topography + " (ST = " + fixed(a.site.ST, 3) + ")";
}

// The tests go in order of precedence: periods taken from the modes win over one given in the
// file, and the formula with C1 is named only when neither is there.
std::string period_source(const SeismicAction& action) {
    const SeismicInput& a = action.input;
    if (action.periods_from_modes) return "per direzione, del modo con la massa partecipante maggiore lungo di essa";
    return a.period ? "dato nel file dell'edificio" : "T1 = C1\u00b7H^(3/4), C1 = " + shortest(a.C1);
}

bool is_ntc(const SeismicInput& a) { return a.site.code == sisma::Code::ntc2018; }

// Each UTF-8 character of code page 437 and its byte.
const std::map<std::string, char>& cp437_bytes() {
    // Built at the first call and kept for the run. The table is made by decoding the bytes from
    // 128 to 255, so it follows cp437_to_utf8 with no second list to maintain. Lower bytes are
    // left out because cp437_of copies them straight through.
    static const std::map<std::string, char> bytes = [] {
        std::map<std::string, char> m;
        for (int b = 128; b < 256; ++b) {
            const std::string one(1, static_cast<char>(b));
            m.emplace(telai::cp437_to_utf8(one), static_cast<char>(b));
        }
        return m;
    }();
    return bytes;
}

}  // namespace

std::string cp437_of(const std::string& utf8) {
    std::string out;
    // Each pass takes a whole character, so i must step by its full length; going byte by byte
    // would turn one unknown character into several question marks.
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            out += utf8[i++];
            continue;
        }
        // The lead byte tells the length: 0xC3 opens two bytes, 0xE2 three, 0xF0 four. A stray
        // continuation byte (0x80 to 0xBF) counts as one, finds no entry and becomes "?", so the
        // loop still moves on with malformed text.
        std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        // A sequence cut off at the end of the string is shortened to what is left, which keeps i
        // from passing the size.
        length = std::min(length, utf8.size() - i);
        const auto found = cp437_bytes().find(utf8.substr(i, length));
        out += found == cp437_bytes().end() ? '?' : found->second;
        i += length;
    }
    return out;
}

// Builds the report section by section into one string. It needs at least one direction in the
// action, and for each direction a DURAZ run with no fewer storeys than the chain's forces, since
// both are read by the same index j.
std::string seismic_action_text(const BuildingInput& b, const SeismicAction& action,
                                const std::vector<StoreyForce>& duraz_x, const std::vector<StoreyForce>& duraz_y) {
    const SeismicInput& a = action.input;
    const bool ntc = is_ntc(a);
    const std::string unit = force_unit(b);
    std::string t;
    t += "AZIONE SISMICA E ANALISI STATICA LINEARE\n";
    t += "Edificio: " + b.title + "\n";
    t += "File dell'edificio: " + b.file + "\n";
    t += "Norma: " + code_name(a.site.code) +
         (ntc ? " (spettri par. 3.2.3, analisi statica lineare par. 7.3.3.2)\n"
              : " (EN 1998-1: spettri par. 3.2.2, forze laterali par. 4.3.3.2)\n");
    t += std::string("Unit\u00e0: ") + (b.si_units ? "SI (kN, m)" : "tecniche (t, m)") + "\n";
    t += "\n";

    t += "DATI DELL'AZIONE\n";
    t += datum("categoria di sottosuolo", ground_name(a.site.ground));
    if (ntc) t += datum("categoria topografica", topography_text(a));
    else t += datum("tipo di spettro", std::to_string(a.site.ec8_type));
    t += datum("smorzamento viscoso (%)", fixed(a.site.damping, 2));
    t += datum("regolare in altezza", a.regular_in_height ? "s\u00ec" : "no");
    // With q0 given, three rows show how q came about. The q printed is the stored one, not a
    // product made here, so the 1.00 or 0.80 of KR must match the factor used when a.q was set.
    if (a.q0) {
        t += datum("fattore di comportamento di base q0", fixed(*a.q0, 3));
        t += datum("KR", a.regular_in_height ? "1.00" : "0.80");
        t += datum("fattore di comportamento q = q0\u00b7KR", fixed(a.q, 3));
    } else {
        t += datum("fattore di comportamento q (dato)", fixed(a.q, 3));
    }
    t += datum("periodo fondamentale T1", period_source(action));
    t += "\n";

    t += "VALORI DEL SITO PER STATO LIMITE\n";
    // The columns declared here and the widths in the rows below must agree: the state takes 9
    // characters plus 4 blanks for the 13 of its heading, and F0 and TC* appear in both or in
    // neither.
    std::vector<TextColumn> site = {{"stato limite", "", 13}, {"ag", "g", 10}};
    if (ntc) site.insert(site.end(), {{"F0", "", 10}, {"TC*", "s", 10}});
    t += headings(site);
    for (const sisma::Spectrum& s : action.spectra) {
        t += right(state_name(s.state), 9) + right("", 4) + column(s.hazard.ag, 4, 10);
        if (ntc) t += column(s.hazard.F0, 3, 10) + column(s.hazard.Tc_star, 3, 10);
        t += "\n";
    }
    t += "\n";

    t += "PARAMETRI DEGLI SPETTRI\n";
    std::vector<TextColumn> parameters = {{"stato", "", 6}};
    if (ntc) parameters.insert(parameters.end(), {{"SS", "", 8}, {"CC", "", 8}, {"ST", "", 8}});
    parameters.insert(parameters.end(),
                      {{"S", "", 8}, {"eta", "", 8}, {"TB", "s", 8}, {"TC", "s", 8}, {"TD", "s", 8}, {"q", "", 8}});
    t += headings(parameters);
    for (const sisma::Spectrum& s : action.spectra) {
        t += right(state_name(s.state), 6);
        if (ntc) t += column(s.SS, 3, 8) + column(s.CC, 3, 8) + column(s.ST, 3, 8);
        t += column(s.S, 3, 8) + column(s.eta, 3, 8) + column(s.TB, 3, 8) + column(s.TC, 3, 8) +
             column(s.TD, 3, 8) + column(s.q, 3, 8) + "\n";
    }
    // One service state is enough for the note, hence the break: with SLO and SLD both present it
    // is still printed once.
    for (const sisma::Spectrum& s : action.spectra)
        if (!sisma::ultimate(s.state)) {
            t += "Agli stati limite di esercizio (SLO, SLD) lo spettro di progetto \u00e8 quello elastico.\n";
            break;
        }
    t += "\n";

    for (const sisma::Spectrum& s : action.spectra) {
        t += std::string("SPETTRI DI RISPOSTA ") + state_name(s.state) + ": elastico Se, di progetto Sd" +
             (sisma::ultimate(s.state) ? " (q = " + fixed(s.q, 3) + ")" : " (= Se)") + "\n";
        t += headings({{"T", "s", 8}, {"Se", "g", 10}, {"Sd", "g", 10}});
        for (double T : sisma::table_periods(s)) {
            std::string corner;
            // Marks the row that falls on a corner period. The periods are doubles, so they are
            // matched within 1e-9 s; where two corners coincide the row carries both names, as
            // "TB, TC".
            for (const auto& [name, value] : {std::pair{"TB", s.TB}, {"TC", s.TC}, {"TD", s.TD}})
                if (std::abs(T - value) <= 1e-9) corner += std::string(corner.empty() ? "   " : ", ") + name;
            t += column(T, 3, 8) + column(sisma::elastic(s, T), 4, 10) + column(sisma::design(s, T), 4, 10) +
                 corner + "\n";
        }
        t += "\n";
    }

    const SeismicDirection& first = action.directions.front();
    t += "ANALISI STATICA LINEARE (SLV)\n";
    t += datum("altezza dell'edificio sopra la base H (m)", fixed(action.H, 2));
    // W is printed once and read from the first direction, so the line speaks for both only while
    // they share their storey weights.
    t += datum("peso sismico W = somma dei pesi dei piani (" + unit + ")", fixed(first.forces.W, 2));
    t += "\n";
    for (const SeismicDirection& d : action.directions) {
        const sisma::LateralForces& f = d.forces;
        const std::vector<StoreyForce>& duraz = d.axis == "x" ? duraz_x : duraz_y;
        t += "DIREZIONE " + d.axis + "\n";
        t += datum("periodo fondamentale T1 (s)", fixed(f.T1, 3));
        t += datum("ordinata dello spettro di progetto Sd(T1) (g)", fixed(f.Sd, 4));
        t += datum("fattore lambda", fixed(f.lambda, 2));
        t += datum("forza totale Fh = Sd(T1)\u00b7W\u00b7lambda (" + unit + ")", fixed(f.Fh, 3));
        t += "  " + static_verdict(d) + "\n";
        t += headings({{"piano", "", 7}, {"quota", "m", 10}, {"peso", unit, 12}, {"forza", unit, 14},
                       {"forza DURAZ", unit, 14}});
        // Storey 1 is the lowest, as both runs go from the ground up. The chain's force has three
        // decimals and DURAZ's only those its own report prints, so small differences between the
        // two columns can be rounding.
        for (std::size_t j = 0; j < f.forces.size(); ++j)
            t += right(std::to_string(j + 1), 7) + column(f.levels[j], 2, 10) + column(duraz[j].weight, 2, 12) +
                 column(f.forces[j], 3, 14) + column(duraz[j].force, duraz_decimals(b), 14) + "\n";
        t += "\n";
    }
    // Only the first coefficient is read from the action; the four that follow are literal 1s in
    // the sentence. The per-direction wording needs two entries, x first and y second.
    if (action.per_direction())
        t += "Le forze date ai telai, a QUARNE e a DULIK sono quelle di DURAZ, una serie per direzione:\n"
             "in x con i coefficienti " + number_text(action.directions[0].duraz_factors[0]) +
             ", 1, 1, 1, 1, in y con " + number_text(action.directions[1].duraz_factors[0]) +
             ", 1, 1, 1, 1 (il prodotto Sd(T1)\u00b7lambda\ndella direzione); ogni telaio sotto quelle "
             "della sua direzione.\n";
    else
        t += "Le forze date ai telai, a QUARNE e a DULIK sono quelle di DURAZ, con i coefficienti\n" +
             number_text(action.duraz_factors[0]) + ", 1, 1, 1, 1 (il prodotto Sd(T1)\u00b7lambda).\n";

    // Conversion comes once, after everything is gathered; a string added after this call would
    // miss it.
    return report_bytes(t);
}

std::string seismic_summary(const BuildingInput& b, const SeismicAction& action) {
    const SeismicInput& a = action.input;
    std::string t = "Azione sismica: " + code_name(a.site.code) + ", sottosuolo " + ground_name(a.site.ground);
    if (is_ntc(a)) t += ", topografia " + topography_text(a);
    else t += ", spettro di tipo " + std::to_string(a.site.ec8_type);
    t += ", q = " + fixed(a.q, 3) + "; spettri e forze in azione_sismica.txt e spettri.pdf\n";
    t += seismic_lines(b, action, "");
    return t;
}

// Shared by seismic_summary, which passes an empty prefix, and by callers that number their lines.
// The text holds a Greek lambda, a character code page 437 lacks: sent through cp437_of it would
// come out as "?".
std::string seismic_lines(const BuildingInput& b, const SeismicAction& action, const std::string& prefix) {
    std::string t;
    for (const SeismicDirection& d : action.directions) {
        const sisma::LateralForces& f = d.forces;
        t += prefix + "Analisi statica lineare allo SLV, direzione " + d.axis + ": T1 = " + fixed(f.T1, 3) + " s, Sd(T1) = " +
             fixed(f.Sd, 4) + " g, \u03bb = " + fixed(f.lambda, 2) + ", W = " + fixed(f.W, 2) + " " + force_unit(b) +
             ", Fh = " + fixed(f.Fh, 2) + " " + force_unit(b) + "; " + static_verdict(d) + "\n";
    }
    return t;
}

}  // namespace catena
