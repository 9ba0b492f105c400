/*
 * Turns a finished BuildingDesign into Italian text and JSON without recomputing the design.
 * design_actions_text and design_summary take their opening statements from the same helpers, so
 * both outputs describe the distribution, the combinations and the second-order factor alike. Both
 * pair `frames` with the design's frames by index, so the two lists must have the same order and
 * length. frame_design_json handles one frame and takes from the building's design only what its
 * frames share.
 */
#include "design_report.h"

#include "data_text.h"
#include "fixed_layout.h"
#include "frame_names.h"
#include "seismic_figures.h"
#include "workspace.h"

namespace catena {

using telai::Json;
using telai::json_object;
using telai::json_whole;

// Any name other than "quarne" and "dulik" comes out as "modale", so a new distribution needs its
// own line here.
std::string distribution_words(const std::string& distribution) {
    if (distribution == "quarne") return "QUARNE";
    if (distribution == "dulik") return "DULIK";
    return "modale";
}

// The factors are spelled out as text, not read from the combinations, so a change to the factors
// in code_combinations must be repeated here. Without seismic data the NTC 2018 factors are named,
// with a remark that no code was given.
std::string combination_rule(const BuildingInput& b, const BuildingDesign& d) {
    const bool ec8 = b.seismic && b.seismic->site.code == sisma::Code::ec8;
    const std::string fundamental = ec8 ? "SLU = 1.35 G1 + 1.35 G2 + 1.5 Q (EN 1990, 6.10)"
                                        : std::string("SLU = 1.3 G1 + 1.5 G2 + 1.5 Q (NTC 2018") +
                                              (b.seismic ? ")" : ", senza norma in [sisma])");
    // The modal rule returns early because the eccentricity signs and the count of 16 or 8 below
    // describe the static cases only.
    if (d.distribution == "modale")
        return fundamental + "; sismiche G1 + G2 + psi2 Q \u00b1 E (SIS+E, SIS-E), E dai casi dei modi di ogni "
                             "direzione combinati con la CQC, l'effetto della torsione accidentale sommato, E = "
                             "max(Ex + 0.30 Ey, 0.30 Ex + Ey): i valori di progetto sono della catena";
    const std::string eccentricity = d.eccentric ? ", con i casi di ciascun segno dell'eccentricit\u00e0 (e+, e-)" : "";
    // The count covers the seismic combinations alone: 2 main directions times 4 sign pairs make
    // 8, doubled by the two eccentricity signs. "SLU" is not in it.
    return fundamental + "; sismiche G1 + G2 + psi2 Q + E, E = \u00b1Ex \u00b1 0.30 Ey e \u00b10.30 Ex \u00b1 Ey" +
           eccentricity + " (" + std::to_string(d.eccentric ? 16 : 8) + " combinazioni)";
}

namespace {

struct Units {
    std::string force, moment;
};

// These are labels only. The values are printed as they stand, so they must already be in the
// units named.
Units units_of(const BuildingInput& b) { return b.si_units ? Units{"kN", "kNm"} : Units{"t", "tm"}; }

// A beam is named floor first, a column position first: level 2 and place 1 give "trave imp. 2
// camp. 1" but "pilastro 1 piano 2".
std::string member_name(const MemberDesign& m) {
    switch (m.kind) {
        case MemberDesign::Kind::member: return "asta " + std::to_string(m.number);
        case MemberDesign::Kind::beam:
            return "trave imp. " + std::to_string(m.level) + " camp. " + std::to_string(m.place);
        case MemberDesign::Kind::column:
            return "pilastro " + std::to_string(m.place) + " piano " + std::to_string(m.level);
    }
    return "";
}

std::string end_name(const MemberDesign& m, bool start) {
    switch (m.kind) {
        case MemberDesign::Kind::member: return start ? "nodo iniz." : "nodo fin.";
        case MemberDesign::Kind::beam: return start ? "sinistro" : "destro";
        case MemberDesign::Kind::column: return start ? "piede" : "testa";
    }
    return "";
}

// The widths 26, 11, 4, 10, 12 and 10 and the double blanks repeat those of the heading line in
// design_actions_text; change both together or the columns no longer line up.
std::string extreme_row(const std::string& member, const std::string& end, const char* action, const Extreme& e) {
    std::string row = " " + left(member, 26) + left(end, 11) + left(action, 4) + column(e.max, 2, 10) + "  " +
                      left(e.max_combination, 12) + column(e.min, 2, 10) + "  " + e.min_combination;
    while (row.back() == ' ') row.pop_back();
    return row + "\n";
}

// Keeps apart two situations that both leave the factors at 1: θ never calculated, and θ
// calculated but asking for no increase. The test on theta_checked must come first, or the first
// would be reported as the second.
std::string theta_note(const BuildingDesign& d) {
    if (!d.theta_checked)
        return "Effetti del secondo ordine: theta non calcolato (senza la risposta allo spettro di una norma), "
               "nessun fattore 1/(1 - theta) applicato alle azioni sismiche";
    if (d.theta_factor_x == 1.0f && d.theta_factor_y == 1.0f)
        return "Effetti del secondo ordine: nessun piano con theta fra 0.1 e 0.2, nessun fattore 1/(1 - theta) "
               "applicato alle azioni sismiche (le verifiche del secondo ordine nel riepilogo)";
    return "Azioni sismiche moltiplicate per 1/(1 - theta): " + number_text(d.theta_factor_x) + " in x, " +
           number_text(d.theta_factor_y) + " in y";
}

}  // namespace

std::string design_actions_text(const BuildingInput& b, const std::vector<Frame>& frames, const BuildingDesign& d) {
    const Units u = units_of(b);
    std::string t;
    t += "SOLLECITAZIONI DI PROGETTO DEI TELAI\n";
    t += "Edificio: " + b.title + "\n";
    t += "Ripartizione delle forze sismiche fra i telai: " + distribution_words(d.distribution) + " (" +
         d.distribution_reason + ")\n";
    t += "Combinazioni: " + combination_rule(b, d) + "\n";
    t += "Carichi variabili su tutte le campate: l'alternanza dei carichi non \u00e8 considerata\n";
    t += theta_note(d) + "\n";
    t += "Forze in " + u.force + ", momenti in " + u.moment + "; i segni come nelle relazioni dei programmi\n";
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const FrameDesign& f = d.frames[i];
        const bool mistro = frames[i].input.program == FrameProgram::mistro;
        // The step is filled in only as far as report_name is given the base; its title, program
        // and switches stay empty.
        t += "\n\nTELAIO " + frame_label(frames, i) + ", " + (mistro ? "MISTRO" : "KORVEL") + ": relazione " +
             report_name(StepRun{"", "", {}, f.base}) + "\n";
        t += "Casi di carico:";
        // The printed numbers start from 1, like those the combinations use to refer to the cases.
        for (std::size_t k = 0; k < f.load_cases.size(); ++k)
            t += " " + std::to_string(k + 1) + " " + f.load_cases[k].name + (k + 1 < f.load_cases.size() ? "," : "");
        t += "\n\n";
        t += " " + left("membratura", 26) + left("estremo", 11) + left("az.", 4) + right("massimo", 10) + "  " +
             left("combinazione", 12) + right("minimo", 10) + "  combinazione\n\n";
        for (const MemberDesign& m : f.members) {
            // Two passes, start then end. The member's name is passed on only for the start, so a
            // blank name in the table means the member above.
            for (const bool start : {true, false}) {
                const EndActions& a = start ? m.start : m.end;
                const std::string name = start ? member_name(m) : "";
                // Cleared only once a row is printed, so the names go on the first action that is
                // given. For a MISTRO beam, which has no axial force, that is the V row and not a
                // skipped N row.
                bool first = true;
                for (auto [action, e] : {std::pair{"N", &a.N}, std::pair{"V", &a.V}, std::pair{"M", &a.M}}) {
                    if (!e->given) continue;
                    t += extreme_row(first ? name : "", first ? end_name(m, start) : "", action, *e);
                    first = false;
                }
            }
            t += "\n";
        }
    }
    // The conversion to the report's bytes comes last, over the whole text, so the pieces above
    // are composed with plain newlines. design_summary returns its section without this step.
    return report_bytes(t);
}

std::string design_summary(const BuildingInput& b, const std::vector<Frame>& frames, const BuildingDesign& d) {
    std::string t = "PROGETTO DEI TELAI (carichi verticali e quote sismiche di ogni telaio)\n";
    t += "Ripartizione delle forze sismiche fra i telai: " + distribution_words(d.distribution) + " (" +
         d.distribution_reason + ")\n";
    t += "Combinazioni: " + combination_rule(b, d) + "\n";
    t += "Carichi variabili su tutte le campate: l'alternanza dei carichi non \u00e8 considerata\n";
    t += theta_note(d) + "\n";
    // The combinations counted here include "SLU", so a static design with both eccentricity signs
    // shows 17 where the rule above speaks of 16 seismic ones.
    for (std::size_t i = 0; i < frames.size(); ++i)
        t += frame_label(frames, i) + ": " + std::to_string(d.frames[i].load_cases.size()) + " casi di carico, " +
             std::to_string(d.frames[i].combinations.size()) + " combinazioni, " +
             std::to_string(d.frames[i].members.size()) + " membrature; " + d.frames[i].base + ".dat\n";
    t += "Le sollecitazioni di progetto di ogni membratura in sollecitazioni.txt\n";
    return t;
}

namespace {

// Gives the kind apart from the case's name: "Q" and "Q psi2=0.6" are both of kind "Q", so a
// reader of the JSON need not parse names.
const char* kind_name(LoadKind k) {
    switch (k) {
        case LoadKind::G1: return "G1";
        case LoadKind::G2: return "G2";
        case LoadKind::Q: return "Q";
        case LoadKind::seismic: return "seismic";
    }
    return "";
}

Json extreme_json(const Extreme& e) {
    // An action the program does not give becomes null, so that the zeros in its fields are not
    // taken for results.
    if (!e.given) return nullptr;
    return json_object({{"max", e.max},
                        {"max_combination", e.max_combination},
                        {"min", e.min},
                        {"min_combination", e.min_combination}});
}

Json end_json(const EndActions& a) {
    return json_object({{"N", extreme_json(a.N)}, {"V", extreme_json(a.V)}, {"M", extreme_json(a.M)}});
}

}  // namespace

Json frame_design_json(const BuildingDesign& d, const FrameDesign& f) {
    Json cases = Json::array();
    for (std::size_t k = 0; k < f.load_cases.size(); ++k) {
        const DesignLoadCase& c = f.load_cases[k];
        Json one = json_object({{"case", json_whole(static_cast<long>(k) + 1)}, {"name", c.name}, {"kind", kind_name(c.kind)}});
        // ψ2 is null outside the Q cases, where the field holds only its default and would look
        // like a real factor.
        one["psi2"] = c.kind == LoadKind::Q ? Json(c.psi2) : Json(nullptr);
        // Both branches set the same four keys, so every case has the same shape and a reader can
        // tell "does not apply" (null) from a key that is absent. A key added to one branch
        // belongs in the other too.
        if (c.kind == LoadKind::seismic) {
            one["direction"] = std::string(1, c.axis);
            // Sign 0 means no accidental eccentricity and is written as null, not as a number.
            one["eccentricity_sign"] = c.eccentricity_sign != 0 ? json_whole(c.eccentricity_sign) : Json(nullptr);
            // With the modal distribution 0 is a real value, the accidental torsion, and is kept;
            // with the static ones the field has no meaning and becomes null.
            one["mode"] = d.distribution == "modale" ? json_whole(c.mode) : Json(nullptr);
            one["storey_forces"] = c.storey_forces;
        } else {
            one["direction"] = nullptr;
            one["eccentricity_sign"] = nullptr;
            one["mode"] = nullptr;
            one["storey_forces"] = nullptr;
        }
        cases.push_back(one);
    }
    Json combinations = Json::array();
    for (const DesignCombination& c : f.combinations) {
        Json factors = Json::array();
        for (const auto& [number, factor] : c.factors)
            factors.push_back(json_object({{"case", json_whole(number)}, {"factor", factor}}));
        Json one = json_object({{"name", c.name}, {"factors", factors}});
        // Unlike the keys of a case, "rule" is left out when empty, as it is for the combinations
        // made by code_combinations.
        if (!c.rule.empty()) one["rule"] = c.rule;
        combinations.push_back(one);
    }
    Json members = Json::array();
    for (const MemberDesign& m : f.members) {
        Json one;
        // The same two fields go out under different keys: level is "floor" for a beam and
        // "storey" for a column, place is "span" or "column". The number is used for a KORVEL
        // member alone.
        switch (m.kind) {
            case MemberDesign::Kind::member:
                one = json_object({{"kind", "member"}, {"member", json_whole(m.number)}});
                break;
            case MemberDesign::Kind::beam:
                one = json_object({{"kind", "beam"}, {"floor", json_whole(m.level)}, {"span", json_whole(m.place)}});
                break;
            case MemberDesign::Kind::column:
                one = json_object({{"kind", "column"}, {"storey", json_whole(m.level)}, {"column", json_whole(m.place)}});
                break;
        }
        one["start"] = end_json(m.start);
        one["end"] = end_json(m.end);
        members.push_back(one);
    }
    // Null says that θ was not calculated; the factors are then not shown, whatever they hold.
    const Json theta = d.theta_checked ? json_object({{"x", d.theta_factor_x}, {"y", d.theta_factor_y}}) : Json(nullptr);
    return json_object({{"distribution", d.distribution},
                        {"second_order_factor", theta},
                        {"report", report_name(StepRun{"", "", {}, f.base})},
                        {"load_cases", cases},
                        {"combinations", combinations},
                        {"members", members}});
}

}  // namespace catena
