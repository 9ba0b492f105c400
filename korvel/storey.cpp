#include "storey.h"

#include <string>

#include "end_actions.h"
#include "errors.h"
#include "printer.h"
#include "run.h"

namespace korvel {

using telai::print_line;
using telai::store;
using telai::x;

void print_storey_stiffness(const Equations& eqs, const Table<float>& f,
                            const std::vector<StoreyRow>& storeys, long rows) {
    auto& out = telai::report();
    print_line(out, "RIGIDEZZA DEL TELAIO AI VARI PIANI");
    print_line(out);
    print_line(out, "piano   taglio    spost.rel.    rigidezza");
    print_line(out);
    float below = 0.0f;   // displacement of the storey below (the ground for storey 1)
    for (long l = 1; l <= rows; ++l) {
        const StoreyRow& row = storeys.at(static_cast<std::size_t>(l - 1));
        // A storey node fixed horizontally does not move.
        const float displacement = node_displacement(eqs, f, row.node, 1);
        const float drift = l == 1 ? displacement : store(x(displacement) - x(below));
        // A storey that does not move has no stiffness to show: the run stops
        // here, after the rows above, whatever its shear.
        const std::string storey = "piano " + std::to_string(l);
        if (drift == 0.0f) telai::fatal_error("Division by zero", storey);
        telai::set_location(storey);
        const float stiffness = store(telai::divide(x(row.shear), x(drift)));
        below = displacement;
        telai::print_using(out, " ##    #####.##   ####.####   ######.####",
                           {l, row.shear, store(100 * x(drift)), store(0.001f * x(stiffness))});
    }
    print_line(out);
    print_line(out);
}

}  // namespace korvel
