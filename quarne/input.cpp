#include "input.h"

#include <algorithm>
#include <cmath>

#include "run/run.h"

namespace quarne {

using telai::store;
using telai::x;

void ExtentSearch::see(float v) {
    if (v < smallest_) smallest_ = v;
    if (v > largest_) largest_ = v;
}

float ExtentSearch::extent() const { return store(x(largest_) - x(smallest_)); }

namespace {

// A count read as a real: the nearest whole number, halves to even. A count
// beyond the tables is cut to one past their end: the loop then stops with
// "Subscript out of range" at the first frame that does not fit, however large
// the count was typed.
long frame_count(float v) {
    if (v > static_cast<float>(max_frames + 1)) return max_frames + 1;
    if (v < 0.0f) return 0;
    return telai::to_index(v);
}

}  // namespace

void read_frames(Building& b) {
    telai::set_location("lettura dei telai");
    b.frame_count_x = frame_count(telai::read_number(telai::Meaning{"numero dei telai paralleli a x"}));
    b.frame_count_y = frame_count(telai::read_number(telai::Meaning{"numero dei telai paralleli a y"}));
    b.storey_count = std::nearbyint(telai::read_number(telai::Meaning{"numero dei piani"}));

    ExtentSearch ordinates;
    for (long i = 1; i <= b.frame_count_x; ++i) {
        float y = telai::read_number(telai::Meaning{"ordinata y del telaio", i, "parallelo a x"});
        b.frame_ordinate(i) = y;
        ordinates.see(y);
    }
    b.extent_x_frames = ordinates.extent();

    ExtentSearch abscissas;
    for (long j = 1; j <= b.frame_count_y; ++j) {
        float xj = telai::read_number(telai::Meaning{"ascissa x del telaio", j, "parallelo a y"});
        b.frame_abscissa(j) = xj;
        abscissas.see(xj);
    }
    b.extent_y_frames = abscissas.extent();
}

StoreyLoad read_storey(Building& b, float storey) {
    // The storey's number for the trace; a count too large for any data file
    // meets the end of the file long before its number matters.
    const long long n = static_cast<long long>(std::min(storey, 1.0e15f));
    using telai::Meaning;
    for (long i = 1; i <= b.frame_count_x; ++i)
        b.frame_stiffness_x(i) = telai::read_number(Meaning{"rigidezza del telaio", i, "parallelo a x del piano", n});
    for (long j = 1; j <= b.frame_count_y; ++j)
        b.frame_stiffness_y(j) = telai::read_number(Meaning{"rigidezza del telaio", j, "parallelo a y del piano", n});
    StoreyLoad load;
    load.storey_load = telai::read_number(Meaning{"forza del piano", n});
    load.load_x = telai::read_number(Meaning{"x del punto di applicazione della forza del piano", n});
    load.load_y = telai::read_number(Meaning{"y del punto di applicazione della forza del piano", n});
    return load;
}

}  // namespace quarne
