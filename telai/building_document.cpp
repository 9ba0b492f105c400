#include "building_document.h"

#include <cmath>

#include "design_report.h"
#include "export/results_json.h"
#include "frame_names.h"
#include "frame_shares.h"
#include "modal_report.h"
#include "seismic_report.h"
#include "version.h"

namespace catena {

namespace {

using telai::Json;
using telai::json_object;
using telai::json_whole;

// Each quantity's unit, once; the spectra's only with a code.
Json units(const BuildingInput& b, const ChainResults& r) {
    const char* force = b.si_units ? "kN" : "t";
    Json u = json_object({{"system", b.si_units ? "SI" : "technical"},
                          {"length", "m"},
                          {"area", "m2"},
                          {"force", force},
                          {"weight", force},
                          {"stiffness", b.si_units ? "kN/mm" : "t/mm"}});
    if (r.seismic) {
        u["period"] = "s";
        u["acceleration"] = "g";
    }
    return u;
}

Json point(const Point& p) { return json_object({{"x", p.x}, {"y", p.y}}); }

// DURAZ gives one force per storey, which acts along x and along y in turn: the
// forces of the two directions are the same, and so are the storey shears; where
// the modes give the two directions different forces, DURAZ and QUARNE run for
// each ("force" is then the force along x).
Json storeys(const BuildingInput& b, const ChainResults& r) {
    const ShareRun& quarne = r.quarne_runs.front();
    Json list = Json::array();
    for (std::size_t j = 0; j < r.plans.size(); ++j) {
        const PlanResult& p = r.plans[j];
        const StoreyForce& f = r.forces[j];
        const StoreyForce& f_y = r.forces_along(Direction::y)[j];
        list.push_back(json_object({{"storey", json_whole(static_cast<long>(j) + 1)},
                                    {"height", b.storeys[j].height},
                                    {"level", f.level},
                                    {"area", std::fabs(p.area)},
                                    {"centroid", point(p.centroid)},
                                    {"radius_of_gyration", p.radius_of_gyration},
                                    {"weight", f.weight},
                                    {"force", f.force},
                                    {"force_x", f.force},
                                    {"force_y", f_y.force},
                                    {"shear_x", quarne.shear[j]},
                                    {"shear_y", quarne.shear_along(Direction::y)[j]},
                                    {"stiffness_centre", point(quarne.stiffness_centre[j])}}));
    }
    return list;
}

// One frame's shares by one distribution: "share_x" under the forces along x,
// "share_y" along y, a storey each from the ground up.
Json method_shares(const std::vector<GoverningShare>& along_x, const std::vector<GoverningShare>& along_y,
                   bool with_parts) {
    auto list = [&](const std::vector<GoverningShare>& shares) {
        Json l = Json::array();
        for (std::size_t j = 0; j < shares.size(); ++j) {
            const GoverningShare& g = shares[j];
            Json s = json_object({{"storey", json_whole(static_cast<long>(j) + 1)}});
            if (with_parts) {
                s["translational"] = g.share.translational;
                s["torsional"] = g.share.torsional;
            }
            s["total"] = g.share.total;
            s["eccentricity_sign"] = g.eccentricity_sign != 0 ? json_whole(g.eccentricity_sign) : Json(nullptr);
            l.push_back(s);
        }
        return l;
    };
    return json_object({{"share_x", list(along_x)}, {"share_y", list(along_y)}});
}

Json frame_list(const std::vector<Frame>& frames, const ChainResults& r) {
    const MethodShares shares = method_shares_of(r);
    Json list = Json::array();
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const FrameInput& f = frames[i].input;
        Json frame = json_object({{"name", f.name},
                                  {"number", json_whole(frame_number(frames, i))},
                                  {"direction", f.direction == Direction::x ? "x" : "y"},
                                  {"position", f.position},
                                  {"stiffness", r.stiffness[i]},
                                  {"share_quarne", r.share_quarne[i]}});
        if (r.share_dulik) frame["share_dulik"] = (*r.share_dulik)[i];
        frame["quarne"] = method_shares(shares.quarne_x[i], shares.quarne_y[i], true);
        if (r.share_dulik) frame["dulik"] = method_shares(shares.dulik_x[i], shares.dulik_y[i], false);
        if (r.design) frame["design"] = frame_design_json(*r.design, r.design->frames[i]);
        list.push_back(frame);
    }
    return list;
}

// `document` with `key` and its text added as the last member.
std::string with_last_key(const std::string& document, const std::string& key, const std::string& value) {
    std::string text = document.substr(0, document.rfind('}'));
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text + ",\n  \"" + key + "\": " + value + "\n}";
}

}  // namespace

std::string building_document(const BuildingInput& b, const std::vector<Frame>& frames, const ChainResults& r) {
    const Json top = json_object({{"schema", "telai/1"},
                                  {"program", command_version.name},
                                  {"version", command_version.version},
                                  {"units", units(b, r)},
                                  {"title", b.title},
                                  {"eccentricity", b.eccentricity ? Json(*b.eccentricity) : Json(nullptr)},
                                  {"storeys", storeys(b, r)},
                                  {"frames", frame_list(frames, r)}});
    std::string document = top.dump(2);
    if (r.seismic) document = with_seismic_action(document, *r.seismic);
    if (r.modal) document = with_modal(document, frames, *r.modal);
    // The document is written once the chain has run to its end.
    return with_last_key(document, "status", "{\n    \"exit\": 0\n  }") + "\n";
}

}  // namespace catena
