/*
 * Reads one load condition in file order: both counts, the nodal loads, then the member loads.
 * Values go into tables indexed by node and member, cleared first, and each record is echoed, then
 * checked, before its number is used as an index. Nodal records also build the storey rows, whose
 * horizontal forces are summed into shears once all are read. The rows belong to the caller and
 * can outlive a call.
 */
#include "loads.h"

#include "checks.h"
#include "input.h"
#include "run/run.h"

namespace korvel {

using telai::Meaning;
using telai::Sep;
using telai::store;
using telai::x;

void read_load_condition(const Frame& frame, const Settings& settings, long condition, Loads& loads,
                         std::vector<StoreyRow>& storeys) {
    const telai::DataEcho echo(settings.echo_data);
    // The two counts are reals as read: echoed and tested against 0 so, and
    // rounded to the nearest whole number of records.
    loads.nodal_load_count_read =
        telai::read_number(Meaning{"numero dei carichi nodali della condizione di carico", condition});
    loads.member_load_count_read =
        telai::read_number(Meaning{"numero dei carichi sulle aste della condizione di carico", condition});
    // A count of 0.3 passes the test against 0 and echoes its heading, but rounds to no records.
    loads.nodal_load_count = count_of(loads.nodal_load_count_read);
    loads.member_load_count = count_of(loads.member_load_count_read);
    echo.rule();
    // Only nodes named by a record are written below, so without this the loads of an earlier
    // condition would remain.
    for (long i = 1; i <= frame.node_count; ++i)
        for (int j = 1; j <= 3; ++j) loads.nodal(i, j) = 0.0f;
    for (long m = 1; m <= frame.member_count; ++m) loads.member(m, 1) = loads.member(m, 2) = 0.0f;

    if (loads.nodal_load_count_read != 0.0f) {
        echo.line({loads.nodal_load_count_read, "carichi nodali:"});
        // A condition without nodal loads leaves the caller's rows as they were, shears included.
        if (loads.nodal_load_count > 0) storeys.clear();
        for (long l = 1; l <= loads.nodal_load_count; ++l) {
            telai::check_break();
            const char* of_condition = "della condizione di carico";
            const float number = telai::read_number(Meaning{"nodo del carico nodale", l, of_condition, condition});
            const float fx = telai::read_number(Meaning{"Fx del carico nodale", l, of_condition, condition});
            const float fy = telai::read_number(Meaning{"Fy del carico nodale", l, of_condition, condition});
            const float mz = telai::read_number(Meaning{"M del carico nodale", l, of_condition, condition});
            echo_items(echo, {{"   nodo ", Sep::semicolon}, {number, Sep::comma},
                              {"Fx = ", Sep::semicolon}, {fx, Sep::comma},
                              {"Fy = ", Sep::semicolon}, {fy, Sep::comma},
                              {"M = ", Sep::semicolon}, {mz, Sep::end}});
            // Takes the number as read and must precede the indexing: nothing below tests the
            // range again.
            check_load_node(frame, number, l, condition);
            const long node = telai::to_index(number);
            loads.nodal(node, 1) = fx;
            loads.nodal(node, 2) = fy;
            loads.nodal(node, 3) = mz;
            // One row per record in file order; the shear stays 0 until the sums below.
            storeys.push_back({node, fx, 0.0f});
        }
        // Storey shears, from the top storey down.
        if (!storeys.empty()) {
            storeys.back().shear = storeys.back().force;
            // Starts at the last row but one and adds the shear of the row after it: forces 1, 2,
            // 3 give shears 6, 5, 3. A single row skips the loop.
            for (std::size_t l = storeys.size() - 1; l-- > 0;)
                storeys[l].shear = store(x(storeys[l + 1].shear) + x(storeys[l].force));
        }
    }
    if (loads.member_load_count_read != 0.0f) {
        echo.line({loads.member_load_count_read, "carichi distribuiti sulle aste:"});
        for (long l = 1; l <= loads.member_load_count; ++l) {
            telai::check_break();
            const char* of_condition = "della condizione di carico";
            const float number = telai::read_number(Meaning{"asta del carico distribuito", l, of_condition, condition});
            const float px = telai::read_number(Meaning{"px del carico distribuito", l, of_condition, condition});
            const float py = telai::read_number(Meaning{"py del carico distribuito", l, of_condition, condition});
            echo_items(echo, {{"   asta ", Sep::semicolon}, {number, Sep::comma},
                              {"px = ", Sep::semicolon}, {px, Sep::comma},
                              {"py = ", Sep::semicolon}, {py, Sep::end}});
            check_load_member(frame, number, l, condition);
            const long m = telai::to_index(number);
            loads.member(m, 1) = px;
            loads.member(m, 2) = py;
        }
    }
    echo.rule();
}

}  // namespace korvel
