// Storey stiffness of the separate plane frames of the data set ("/R"). A span
// whose beams have zero inertia in every floor divides two frames; the rigid
// floors still give them the same storey drift, so the table shows how each
// storey shear divides among the frames and the stiffness of each one.
#include "run.h"
#include "mistro.h"

namespace mistro {

using telai::print_line;
using telai::print_using;
using telai::report;
using telai::Sep;
using telai::store;
using telai::x;

void find_frames(const FrameData& frame, Frames& frames) {
    frames.frame_count = 1;
    for (long i = 1; i <= frame.span_count(); ++i) {
        bool separating = true;
        for (long j = 1; j <= frame.storey_count; ++j)
            if (frame.beam_inertia(i, j) != 0.0f) separating = false;
        if (separating) {
            frames.frame_end(frames.frame_count) = i;
            frames.frame_count += 1;
        }
    }
    frames.frame_end(frames.frame_count) = frame.column_count;
}

void print_frame_stiffness(const FrameData& frame, const Settings& settings, const Frames& frames,
                           const MemberActions& a) {
    const bool si = settings.use_si;
    const long ns = frame.storey_count;

    // Shear of each frame: the sum of its column shears, left to right.
    Table2<float> frame_shear(frames.frame_count, max_storeys + 1);
    for (long j = 1; j <= ns; ++j) {
        long first = 1;
        for (long t = 1; t <= frames.frame_count; ++t) {
            float sum = 0.0f;
            for (long i = first; i <= frames.frame_end(t); ++i) sum = store(x(sum) + x(a.column_shear(i, j)));
            frame_shear(t, j) = sum;
            first = frames.frame_end(t) + 1;
        }
    }

    // Drift of each storey from the floor displacements (floor 0 does not move).
    Table<float> relative_displacement(max_storeys + 1);
    if (ns >= 1) relative_displacement(1) = a.floor_displacement(1);
    for (long j = 2; j <= ns; ++j)
        relative_displacement(j) = store(x(a.floor_displacement(j)) - x(a.floor_displacement(j - 1)));

    print_line(report(), "    RIGIDEZZE DEI TELAI:");
    print_line(report());
    print_line(report(), si ? "    telaio  piano       Taglio (kN)    Spost.rel. (mm)     Rigidezza (kN/mm)"
                            : "    telaio  piano       Taglio (t)     Spost.rel. (mm)     Rigidezza (t/mm)");
    print_line(report());
    const std::string first_row =
        si ? "      ##     ##        #######.#          " : "      ##     ##        ######.##          ";
    const std::string other_row =
        si ? "             ##        #######.#          " : "             ##        ######.##          ";
    const std::string tail = si ? "###.###             #####.##" : "###.###             ####.###";
    for (long t = 1; t <= frames.frame_count; ++t) {
        for (long j = ns; j >= 1; --j) {
            if (j == ns)
                print_using(report(), first_row, {t, j, frame_shear(t, j)}, Sep::semicolon);
            else
                print_using(report(), other_row, {j, frame_shear(t, j)}, Sep::semicolon);
            const float millimetres = store(x(relative_displacement(j)) * 1000);
            if (relative_displacement(j) == 0.0f) {
                // No drift, no stiffness: a dash where the ratio would stand.
                print_using(report(), tail, {millimetres}, Sep::semicolon);
                print_line(report(), "       -");
            } else {
                const float stiffness =
                    store(telai::divide(x(frame_shear(t, j)), x(relative_displacement(j)) * 1000));
                print_using(report(), tail, {millimetres, stiffness});
            }
        }
        print_line(report());
    }
    print_line(report());
    print_line(report());
}

}  // namespace mistro
