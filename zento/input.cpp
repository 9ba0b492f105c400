#include "input.h"

#include "run/run.h"

namespace zento {

bool read_vertex_count(Plan& p, int plan_number) {
    if (telai::at_end_of_data()) return false;
    p.vertex_count = telai::read_number(telai::Meaning{"numero dei vertici della pianta", plan_number});
    if (p.vertex_count == 0) return false;
    // A count past the tables' capacity is only read up to the first vertex that
    // does not fit, which stops the run there, however large the count.
    p.n = p.vertex_count > static_cast<float>(vertex_capacity + 1) ? vertex_capacity + 1
                                                                   : telai::to_index(p.vertex_count);
    return true;
}

// A vertex beyond the capacity of the tables is "Subscript out of range".
void read_vertices(Plan& p, int plan_number) {
    for (long i = 1; i <= p.n; ++i) {
        const float xi = telai::read_number(telai::Meaning{"x del vertice", i, "della pianta", plan_number});
        const float yi = telai::read_number(telai::Meaning{"y del vertice", i, "della pianta", plan_number});
        p.vertex_x(i) = xi;
        p.vertex_y(i) = yi;
    }
}

}  // namespace zento
