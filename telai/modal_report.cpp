/*
 * Turns a finished modal analysis into the long Italian report, the short summary and the JSON
 * section. The three read the same ModalAnalysis: its model for storeys and frames, its results
 * for masses and modes, its selection for the modes taken. Storeys, masses, shape rows and frames
 * are matched by index alone, so those sequences must keep the same order. Index 0 is storey 1;
 * the text tables count down to it, while the JSON counts up from it. The parts about the response
 * appear only when written_response() returns a non-null pointer.
 */
#include "modal_report.h"

#include <algorithm>

#include "data_text.h"
#include "document_doubles.h"
#include "fixed_layout.h"
#include "response_json.h"
#include "response_report.h"
#include "seismic_action.h"
#include "seismic_figures.h"

namespace catena {

namespace {

// The flag picks only the label. No value is converted on its account here, so the numbers passed
// in must already be in the matching units.
const char* force_unit(bool si_units) { return si_units ? "kN" : "t"; }
const char* stiffness_unit(bool si_units) { return si_units ? "kN/m" : "t/m"; }

// Takes a ratio and leaves the sign to the caller: 0.0512 with two decimals gives "5.12", without
// "%".
std::string percent(double ratio, int decimals) { return fixed(100 * ratio, decimals); }

// "l'85%", "il 90%": the code's cumulative ratio with its article.
std::string required_mass(const ModalAnalysis& m) {
    // The Italian article depends on how the number is read aloud: "ottanta" and "undici" begin
    // with a vowel and take the elided form. Testing the first digit covers 8 and the whole range
    // from 80 to 89.
    const std::string p = percent(m.required, 0);
    return (p[0] == '8' || p == "11" ? "l'" : "il ") + p + "%";
}

std::string code_clause(sisma::Code code) {
    // Every code other than ntc2018 gets the Eurocode clause. A further code would need its own
    // branch here and in the "Norma" line of modal_analysis_text.
    return code == sisma::Code::ntc2018 ? "NTC 2018 par. 7.3.3.1" : "EN 1998-1 par. 4.3.3.3.1";
}

// The frame as the summary names it: "parallelo a x, y = 0 m, MISTRO, a.dat".
std::string frame_line(const FrameInput& f) {
    // The position is the coordinate across the frame: a frame parallel to x is placed by its y,
    // one parallel to y by its x.
    const bool along_x = f.direction == Direction::x;
    return "telaio " + f.name + ": parallelo a " + (along_x ? "x, y = " : "y, x = ") + number_text(f.position) +
           " m, " + (f.program == FrameProgram::mistro ? "MISTRO" : "KORVEL") + ", " + f.data_as_written + "\n";
}

// A condensed matrix, rows and columns from the top storey, six columns a block.
std::string matrix_text(const Eigen::MatrixXd& k) {
    const long n = k.rows();
    constexpr long per_block = 6;
    std::string t;
    // With 8 storeys the first block runs from index 7 to index 2 (storeys 8 to 3) and the second
    // from index 1 to 0, where the max stops the range from going negative. An empty matrix gives
    // an empty text.
    for (long first = n - 1; first >= 0; first -= per_block) {
        const long last = std::max(0L, first - per_block + 1);
        if (first != n - 1) t += "\n";
        t += right("piano", 9);
        for (long c = first; c >= last; --c) t += right(std::to_string(c + 1), 12);
        t += "\n";
        // Each block repeats all the rows with their storey numbers, so that it can be read
        // without the block above it.
        for (long r = n - 1; r >= 0; --r) {
            t += right(std::to_string(r + 1), 9);
            for (long c = first; c >= last; --c) t += column(k(r, c), 1, 12);
            t += "\n";
        }
    }
    return t;
}

}  // namespace

// Builds one sentence without a final stop or line break, because modal_summary continues the same
// line after it. Singular and plural are chosen separately for the modes taken and for those that
// reach the required mass, since the two counts can differ.
std::string modes_taken(const ModalAnalysis& m) {
    const sisma::ModeSelection& s = m.selection;
    std::string t = s.modes_used == 1 ? "preso il primo modo: " : "presi i primi " + std::to_string(s.modes_used) + " modi: ";
    t += required_mass(m) + " della massa in x e in y con " +
         (s.for_cumulative == 1 ? std::string("il primo") : "i primi " + std::to_string(s.for_cumulative));
    // The extra clause is needed only when a significant mode lies beyond the modes that already
    // reach the required mass. With 3 modes for the mass and the last significant one being the
    // 4th it is added; with the 2nd it would explain nothing.
    if (s.last_significant > s.for_cumulative)
        t += "; il modo " + std::to_string(s.last_significant) + " ha pi\u00f9 del 5% della massa in x o in y";
    return t;
}

// Appends the sections in reading order to one string and converts the whole at the end. The
// building must carry its seismic data, since b.seismic is dereferenced at once, and the frames
// must be in the order of m.model.frames.
std::string modal_analysis_text(const BuildingInput& b, const std::vector<Frame>& frames, const ModalAnalysis& m) {
    const sisma::Code code = b.seismic->site.code;
    const sisma::ModalResults& r = m.results;
    // The storey count comes from the masses and is then used to index the model's storeys and
    // every mode's shape, so neither may be shorter. It is signed so that the loops counting down
    // can end below zero.
    const long n = static_cast<long>(r.masses.size());
    const std::string weight = force_unit(b.si_units);
    std::string t;
    t += "ANALISI MODALE\n";
    t += "Edificio: " + b.title + "\n";
    t += "File dell'edificio: " + b.file + "\n";
    t += "Norma: " + code_name(code) +
         (code == sisma::Code::ntc2018 ? " (analisi dinamica lineare par. 7.3.3.1)\n"
                                       : " (EN 1998-1: analisi modale par. 4.3.3.3)\n");
    t += std::string("Unit\u00e0: ") + (b.si_units ? "SI (kN, m)" : "tecniche (t, m)") + "\n";
    t += "Analisi modale: " + m.reason + "\n";
    t += "\n";

    t += "MODELLO\n";
    t += "  Tre gradi di libert\u00e0 per piano nel baricentro della sua pianta: gli\n";
    t += "  spostamenti dx, dy e la rotazione del solaio rigido (antioraria positiva).\n";
    t += b.si_units ? "  Massa del piano m = W/9.81 (t, con W in kN);\n"
                    : "  Massa del piano m = W (t: 1 t di peso \u00e8 il peso di 1 t di massa);\n";
    t += "  inerzia rotazionale m per il quadrato del raggio d'inerzia polare della\n";
    t += "  pianta.\n";
    t += "  Rigidezza dell'edificio: la somma sui telai delle loro rigidezze laterali\n";
    t += "  condensate ai piani, riportate al baricentro di ogni piano";
    t += b.si_units ? ".\n" : "; in t/m, per 9.81\n  in kN/m nel calcolo dei periodi.\n";
    t += "  Forme normalizzate alle masse (masse in t), con il segno che fa positiva la\n";
    t += "  componente pi\u00f9 grande.\n";
    t += "\n";

    t += "MASSE E INERZIE DEI PIANI (dall'alto)\n";
    t += headings({{"piano", "", 6},
                   {"x baric.", "m", 11},
                   {"y baric.", "m", 11},
                   {"raggio d'in.", "m", 13},
                   {"peso", weight, 11},
                   {"massa", "t", 11},
                   {"inerzia rot.", "t m\u00b2", 14}});
    for (long s = n - 1; s >= 0; --s) {
        const sisma::ModalStorey& st = m.model.storeys[static_cast<std::size_t>(s)];
        const sisma::StoreyMass& sm = r.masses[static_cast<std::size_t>(s)];
        t += right(std::to_string(s + 1), 6) + column(st.centre_x, 3, 11) + column(st.centre_y, 3, 11) +
             column(st.radius_of_gyration, 3, 13) + column(st.weight, 2, 11) + column(sm.mass, 3, 11) +
             column(sm.rotational_inertia, 2, 14) + "\n";
    }
    // The weight is added up here from the model's storeys, while the total mass and inertia are
    // taken ready from the results.
    double total_weight = 0;
    for (const sisma::ModalStorey& st : m.model.storeys) total_weight += st.weight;
    // The 35 blanks span the two centroid columns and the radius column (11 + 11 + 13), which have
    // no total. Changing one of those widths means changing this number too. The x component of
    // the total mass fills the single mass column.
    t += right("totale", 6) + std::string(35, ' ') + column(total_weight, 2, 11) +
         column(r.total_mass.x, 3, 11) + column(r.total_mass.rotation, 2, 14) + "\n";
    t += "\n";

    t += "RIGIDEZZE LATERALI DEI TELAI CONDENSATE AI PIANI\n";
    t += std::string("  in ") + stiffness_unit(b.si_units) + " (forza per metro); righe e colonne dal piano pi\u00f9 alto\n";
    for (std::size_t i = 0; i < frames.size(); ++i) {
        t += "\n" + frame_line(frames[i].input);
        // The matrix comes from the model and the title line from the input frame, paired only by
        // i.
        t += matrix_text(m.model.frames[i].lateral_stiffness);
    }
    t += "\n";

    t += "PERIODI E MASSE PARTECIPANTI DEI MODI (dal periodo pi\u00f9 lungo)\n";
    t += headings({{"modo", "", 5},
                   {"periodo", "s", 9},
                   {"frequenza", "Hz", 10},
                   {"massa x", "%", 9},
                   {"massa y", "%", 9},
                   {"massa rot", "%", 10},
                   {"cum. x", "%", 8},
                   {"cum. y", "%", 8},
                   {"cum. rot", "%", 9}});
    for (std::size_t j = 0; j < r.modes.size(); ++j) {
        const sisma::Mode& mode = r.modes[j];
        // Mass ratios are stored as fractions and multiplied by 100 for the table, so 0.7345
        // prints as 73.45. The column widths repeat those in the headings above and must change
        // together with them.
        t += right(std::to_string(j + 1), 5) + column(mode.period, 4, 9) + column(mode.frequency, 3, 10) +
             column(100 * mode.mass_ratio.x, 2, 9) + column(100 * mode.mass_ratio.y, 2, 9) +
             column(100 * mode.mass_ratio.rotation, 2, 10) + column(100 * mode.cumulative_mass_ratio.x, 2, 8) +
             column(100 * mode.cumulative_mass_ratio.y, 2, 8) + column(100 * mode.cumulative_mass_ratio.rotation, 2, 9) +
             "\n";
    }
    t += "\n";

    t += "FATTORI DI PARTECIPAZIONE E MASSE PARTECIPANTI\n";
    t += headings({{"modo", "", 5},
                   {"\u0393 x", "", 12},
                   {"\u0393 y", "", 12},
                   {"\u0393 rot", "", 12},
                   {"massa x", "t", 12},
                   {"massa y", "t", 12},
                   {"inerzia rot", "t m\u00b2", 13}});
    for (std::size_t j = 0; j < r.modes.size(); ++j) {
        const sisma::Components& g = r.modes[j].participation;
        // With mass-normalised shapes the modal mass is 1, so the participating mass is simply the
        // factor squared: a factor of 12 along x gives 144 t. The sign of the factor follows the
        // sign of the shape and disappears in the square.
        t += right(std::to_string(j + 1), 5) + column(g.x, 4, 12) + column(g.y, 4, 12) + column(g.rotation, 4, 12) +
             column(g.x * g.x, 3, 12) + column(g.y * g.y, 3, 12) + column(g.rotation * g.rotation, 2, 13) + "\n";
    }
    t += "  \u0393 = somma delle masse per le componenti della forma lungo la direzione;\n";
    t += "  la massa partecipante \u00e8 \u0393 al quadrato.\n";
    t += "\n";

    t += "MODI PRESI DALLA REGOLA DELLA NORMA (" + code_clause(code) + ")\n";
    t += "  Ogni modo con pi\u00f9 del 5% della massa in x o in y, e i modi, in ordine di\n";
    t += "  periodo, che danno almeno " + required_mass(m) + " della massa in x e in y (la rotazione\n";
    t += "  non conta).\n";
    const sisma::ModeSelection& taken = m.selection;
    t += datum("modi presi", taken.modes_used == 1 ? "il primo" : "i primi " + std::to_string(taken.modes_used));
    t += datum(required_mass(m) + " della massa in x e in y", taken.for_cumulative == 1 ? "con il primo modo"
                                                           : "con i primi " + std::to_string(taken.for_cumulative) + " modi");
    // Zero stands for no significant mode, as mode numbers start at 1.
    t += datum("l'ultimo modo con pi\u00f9 del 5% in x o in y",
               taken.last_significant == 0 ? "nessuno" : "il " + std::to_string(taken.last_significant));
    // These sums cover only the modes taken, unlike the cumulative columns of the period table,
    // which run on through every mode.
    const sisma::Components& c = m.selection.cumulative;
    t += datum("massa partecipante dei modi presi in x", percent(c.x, 2) + "%");
    t += datum("massa partecipante dei modi presi in y", percent(c.y, 2) + "%");
    t += datum("inerzia partecipante dei modi presi", percent(c.rotation, 2) + "%");
    t += "\n";

    t += "FORME MODALI (normalizzate alle masse; dall'alto)\n";
    for (std::size_t j = 0; j < r.modes.size(); ++j) {
        const sisma::Mode& mode = r.modes[j];
        t += "\n";
        // The modes taken are always the first ones in period order, so comparing the index with
        // the count is enough to mark them. Every mode is printed, taken or not.
        t += "MODO " + std::to_string(j + 1) + "   T = " + fixed(mode.period, 4) + " s   f = " + fixed(mode.frequency, 3) +
             " Hz" + (static_cast<long>(j) < m.selection.modes_used ? "   preso dalla regola" : "") + "\n";
        t += "  masse partecipanti: x " + percent(mode.mass_ratio.x, 2) + "%, y " + percent(mode.mass_ratio.y, 2) +
             "%, rotazione " + percent(mode.mass_ratio.rotation, 2) + "%\n";
        t += headings({{"piano", "", 6}, {"dx", "m", 14}, {"dy", "m", 14}, {"rotazione", "rad", 14}});
        for (long s = n - 1; s >= 0; --s) {
            const sisma::ShapeRow& row = mode.shape[static_cast<std::size_t>(s)];
            t += right(std::to_string(s + 1), 6) + column(row.dx, 7, 14) + column(row.dy, 7, 14) +
                 column(row.rotation, 7, 14) + "\n";
        }
    }
    // The response section joins the text before the conversion below, so it must arrive in the
    // same encoding as the rest of t.
    if (const AnalysisResponse* response = m.written_response()) t += "\n" + modal_response_text(b, frames, *response);
    // The conversion to the report's bytes is done once, on the complete text; converting a piece
    // earlier would pass it through twice.
    return report_bytes(t);
}

// Returns the text as built, without the report_bytes step of the long report, because it goes to
// places that expect UTF-8.
std::string modal_summary(const ModalAnalysis& m) {
    std::string t = "ANALISI MODALE (" + m.reason + ")\n";
    t += std::to_string(m.results.modes.size()) + " modi; " + modes_taken(m) +
         "; modi e forme in analisi_modale.txt e modi.pdf\n";
    t += headings({{"modo", "", 5}, {"periodo", "s", 10}, {"massa x", "%", 10}, {"massa y", "%", 10},
                   {"rotazione", "%", 11}});
    // Stops at the modes taken, so the rows listed are the ones the total below refers to.
    for (long j = 0; j < m.selection.modes_used; ++j) {
        const sisma::Mode& mode = m.results.modes[static_cast<std::size_t>(j)];
        t += right(std::to_string(j + 1), 5) + column(mode.period, 4, 10) + column(100 * mode.mass_ratio.x, 2, 10) +
             column(100 * mode.mass_ratio.y, 2, 10) + column(100 * mode.mass_ratio.rotation, 2, 11) + "\n";
    }
    const sisma::Components& c = m.selection.cumulative;
    // The label is 15 wide to cover the mode and period columns (5 + 10), which puts the sums
    // under the three mass columns.
    t += right("totale", 15) + column(100 * c.x, 2, 10) + column(100 * c.y, 2, 10) + column(100 * c.rotation, 2, 11) +
         "\n";
    return t;
}

// Builds the "modal" object from the inside out: storeys, frames and modes first, then the object
// that holds them, and last the insertion into the existing document. Ratios stay fractions here:
// 0.85 is written as it is, where the text shows 85%.
std::string with_modal(const std::string& document, const std::vector<Frame>& frames, const ModalAnalysis& m) {
    using Document = Doubles;
    const sisma::ModalResults& r = m.results;
    auto components = [](const sisma::Components& c) {
        return Document{{"x", c.x}, {"y", c.y}, {"rotation", c.rotation}};
    };
    // Storeys are listed from the lowest up and carry their number explicitly, so a reader need
    // not rely on the order.
    Document storeys = Document::array();
    for (std::size_t s = 0; s < r.masses.size(); ++s) {
        const sisma::ModalStorey& st = m.model.storeys[s];
        storeys.push_back({{"storey", static_cast<std::int64_t>(s) + 1},
                           {"mass", r.masses[s].mass},
                           {"rotational_inertia", r.masses[s].rotational_inertia},
                           {"centre", {{"x", st.centre_x}, {"y", st.centre_y}}}});
    }
    Document frame_list = Document::array();
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const Eigen::MatrixXd& k = m.model.frames[i].lateral_stiffness;
        Document rows = Document::array();
        // Row and column 0 belong to storey 1, the reverse of the printed matrix, which starts
        // from the top storey.
        for (long a = 0; a < k.rows(); ++a) {
            Document row = Document::array();
            for (long c = 0; c < k.cols(); ++c) row.push_back(k(a, c));
            rows.push_back(row);
        }
        Document frame = {{"name", frames[i].input.name}, {"lateral_stiffness", rows}};
        if (m.written_response()) frame["storeys"] = frame_storeys(*m.written_response(), static_cast<long>(i), true);
        frame_list.push_back(frame);
    }
    Document modes = Document::array();
    for (std::size_t j = 0; j < r.modes.size(); ++j) {
        const sisma::Mode& mode = r.modes[j];
        Document shape = Document::array();
        for (std::size_t s = 0; s < mode.shape.size(); ++s)
            shape.push_back({{"storey", static_cast<std::int64_t>(s) + 1},
                             {"dx", mode.shape[s].dx},
                             {"dy", mode.shape[s].dy},
                             {"rotation", mode.shape[s].rotation}});
        Document entry = {{"mode", static_cast<std::int64_t>(j) + 1},
                          {"period", mode.period},
                          {"frequency", mode.frequency},
                          {"participation", components(mode.participation)},
                          {"mass_ratio", components(mode.mass_ratio)},
                          {"shape", shape}};
        // The design spectrum of the slv action is read at the mode's own period. Without a
        // written response the key is absent rather than null.
        if (m.written_response()) entry["Sd"] = sisma::design(m.written_response()->slv, mode.period);
        modes.push_back(entry);
    }
    const sisma::ModeSelection& s = m.selection;
    // The stiffness unit follows the model's own flag because no building is passed to this
    // function. The last significant mode is written as null when there is none, so that 0 cannot
    // be taken for a mode number.
    Document modal = {
        {"reason", m.reason},
        {"units",
         {{"length", "m"},
          {"mass", "t"},
          {"rotational_inertia", "t m2"},
          {"lateral_stiffness", stiffness_unit(m.model.si_units)},
          {"period", "s"},
          {"frequency", "Hz"},
          {"shape_displacement", "m"},
          {"shape_rotation", "rad"}}},
        {"storeys", storeys},
        {"frames", frame_list},
        {"modes", modes},
        {"rule",
         {{"required_mass_ratio", m.required},
          {"significant_mass_ratio", sisma::significant_mass_ratio},
          {"modes_for_required_mass", s.for_cumulative},
          {"last_significant_mode", s.last_significant == 0 ? Document(nullptr) : Document(s.last_significant)}}},
        {"cumulative_mass_ratio", components(s.cumulative)},
        {"modes_used", s.modes_used}};
    // Both keys depend on the same response as the "storeys" of each frame and the "Sd" of each
    // mode, so they are present or absent together.
    if (const AnalysisResponse* response = m.written_response()) {
        modal["directions"] = response_directions(*response);
        modal["checks"] = checks_document(*response);
    }
    return with_key(document, "modal", modal);
}

}  // namespace catena
