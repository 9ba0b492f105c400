// The building as QUARNE sees it: frames parallel to x (at an ordinate y) and
// frames parallel to y (at an abscissa x), each with a lateral stiffness at the
// storey being worked on, tied by a rigid floor; the settings of the run and the
// figures computed for each storey.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/figures_up_to_stop.h"
#include "core/numeric.h"

namespace quarne {

constexpr long max_frames = 20;   // frames in each direction

// The labels the report prints after forces and moments, each as wide as its
// field: "t " and "tm " in technical units, "kN" and "kNm" in SI units.
struct UnitLabels {
    std::string force;
    std::string moment;
};

struct Settings {
    bool si_units = false;   // "/SI": data and results in kN and m
    UnitLabels units;
};

struct Building {
    long frame_count_x = 0;   // frames parallel to x
    long frame_count_y = 0;   // frames parallel to y
    float storey_count = 0;   // whole number, storeys numbered from 1 at the bottom
    telai::Table<float> frame_ordinate = telai::Table<float>(max_frames);     // y of each x frame (m)
    telai::Table<float> frame_abscissa = telai::Table<float>(max_frames);     // x of each y frame (m)
    telai::Table<float> frame_stiffness_x = telai::Table<float>(max_frames);  // at the current storey
    telai::Table<float> frame_stiffness_y = telai::Table<float>(max_frames);
    float extent_x_frames = 0;   // largest minus smallest ordinate (m)
    float extent_y_frames = 0;   // largest minus smallest abscissa (m)
};

// The force of one storey and its point of application.
struct StoreyLoad {
    float storey_load = 0;
    float load_x = 0;
    float load_y = 0;
};

// The storey shear (this storey's force and all those above) and its point.
struct Shear {
    float shear = 0;
    float shear_x = 0;
    float shear_y = 0;
};

// Stiffness figures of one storey.
struct StoreyFigures {
    float stiffness_sum_x = 0;    // Σ k of the frames parallel to x
    float stiffness_sum_y = 0;
    float centre_x = 0;           // stiffness centre
    float centre_y = 0;
    float torsion_stiffness = 0;  // polar moment of the stiffnesses about the centre
    float gyration_x = 0;         // radii of gyration of the stiffnesses
    float gyration_y = 0;
    float eccentricity_x = 0;     // lever arm of a shear along x
    float eccentricity_y = 0;     // lever arm of a shear along y
};

// A shear acting along one axis: its two components and the torque about the
// stiffness centre, positive clockwise (from y towards x): a shear along x
// acting above the centre turns the floor clockwise.
struct ShearCase {
    float shear_component_x = 0;
    float shear_component_y = 0;
    float torque = 0;
};

// One frame's part of a shear case.
struct FrameShare {
    float translational_share = 0;
    float torsional_share = 0;
    float total = 0;
};

// The block of one shear direction: the ratios to the extent of the frames, the
// shear with its torque, and the share of every frame, in the order the report
// prints them; a block that a stop cut short holds the figures before it.
struct ShearBlock {
    std::optional<float> eccentricity_ratio;   // Ex (Ey): e / extent of the frames
    std::optional<float> gyration_ratio;       // Rkx (Rky): r / extent of the frames
    std::optional<ShearCase> shear_case;       // components and torque
    std::vector<FrameShare> x_frame_shares;    // frames parallel to x, frame 1 first
    std::vector<FrameShare> y_frame_shares;    // frames parallel to y
};

// The results of one storey, read by its report, by the export and by its drawing
// sheets. The distribution works them out in the order the report prints them; the
// first figure that cannot be stored (a fatal error such as "Division by zero") ends
// them, its error is kept in `stop`, and the report raises it at that figure's line.
// The export writes the figures before it: the lines the report gets to.
struct StoreyResults : telai::FiguresUpToStop {
    float storey = 0;                        // whole number, 1 the lowest
    StoreyLoad load = {};                    // the storey's own force and its point
    Shear shear = {};                        // this storey's force and all those above
    std::optional<StoreyFigures> figures = {};   // stiffness centre, sums, radii, eccentricities
    ShearBlock along_x = {}, along_y = {};   // the shear along x, then along y
};

}  // namespace quarne
