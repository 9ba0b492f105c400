// "seismic_action" of edificio.json: the chain's doubles (document_doubles.h).
#include "document_doubles.h"
#include "response_json.h"
#include "seismic_action.h"
#include "seismic_report.h"
#include "sisma/spectrum.h"

namespace catena {

namespace {

using Document = Doubles;

// F0, Tc_star, SS and CC are left out under EC8, not written as null, so a reader of the document
// must test for the keys.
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
    // Se and Sd are taken at the same periods, so the elastic and design curves share their
    // abscissas point by point.
    for (double T : sisma::table_periods(s))
        spectrum.push_back({{"T", T}, {"Se", sisma::elastic(s, T)}, {"Sd", sisma::design(s, T)}});
    state["spectrum"] = spectrum;
    return state;
}

// Storeys are numbered from 1: forces[0] is written as storey 1. "allowed" rests on the list of
// obstacles alone, and the reason is null whenever that list is empty, whatever the text holds.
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

// `action.directions` must not be empty, since W is read from its first element, the x direction.
std::string with_seismic_action(const std::string& document, const SeismicAction& action) {
    const SeismicInput& a = action.input;
    const bool ntc = a.site.code == sisma::Code::ntc2018;
    // Indexed by the enumerator's value, so the order here must follow that of sisma::Ground, with
    // A at 0.
    static constexpr const char* grounds[] = {"A", "B", "C", "D", "E"};
    // Under NTC 2018 a factor given as a number leaves the category empty: topography is then null
    // and ST still carries the value. Under EC8 both are null.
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
    // C1 is null when T1 did not come from C1·H^(3/4), being either given or taken from the modes.
    seismic["static"] = {{"C1", a.period || action.periods_from_modes ? Document(nullptr) : Document(a.C1)},
                         {"H", action.H},
                         {"W", action.directions.front().forces.W},
                         {"directions", directions}};
    // Must follow the assignment of "static", which would replace the whole object and drop these
    // two keys. Without a response they are absent.
    if (action.response) {
        Document frames = Document::array();
        for (long f = 0; f < action.response->layout.frames; ++f)
            frames.push_back({{"name", action.response->frame_names[static_cast<std::size_t>(f)]},
                              {"storeys", frame_storeys(*action.response, f, false)}});
        seismic["static"]["checks"] = checks_document(*action.response);
        seismic["static"]["frames"] = frames;
    }

    return with_key(document, "seismic_action", seismic);
}

}  // namespace catena
