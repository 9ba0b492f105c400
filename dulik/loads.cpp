#include "loads.h"

#include "run.h"

namespace dulik {

using telai::print;
using telai::print_line;
using telai::print_using;
using telai::read_number;
using telai::report;
using telai::Sep;
using telai::store;
using telai::x;

namespace {


// One value per span (spans = true) or per column entry of every frame, floor by
// floor from the top down.
void read_per_member(const Building& b, Table2<float>& table, const char* heading, bool spans) {
    for (long i = b.storeys; i >= 1; --i) {
        if (echo()) print(report(), {heading, i, ":"});
        for (long t = 1; t <= b.frames; ++t) {
            if (echo()) print_using(report(), "telaio \\  \\:", {frame_label(b, t)});
            const long last = spans ? b.last_entry(t) - 1 : b.last_entry(t);
            for (long k = b.first_entry(t); k <= last; ++k) {
                table(k, i) = read_number();
                if (echo()) print(report(), {table(k, i)}, Sep::semicolon);
            }
            if (echo()) print_line(report());
        }
    }
}

}  // namespace

void read_load_case(const Building& b, LoadCase& lc) {
    lc.beam_loads_present = read_number() != 0;
    lc.node_moments_present = read_number() != 0;
    lc.floor_forces_present = read_number() != 0;
    if (echo()) print_line(report(), hyphens);

    lc.beam_load.fill(0);
    if (lc.beam_loads_present)
        read_per_member(b, lc.beam_load, "carichi verticali sulle travi dell'impalcato ", true);

    lc.node_moment.fill(0);
    if (lc.node_moments_present)
        read_per_member(b, lc.node_moment, "momenti nei nodi delle travi dell'impalcato ", false);

    for (Table<float>* t : {&lc.floor_point_x, &lc.floor_point_y, &lc.floor_fx, &lc.floor_fy,
                            &lc.floor_moment})
        t->fill(0);
    if (lc.floor_forces_present) {
        for (long i = b.storeys; i >= 1; --i) {
            lc.floor_point_x(i) = read_number();
            lc.floor_point_y(i) = read_number();
            lc.floor_fx(i) = read_number();
            lc.floor_fy(i) = read_number();
            lc.floor_moment(i) = read_number();
            if (echo()) {
                print(report(), {"forze orizzontali sull'impalcato ", i, ":"});
                print(report(), {"x =", lc.floor_point_x(i), "     y =", lc.floor_point_y(i),
                                 "     Fx =", lc.floor_fx(i), "     Fy =", lc.floor_fy(i),
                                 "     M =", lc.floor_moment(i)});
            }
        }
    }
    if (echo()) print_line(report(), hyphens);
}

void compute_load_terms(const Building& b, LoadCase& lc) {
    lc.node_load.fill(0);
    // Fixed-end moments f = q L^2 / 12: clockwise at the left node, counter-clockwise
    // at the right node.
    for (long i = 1; i <= b.storeys; ++i) {
        for (long t = 1; t <= b.frames; ++t) {
            for (long k = b.first_entry(t); k <= b.last_entry(t); ++k)
                lc.node_load(k, i) = lc.node_moment(k, i);
            for (long k = b.first_entry(t); k < b.last_entry(t); ++k) {
                const float l = b.span_length(k);
                const float f = store(x(l) * x(l) * x(lc.beam_load(k, i)) / 12);
                lc.node_load(k, i) = store(x(lc.node_load(k, i)) + x(f));
                lc.node_load(k + 1, i) = store(x(lc.node_load(k + 1, i)) - x(f));
            }
        }
    }
    // Torque of each floor's force about the centre of its storey (clockwise positive).
    for (long i = 1; i <= b.storeys; ++i) {
        lc.shear_x(i) = lc.floor_fx(i);
        lc.shear_y(i) = lc.floor_fy(i);
        lc.storey_torque(i) =
            store((x(lc.floor_point_y(i)) - x(b.centre_y(i))) * x(lc.floor_fx(i)) -
                  (x(lc.floor_point_x(i)) - x(b.centre_x(i))) * x(lc.floor_fy(i)) +
                  x(lc.floor_moment(i)));
    }
    // Shears and torques summed from the top; the torque of the storeys above is moved
    // from the centre of storey j to the centre of storey i.
    for (long i = b.storeys - 1; i >= 1; --i) {
        const long j = i + 1;
        lc.shear_x(i) = store(x(lc.shear_x(i)) + x(lc.shear_x(j)));
        lc.shear_y(i) = store(x(lc.shear_y(i)) + x(lc.shear_y(j)));
        lc.storey_torque(i) =
            store(x(lc.storey_torque(i)) + x(lc.storey_torque(j)) +
                  (x(b.centre_y(j)) - x(b.centre_y(i))) * x(lc.shear_x(j)) -
                  (x(b.centre_x(j)) - x(b.centre_x(i))) * x(lc.shear_y(j)));
    }
}

}  // namespace dulik
