/*
 * Checks the exact bytes of the report, line ends included, in both unit systems. The data and
 * results are set by hand and go straight to print_storey_forces, so no force is computed and the
 * figures need not agree with one another.
 */
#include "report.h"

#include <gtest/gtest.h>

#include "report/output_unit.h"
#include "testing/run_binary.h"

namespace {

using telai::testing::read_file;
using telai::testing::temp_dir;

// Two floors whose weights and forces need the decimals of both unit systems.
duraz::StoreyData two_storeys() {
    // Heights stay empty because the report takes its levels from the results.
    duraz::StoreyData d;
    d.storey_count = 2;
    d.storey_weight.resize(2);
    d.storey_weight(1) = 1234.56f;
    d.storey_weight(2) = 98.7f;
    return d;
}

duraz::StoreyForces two_storey_forces() {
    duraz::StoreyForces f;
    f.storeys.resize(2);
    f.storeys(1) = {.level = 4, .gamma = 0.8f, .force = 3};
    // 12.345 shows the rounding of both templates: 12.35 with two decimals, 12.3 with one.
    f.storeys(2) = {.level = 7, .gamma = 1.25f, .force = 12.345f};
    return f;
}

std::string report_bytes(const duraz::Settings& settings) {
    const std::string path = temp_dir("duraz_report") + "/rapporto.txt";
    telai::OutputUnit unit;
    unit.open(path, telai::OpenMode::create);
    duraz::print_storey_forces(unit, two_storeys(), settings, two_storey_forces());
    // Closed before the file is read back, so that the whole report is in it.
    unit.close();
    return read_file(path);
}

TEST(DurazReport, TopFloorFirstInTonnesThenTwoEmptyLines) {
    const duraz::Settings settings{.si_units = false, .units = duraz::unit_labels(false)};
    EXPECT_EQ(report_bytes(settings),
              "piano  2    W =  98.70 t    h =  7.00 m    gamma = 1.250    F = 12.35 t\r\n"
              "piano  1    W =1234.56 t    h =  4.00 m    gamma = 0.800    F =  3.00 t\r\n"
              "\r\n"
              "\r\n");
}

// The extra integer digit replaces a decimal, so the fields keep their width: 1234.56 fills
// ####.##, while 1234.6 leaves one blank in #####.#.
TEST(DurazReport, KilonewtonsWithOneDecimalAndOneMoreDigit) {
    const duraz::Settings settings{.si_units = true, .units = duraz::unit_labels(true)};
    EXPECT_EQ(report_bytes(settings),
              "piano  2    W =   98.7 kN    h =  7.00 m    gamma = 1.250    F =  12.3 kN\r\n"
              "piano  1    W = 1234.6 kN    h =  4.00 m    gamma = 0.800    F =   3.0 kN\r\n"
              "\r\n"
              "\r\n");
}

}  // namespace
