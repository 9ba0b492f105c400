// The screen drawing of each plan: the plan on the graphics screen, below the text
// rows of its results.
#pragma once
#include "screen/graphics.h"
#include "model.h"

namespace zento {

// The window that fits the plan's bounding box into the drawing area.
PlanWindow plan_window(const Plan& p);

// Graphics screen of the run: the 640 x 200 two-colour mode, drawing area rows 56-199.
void enter_plan_screen();
// Outline and centroid cross of the plan on `screen`, after clearing it.
void draw_plan_on(telai::GraphicsScreen& screen, const Plan& p, const PlanResults& r);
// The drawing of one plan on the run's screen, shown on a terminal and saved as
// the PNG numbered `plan_number` when asked; the text cursor ends at row 1, column 1.
void draw_plan(int plan_number, const Plan& p, const PlanResults& r);
void leave_plan_screen();
// The key press after a plan; a user break there first gives the screen back to
// text, so that the stop's lines stand on the text rows, not over the drawing.
void wait_for_key_after_plan();

}  // namespace zento
