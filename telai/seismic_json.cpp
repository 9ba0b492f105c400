// "seismic_action" of edificio.json. The rest of the document holds the floats the
// steps handed on; this key holds the chain's doubles, each written as the
// shortest decimal that reads back to the same double, in the layout nlohmann
// gives the rest (two blanks a level, one value a line).
#include <charconv>

#include <nlohmann/json.hpp>

#include "seismic_action.h"
#include "seismic_report.h"
#include "sisma/spectrum.h"

namespace catena {

namespace {

using Document = nlohmann::ordered_json;

std::string number_text(double v) {
    char text[64];
    std::string s(text, std::to_chars(text, text + sizeof text, v).ptr);
    // A whole number keeps its point, as the rest of the document writes one.
    if (s.find_first_of(".en") == std::string::npos) s += ".0";
    return s;
}

void write(std::string& out, const Document& j, int indent) {
    const std::string inner(static_cast<std::size_t>(indent + 2), ' ');
    if (j.is_object() && !j.empty()) {
        out += "{\n";
        std::size_t i = 0;
        for (const auto& [key, value] : j.items()) {
            out += inner + Document(key).dump() + ": ";
            write(out, value, indent + 2);
            out += ++i < j.size() ? ",\n" : "\n";
        }
        out += std::string(static_cast<std::size_t>(indent), ' ') + "}";
    } else if (j.is_array() && !j.empty()) {
        out += "[\n";
        std::size_t i = 0;
        for (const Document& value : j) {
            out += inner;
            write(out, value, indent + 2);
            out += ++i < j.size() ? ",\n" : "\n";
        }
        out += std::string(static_cast<std::size_t>(indent), ' ') + "]";
    } else if (j.is_number_float()) {
        out += number_text(j.get<double>());
    } else {
        out += j.dump();
    }
}

Document limit_state(const sisma::Spectrum& s) {
    const bool ntc = s.code == sisma::Code::ntc2018;
    Document state = {{"name", state_name(s.state)}, {"ag", s.hazard.ag}};
    if (ntc) {
        state["F0"] = s.hazard.F0;
        state["Tc_star"] = s.hazard.Tc_star;
        state["SS"] = s.SS;
        state["CC"] = s.CC;
    }
    state["S"] = s.S;
    state["eta"] = s.eta;
    state["TB"] = s.TB;
    state["TC"] = s.TC;
    state["TD"] = s.TD;
    Document spectrum = Document::array();
    for (double T : sisma::table_periods(s))
        spectrum.push_back({{"T", T}, {"Se", sisma::elastic(s, T)}, {"Sd", sisma::design(s, T)}});
    state["spectrum"] = spectrum;
    return state;
}

Document direction(const SeismicDirection& d) {
    const sisma::LateralForces& f = d.forces;
    Document forces = Document::array();
    for (std::size_t j = 0; j < f.forces.size(); ++j)
        forces.push_back({{"storey", static_cast<std::int64_t>(j) + 1}, {"force", f.forces[j]}});
    return {{"direction", d.axis},
            {"T1", f.T1},
            {"Sd_T1", f.Sd},
            {"lambda", f.lambda},
            {"Fh", f.Fh},
            {"allowed", d.obstacles.empty()},
            {"reason", d.obstacles.empty() ? Document(nullptr) : Document(d.reason)},
            {"forces", forces}};
}

}  // namespace

std::string with_seismic_action(const std::string& document, const SeismicAction& action) {
    const SeismicInput& a = action.input;
    const bool ntc = a.site.code == sisma::Code::ntc2018;
    static constexpr const char* grounds[] = {"A", "B", "C", "D", "E"};
    Document seismic = {{"code", ntc ? "NTC2018" : "EC8"},
                        {"soil", grounds[static_cast<int>(a.site.ground)]},
                        {"topography", ntc && !a.topography.empty() ? Document(a.topography) : Document(nullptr)},
                        {"ST", ntc ? Document(a.site.ST) : Document(nullptr)}};
    if (!ntc) seismic["spectrum_type"] = a.site.ec8_type;
    seismic["damping"] = a.site.damping;
    seismic["q"] = a.q;
    seismic["q0"] = a.q0 ? Document(*a.q0) : Document(nullptr);
    seismic["regular_in_height"] = a.regular_in_height;
    Document states = Document::array();
    for (const sisma::Spectrum& s : action.spectra) states.push_back(limit_state(s));
    seismic["limit_states"] = states;
    Document directions = Document::array();
    for (const SeismicDirection& d : action.directions) directions.push_back(direction(d));
    seismic["static"] = {{"C1", a.period ? Document(nullptr) : Document(a.C1)},
                         {"H", action.H},
                         {"W", action.directions.front().forces.W},
                         {"directions", directions}};

    // The document ends with "\n}": the new key goes before it.
    const std::size_t end = document.rfind('}');
    std::string text = document.substr(0, end);
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    text += ",\n  \"seismic_action\": ";
    write(text, seismic, 2);
    return text + "\n}";
}

}  // namespace catena
