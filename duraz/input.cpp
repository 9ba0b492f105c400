#include "input.h"

#include <algorithm>
#include <vector>

#include "run/run.h"

namespace duraz {

namespace {
// The number of storeys, a real holding a whole number. Any count of 0 or less
// leaves no floor 1, however large its size; any count beyond what a data file can
// hold just reads on to the end of the data. Bounding it first keeps both of these
// true for counts too large to be an index.
long storey_count(float v) {
    const float bound = 1.0e15f;
    return telai::to_index(std::clamp(v, -bound, bound));
}

// n values, floor 1 first, each named `words` and its floor in the trace; the
// table grows with the data actually read, so a wrong count meets the end of the
// file before it meets the memory limit.
void read_floor_values(long n, const char* words, telai::Table<float>& table) {
    std::vector<float> values;
    for (long i = 1; i <= n; ++i) values.push_back(telai::read_number(telai::Meaning{words, i}));
    table.resize(static_cast<long>(values.size()));
    for (long i = 1; i <= static_cast<long>(values.size()); ++i) table(i) = values[static_cast<std::size_t>(i - 1)];
}
}  // namespace

StoreyData read_storey_data() {
    StoreyData d;
    d.storey_count = storey_count(telai::read_number(telai::Meaning{"numero dei piani"}));
    int k = 0;
    for (float& c : d.force_factors) c = telai::read_number(telai::Meaning{"coefficiente", ++k});
    // A count of 0 or less leaves no floor 1: the "Subscript out of range" met
    // when the first level is computed.
    read_floor_values(d.storey_count, "altezza del piano", d.storey_height);
    read_floor_values(d.storey_count, "peso del piano", d.storey_weight);
    return d;
}

}  // namespace duraz
