/*
 * Turns an AnalysisResponse into the pieces of the JSON document: the response by direction, the
 * storeys of one frame, and the second-order checks. The values are found through the response's
 * layout, which gives the place of each quantity in the vector, and go out as stored, without
 * rounding or change of unit. Storeys are counted from 0 in the code and from 1 in the document,
 * ground up. What was not checked or is not finite is written as null.
 */
#include "response_json.h"

#include <cmath>

#include "response_report.h"

namespace catena {

namespace {

using Document = Doubles;
using sisma::Axis;
using sisma::Freedom;

const char* axis_name(Axis a) { return a == Axis::x ? "x" : "y"; }
// Widened to a fixed 64-bit integer so that the document holds a whole number and not a double;
// storey 0 becomes 1.
Document storey_number(long s) { return static_cast<std::int64_t>(s) + 1; }

}  // namespace

Document response_directions(const AnalysisResponse& a) {
    const sisma::ResponseLayout& l = a.layout;
    Document list = Document::array();
    for (const sisma::DirectionResponse& d : a.uls.directions) {
        const Eigen::VectorXd& r = d.response;
        Document storeys = Document::array();
        for (long s = 0; s < l.storeys; ++s)
            storeys.push_back({{"storey", storey_number(s)},
                               {"shear", r(l.shear(s, d.axis))},
                               {"torque", r(l.torque(s))},
                               {"displacement",
                                {{"x", r(l.displacement(s, Freedom::dx))},
                                 {"y", r(l.displacement(s, Freedom::dy))},
                                 {"rotation", r(l.displacement(s, Freedom::rotation))}}},
                               {"drift", r(l.drift(s, d.axis))}});
        // The base shear is the shear of storey 0, so it repeats the "shear" of the first entry in
        // "storeys".
        list.push_back({{"direction", axis_name(d.axis)}, {"base_shear", r(l.shear(0, d.axis))}, {"storeys", storeys}});
    }
    return list;
}

Document frame_storeys(const AnalysisResponse& a, long f, bool shares) {
    const sisma::ResponseLayout& l = a.layout;
    const sisma::StoreyChecks& c = a.checks;
    Document list = Document::array();
    for (long s = 0; s < l.storeys; ++s) {
        Document storey = {{"storey", storey_number(s)}};
        if (shares) {
            // directions[0] is read as x and directions[1] as y, so both must be present and in
            // that order.
            storey["shear_x"] = a.uls.directions[0].response(l.frame_shear(f, s));
            storey["shear_y"] = a.uls.directions[1].response(l.frame_shear(f, s));
            storey["shear"] = c.design(l.frame_shear(f, s));
        }
        storey["drift"] = c.design(l.frame_drift(f, s));
        // c.drift is read only when the check was made. Otherwise the same keys are written as
        // null, so a reader finds them in either case.
        if (c.drift_checked) {
            const sisma::DriftCheck& d = c.drift[static_cast<std::size_t>(f)][static_cast<std::size_t>(s)];
            storey["drift_damage"] = d.drift;
            storey["drift_damage_ratio"] = d.value;
            storey["checks"] = {{"drift", {{"limit", d.limit}, {"value", d.value}, {"verdict", verdict_text(d.verified)}}}};
        } else {
            storey["drift_damage"] = nullptr;
            storey["drift_damage_ratio"] = nullptr;
            storey["checks"] = {{"drift", nullptr}};
        }
        list.push_back(storey);
    }
    return list;
}

Document checks_document(const AnalysisResponse& a) {
    Document storeys = Document::array();
    // One entry for each direction and storey, so three storeys give six.
    for (Axis ax : {Axis::x, Axis::y})
        for (long s = 0; s < a.layout.storeys; ++s) {
            const sisma::SecondOrderCheck& c =
                a.checks.second_order[static_cast<std::size_t>(ax)][static_cast<std::size_t>(s)];
            // JSON has no infinity, so a theta that is not finite becomes null; the verdict beside
            // it still tells the outcome.
            storeys.push_back({{"storey", storey_number(s)},
                               {"direction", axis_name(ax)},
                               {"theta", std::isfinite(c.theta) ? Document(c.theta) : Document(nullptr)},
                               {"verdict", verdict_text(c.verified())}});
        }
    return {{"storeys", storeys}};
}

}  // namespace catena
