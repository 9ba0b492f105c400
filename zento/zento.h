// ZENTO: area, centroid and polar radius of gyration of polygonal floor plans,
// each drawn with a cross at its centroid on the graphics screen.
#pragma once
#include "run.h"
#include "graphics.h"
#include "numeric.h"

namespace zento {

constexpr long vertex_capacity = 200;

// The plan being processed. The vertex tables are not cleared between plans: each
// plan overwrites the vertices it uses and only those are read.
struct Plan {
    telai::Table<float> vertex_x{vertex_capacity};   // m
    telai::Table<float> vertex_y{vertex_capacity};   // m
    float vertex_count = 0;                          // a real holding a whole number
    long n = 0;                                      // vertex_count as a count
    float plan_area = 0;                             // signed: > 0 counter-clockwise, m2
    float moment_x_sum = 0, moment_y_sum = 0;        // first moments, m3
    float inertia_x = 0, inertia_y = 0;              // second moments, m4
    float centroid_x = 0, centroid_y = 0;            // m
    float gyration_radius = 0;                       // m
};

extern const telai::ProgramDescriptor descriptor;

// The vertex count of the next plan; false when the plans are over (end of the
// data, or a count of 0).
bool read_vertex_count(Plan& p);
// The n pairs x, y of the plan, in order along the outline.
void read_vertices(Plan& p);
// Area, first and second moments by the triangles origin - edge, centroid, second
// moments moved to the centroid, radius of gyration.
void compute_plan(Plan& p);

// The plan window: the bounding box scaled to the drawing area's proportions and
// centred, (left, bottom) to (right, top), in metres.
struct PlanWindow {
    float left = 0, bottom = 0, right = 0, top = 0;
};
PlanWindow plan_window(const Plan& p);

// Graphics screen of the run: the 640 x 200 two-colour mode, drawing area rows 56-199.
void enter_plan_screen();
// Outline and centroid cross of the plan on `screen`, after clearing it.
void draw_plan_on(telai::GraphicsScreen& screen, const Plan& p);
// The drawing of one plan on the run's screen, shown on a terminal and saved as
// the PNG numbered `plan_number` when asked; the text cursor ends at row 1, column 1.
void draw_plan(const Plan& p, int plan_number);
void leave_plan_screen();

// The three result lines above the drawing, and the prompt at row 5.
void print_screen_report(telai::PrintTarget& screen, const Plan& p);
// Two empty lines and the three result lines on the output unit.
void print_unit_report(telai::PrintTarget& unit, const Plan& p);

void run();

}  // namespace zento
