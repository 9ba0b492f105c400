#include "report.h"

#include <gtest/gtest.h>

#include <string>

#include "report/output_unit.h"
#include "testing/run_binary.h"

namespace {

using telai::testing::read_file;
using telai::testing::temp_dir;

// A plan whose results fill the fields to their edges: four digits of area, a
// negative coordinate as wide as its field.
zento::PlanResults plan_with_results() {
    return {.area = 1234.5f, .centroid_x = -12.25f, .centroid_y = 0.5f, .gyration_radius = 7.25f};
}

template <class Print>
std::string written_on_a_file(Print print) {
    const std::string path = temp_dir("zento_report") + "/RAPPORTO.TXT";
    telai::OutputUnit unit;
    unit.open(path, telai::OpenMode::create);
    print(unit);
    unit.close();
    return read_file(path);
}

// The output unit's lines have no unit after x; the screen's have "m" after both
// coordinates and end with the prompt left open for the key press.
TEST(ZentoPlanReport, ScreenAndOutputUnitLines) {
    const zento::PlanResults p = plan_with_results();
    EXPECT_EQ(written_on_a_file([&](telai::PrintTarget& t) { zento::print_unit_report(t, p); }),
              "\r\n\r\n"
              "Area =1234.50 m2\r\n"
              "Coordinate del baricentro:     x =-12.25      y =  0.50 m\r\n"
              "Raggio d'inerzia:             r =  7.25 m\r\n");
    EXPECT_EQ(written_on_a_file([&](telai::PrintTarget& t) { zento::print_screen_report(t, p); }),
              "Area =1234.50 m2\r\n"
              "Coordinate del baricentro:    x =-12.25 m    y =  0.50 m\r\n"
              "Raggio d'inerzia:             r =  7.25 m\r\n"
              "premi un tasto per continuare");
}

}  // namespace
