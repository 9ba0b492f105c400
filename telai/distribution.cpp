/*
 * Writes the data text for QUARNE, runs the program once for each set of force points and reduces
 * its documents to one share per frame and storey. Stiffnesses and shares are indexed by frame,
 * then by storey from the ground up, while the data text lists the storeys from the top. QUARNE
 * numbers the frames separately in each direction, so the writing and the reading both go through
 * frames_along, whose order ties a frame's number back to its index. The runs handed back stay in
 * the order of the points, which lets the runs of two directions be paired by index.
 */
#include "distribution.h"

#include <cmath>

#include "data_text.h"
#include "frame_shares.h"

namespace catena {

// The position of an index in this list, plus one, is the frame's number in QUARNE's document; a
// change of order here would assign shares to the wrong frames.
std::vector<std::size_t> frames_along(const std::vector<Frame>& frames, Direction d) {
    std::vector<std::size_t> along;
    for (std::size_t i = 0; i < frames.size(); ++i)
        if (frames[i].input.direction == d) along.push_back(i);
    return along;
}

std::vector<ForcePoints> force_points(const BuildingInput& building, const std::vector<PlanResult>& plans) {
    // Reads the eccentricity without testing it, so it may be called only after the check below
    // has passed.
    auto moved = [&](float sign) {
        std::vector<Point> points;
        // Product and sum are formed in long double and rounded to float once, at the cast. With
        // eccentricity 0.05, a centroid at x = 10 and an extent of 20, the point goes to 11 for
        // sign +1 and to 9 for sign -1.
        const long double e = sign * static_cast<long double>(*building.eccentricity);
        for (const PlanResult& p : plans)
            points.push_back({static_cast<float>(p.centroid.x + e * p.extent_x),
                              static_cast<float>(p.centroid.y + e * p.extent_y)});
        return points;
    };
    if (!building.eccentricity) {
        std::vector<Point> centroids;
        for (const PlanResult& p : plans) centroids.push_back(p.centroid);
        // The empty name means that the run's file name gets no suffix.
        return {{"", "forze nei baricentri", centroids}};
    }
    const std::string e = number_text(*building.eccentricity);
    return {{"piu", "forze nei baricentri spostati di +" + e + " volte l'estensione della pianta", moved(1)},
            {"meno", "forze nei baricentri spostati di -" + e + " volte l'estensione della pianta", moved(-1)}};
}

// Each row of `stiffness`, and the points too, must hold at least as many entries as there are
// forces, since all are indexed by the same storey.
std::string quarne_data(const std::vector<Frame>& frames, const std::vector<std::vector<float>>& stiffness,
                        const std::vector<StoreyForce>& forces, const ForcePoints& points) {
    const std::vector<std::size_t> along_x = frames_along(frames, Direction::x);
    const std::vector<std::size_t> along_y = frames_along(frames, Direction::y);
    auto of = [&](const std::vector<std::size_t>& set, auto value) {
        std::vector<float> values;
        for (std::size_t i : set) values.push_back(value(i));
        return values;
    };
    DataText text;
    text.line({static_cast<float>(along_x.size()), static_cast<float>(along_y.size()),
               static_cast<float>(forces.size())});
    text.line(of(along_x, [&](std::size_t i) { return frames[i].input.position; }));
    text.line(of(along_y, [&](std::size_t i) { return frames[i].input.position; }));
    // The test comes before the decrement, so the unsigned index never runs below zero in the
    // body: three storeys give j = 2, 1, 0, and no storeys give no lines.
    for (std::size_t j = forces.size(); j-- > 0;) {
        text.line(of(along_x, [&](std::size_t i) { return stiffness[i][j]; }));
        text.line(of(along_y, [&](std::size_t i) { return stiffness[i][j]; }));
        text.line({forces[j].force, points.points[j].x, points.points[j].y});
    }
    return text.str();
}

// Needs at least one run, and no later run may have more frames or storeys than the first. Sizes
// are compared but the signed value is kept: 10 and -12 give -12, while 12 and -12 keep the
// earlier one.
std::vector<std::vector<float>> largest_shares(const std::vector<std::vector<std::vector<float>>>& runs) {
    std::vector<std::vector<float>> largest = runs.front();
    for (const auto& run : runs)
        for (std::size_t i = 0; i < run.size(); ++i)
            for (std::size_t j = 0; j < run[i].size(); ++j)
                if (std::fabs(run[i][j]) > std::fabs(largest[i][j])) largest[i][j] = run[i][j];
    return largest;
}

namespace {

// A frame's total share under the shear along its own direction: the block "x"
// of each storey for the frames parallel to x, the block "y" for the others.
std::vector<std::vector<float>> read_shares(const telai::Json& doc, const std::vector<Frame>& frames,
                                            std::size_t storeys) {
    // A frame or storey that the document doesn't list keeps a share of zero.
    std::vector<std::vector<float>> shares(frames.size(), std::vector<float>(storeys, 0.0f));
    const std::vector<std::size_t> along_x = frames_along(frames, Direction::x);
    const std::vector<std::size_t> along_y = frames_along(frames, Direction::y);
    for (const telai::Json& storey : doc.at("results").at("storeys")) {
        // Storeys count from 1 in the document, so storey 1 goes to index 0. A number of 0 would
        // wrap to a huge index, which at() turns into an exception.
        const auto j = static_cast<std::size_t>(storey.at("storey").get<long>() - 1);
        for (const char* axis : {"x", "y"}) {
            const std::vector<std::size_t>& set = axis[0] == 'x' ? along_x : along_y;
            // Frames of the other direction listed in this block are skipped, because their
            // numbers refer to the other set. With frames in the order x, y, x, number 2 in
            // direction x is index 2, while number 1 in direction y is index 1.
            for (const telai::Json& f : storey.at(axis).at("frames"))
                if (f.at("direction").get<std::string>() == axis)
                    shares.at(set.at(static_cast<std::size_t>(f.at("frame").get<long>() - 1))).at(j) =
                        json_number(f.at("total"));
        }
    }
    return shares;
}

}  // namespace

std::vector<std::vector<float>> quarne_shares(Workspace& work, const BuildingInput& building,
                                              const std::vector<Frame>& frames,
                                              const std::vector<std::vector<float>>& stiffness,
                                              const std::vector<StoreyForce>& forces,
                                              const std::vector<ForcePoints>& points, std::vector<ShareRun>& full_runs,
                                              const std::string& axis) {
    std::vector<std::vector<std::vector<float>>> runs;
    for (const ForcePoints& p : points) {
        const std::string base = axis.empty() ? "4_quarne" : "4_quarne_" + axis;
        const StepRun step{.title = "4. QUARNE, " + (axis.empty() ? "" : "forze in direzione " + axis + ", ") + p.description,
                           .program = "quarne",
                           .switches = building.si_units ? std::vector<std::string>{"/SI"} : std::vector<std::string>{},
                           .base = p.name.empty() ? base : base + "_" + p.name};
        // One document serves two readings: the shares along each frame's own direction, for the
        // maximum, and the full run, appended to what `full_runs` already holds.
        const telai::Json doc = work.run(step, quarne_data(frames, stiffness, forces, p));
        runs.push_back(read_document(step, [&] { return read_shares(doc, frames, forces.size()); }));
        full_runs.push_back(read_document(step, [&] { return quarne_run(doc, frames, forces.size()); }));
    }
    return largest_shares(runs);
}

std::vector<std::vector<float>> quarne_shares_per_direction(Workspace& work, const BuildingInput& building,
                                                            const std::vector<Frame>& frames,
                                                            const std::vector<std::vector<float>>& stiffness,
                                                            const std::vector<StoreyForce>& forces_x,
                                                            const std::vector<StoreyForce>& forces_y,
                                                            const std::vector<ForcePoints>& points,
                                                            std::vector<ShareRun>& runs) {
    // Both lists start empty and gain one run per set of points, so index k stands for the same
    // points in each.
    std::vector<ShareRun> runs_x, runs_y;
    std::vector<std::vector<float>> shares = quarne_shares(work, building, frames, stiffness, forces_x, points, runs_x, "x");
    const std::vector<std::vector<float>> shares_y =
        quarne_shares(work, building, frames, stiffness, forces_y, points, runs_y, "y");
    // The rows of the frames parallel to x keep the values of the first call; only the rows of the
    // y frames are replaced.
    for (std::size_t i : frames_along(frames, Direction::y)) shares[i] = shares_y[i];
    // The stiffnesses are the same in both runs, and so is the centre of stiffness.
    for (std::size_t k = 0; k < points.size(); ++k) {
        // The copy brings everything from the run under the x forces; only the action along y and
        // its shear are then taken from the other run.
        ShareRun run = runs_x[k];
        run.along_y = runs_y[k].along_y;
        run.shear_y = runs_y[k].shear;
        runs.push_back(run);
    }
    return shares;
}

}  // namespace catena
