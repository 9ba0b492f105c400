/*
 * Reads the results of QUARNE and DULIK into one table form, frame by storey for each direction of
 * the forces, then picks for every cell the run that governs. Frames keep the order of the
 * building file, so the programs' own numbering, which restarts in each direction, is translated
 * on the way in. The runs and the force points must be parallel lists, because the eccentricity's
 * sign is looked up by the run's index.
 */
#include "frame_shares.h"

#include <cmath>

#include "distribution.h"
#include "frame_names.h"

namespace catena {

namespace {

// The frame of the building file that a program numbers `number` in `direction`.
std::size_t frame_index(const std::vector<Frame>& frames, const telai::Json& direction, const telai::Json& number) {
    const Direction d = direction.get<std::string>() == "x" ? Direction::x : Direction::y;
    // Number 1 is the first frame along that axis, hence the - 1; at() throws if the direction has
    // no such frame.
    return frames_along(frames, d).at(static_cast<std::size_t>(number.get<long>() - 1));
}

ShareRun empty_run(std::size_t frames, std::size_t storeys) {
    ShareRun run;
    // Every frame has a slot for every storey from the start, so an entry the document does not
    // list keeps its default share.
    run.along_x.assign(frames, std::vector<Share>(storeys));
    run.along_y = run.along_x;
    return run;
}

}  // namespace

ShareRun quarne_run(const telai::Json& doc, const std::vector<Frame>& frames, std::size_t storeys) {
    ShareRun run = empty_run(frames.size(), storeys);
    run.shear.assign(storeys, 0.0f);
    run.stiffness_centre.assign(storeys, Point{});
    for (const telai::Json& storey : doc.at("results").at("storeys")) {
        const auto j = static_cast<std::size_t>(storey.at("storey").get<long>() - 1);
        run.shear.at(j) = json_number(storey.at("shear"));
        const telai::Json& centre = storey.at("stiffness_centre");
        run.stiffness_centre.at(j) = {json_number(centre.at("x")), json_number(centre.at("y"))};
        for (const char* axis : {"x", "y"})
            for (const telai::Json& f : storey.at(axis).at("frames")) {
                auto& shares = axis[0] == 'x' ? run.along_x : run.along_y;
                // The block gives the direction of the forces and the entry the frame's own: a y
                // frame listed in block "x" goes into along_x.
                shares.at(frame_index(frames, f.at("direction"), f.at("frame"))).at(j) = {
                    json_number(f.at("translational")), json_number(f.at("torsional")), json_number(f.at("total"))};
            }
    }
    return run;
}

ShareRun dulik_run(const telai::Json& doc, const std::vector<Frame>& frames, std::size_t storeys,
                   const StepRun& step) {
    ShareRun run = empty_run(frames.size(), storeys);
    for (const telai::Json& lc : doc.at("results").at("load_cases")) {
        // Any case other than 1 is taken as the forces along y.
        auto& shares = lc.at("case").get<long>() == 1 ? run.along_x : run.along_y;
        for (const telai::Json& f : lc.at("frames")) {
            const std::size_t i = frame_index(frames, f.at("direction"), f.at("frame"));
            for (const telai::Json& s : f.at("storeys")) {
                // The null must be caught before the number is read, while the frame is known and
                // can be named in the message.
                if (s.at("shear").is_null())
                    throw StepStopped(step.title + ": il taglio di " + frame_label(frames, i) +
                                          " supera il campo dei numeri",
                                      {}, {json_name(step)}, 2);
                shares.at(i).at(static_cast<std::size_t>(s.at("storey").get<long>() - 1)).total =
                    json_number(s.at("shear"));
            }
        }
    }
    return run;
}

MethodShares method_shares_of(const ChainResults& r) {
    MethodShares m;
    m.quarne_x = governing_shares(r.quarne_runs, r.force_points, Direction::x);
    m.quarne_y = governing_shares(r.quarne_runs, r.force_points, Direction::y);
    // Without this test governing_shares would read run 0 of an empty list.
    if (r.share_dulik) {
        m.dulik_x = governing_shares(r.dulik_runs, r.force_points, Direction::x);
        m.dulik_y = governing_shares(r.dulik_runs, r.force_points, Direction::y);
    }
    return m;
}

std::vector<std::vector<GoverningShare>> governing_shares(const std::vector<ShareRun>& runs,
                                                          const std::vector<ForcePoints>& points, Direction action) {
    // Any name other than "piu" and "meno" counts as no eccentricity.
    auto sign = [&](std::size_t k) { return points[k].name == "piu" ? 1 : points[k].name == "meno" ? -1 : 0; };
    // The return type is spelled out so that the lambda gives a reference; a plain auto would copy
    // the whole table at each call.
    auto of = [&](std::size_t k) -> const std::vector<std::vector<Share>>& {
        return action == Direction::x ? runs[k].along_x : runs[k].along_y;
    };
    std::vector<std::vector<GoverningShare>> governing;
    for (const auto& frame : of(0)) {
        governing.emplace_back();
        // The first run is the starting point for every cell, so there must be at least one run.
        for (const Share& s : frame) governing.back().push_back({s, sign(0)});
    }
    for (std::size_t k = 1; k < runs.size(); ++k)
        for (std::size_t i = 0; i < governing.size(); ++i)
            for (std::size_t j = 0; j < governing[i].size(); ++j) {
                const Share& s = of(k)[i][j];
                // Sizes are compared but the signed share is kept. For totals 4, -5 and 5 the
                // second run governs with -5: the strict test lets the third not replace it. Each
                // cell chooses on its own, so neighbouring storeys may come from different runs.
                if (std::fabs(s.total) > std::fabs(governing[i][j].share.total)) governing[i][j] = {s, sign(k)};
            }
    return governing;
}

}  // namespace catena
