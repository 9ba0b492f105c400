/*
 * Lays out one storey's results as fixed-width lines on the report output; no figure is worked out
 * here. Figures that may be missing are looked up before the line that needs them, so a storey
 * whose distribution broke off is printed down to that point and its stop is raised there. The
 * general figures come first, then the shear along x and the shear along y, each closed by the
 * same pair of frame tables.
 */
#include "results_report.h"

#include "run/run.h"

namespace quarne {

using telai::print;
using telai::print_empty_lines;
using telai::print_line;
using telai::print_using;

namespace {

// Row of one frame: number, position, stiffness, translational + torsional share
// = its part of the shear. The "+" is a literal: a negative torsional share shows
// its own minus sign after it.
const std::string frame_row =
    "     ###       ####.## m    #####.##      ####.##  + ####.##   =####.## \\\\";

// Serves both tables: position is an ordinate for a frame along x and an abscissa for a frame
// along y.
void print_frame_row(long n, float position, float stiffness, const FrameShare& s, const UnitLabels& u) {
    print_using(telai::report(), frame_row,
                {n, position, stiffness, s.translational_share, s.torsional_share, s.total,
                 u.force});
}

// A figure of the storey that the distribution may not have reached: without it
// the storey's stop is raised here.
template <class Figure>
const Figure& reached(const StoreyResults& r, const std::optional<Figure>& figure) {
    // The dereference below relies on stop_here() not returning when the figure is missing.
    if (!figure) r.stop_here();
    return *figure;
}

// The shear case is fetched before anything is printed, so a missing one leaves no line of this
// block. Both tables appear under either shear, because the torque gives a share to the cross
// frames too.
void print_shares(const Building& b, const StoreyResults& r, const ShearBlock& block, const UnitLabels& u) {
    auto& out = telai::report();
    const ShearCase& c = reached(r, block.shear_case);
    print_line(out);
    // The moment label has a field of three characters, for "kNm" or "tm ", against two for the
    // force label.
    print_using(out, "    Qx =####.## \\\\      Qy =####.## \\\\      M =#####.## \\ \\",
                {c.shear_component_x, u.force, c.shear_component_y, u.force, c.torque, u.moment});
    print_line(out);
    print_line(out, "      TELAI PARALLELI ALL'ASSE X");
    print_line(out, "    telaio      ordinata     rigidezza     taglio");
    for (long i = 1; i <= b.frame_count_x; ++i) {
        // Frames are numbered from 1 and the shares are stored from 0, so frame 1 takes element 0.
        // The share is taken before its row is printed, which keeps the rows above when the stop
        // comes here.
        const FrameShare& s = r.derived(block.x_frame_shares, static_cast<std::size_t>(i - 1));
        print_frame_row(i, b.frame_ordinate(i), b.frame_stiffness_x(i), s, u);
    }
    print_line(out);
    print_line(out, "      TELAI PARALLELI ALL'ASSE Y");
    print_line(out, "    telaio       ascissa     rigidezza     taglio");
    for (long j = 1; j <= b.frame_count_y; ++j) {
        const FrameShare& s = r.derived(block.y_frame_shares, static_cast<std::size_t>(j - 1));
        print_frame_row(j, b.frame_abscissa(j), b.frame_stiffness_y(j), s, u);
    }
}

}  // namespace

void print_storey_report(const Building& b, const Settings& settings, const StoreyResults& r) {
    const UnitLabels& u = settings.units;
    const StoreyLoad& load = r.load;
    const Shear& q = r.shear;
    // Fetched ahead of the first print: a storey without stiffness figures gets no line at all,
    // not even its PIANO heading.
    const StoreyFigures& f = reached(r, r.figures);
    auto& out = telai::report();
    print(out, {"    PIANO ", r.storey});
    print_empty_lines(out, 2);
    print_using(out, "    forza  ####.## \\\\     posizione :      x  = ##.## m      y  = ##.## m",
                {load.storey_load, u.force, load.load_x, load.load_y});
    print_line(out);
    print_using(out, "    taglio ####.## \\\\     posizione :      xQ = ##.## m      yQ = ##.## m",
                {q.shear, u.force, q.shear_x, q.shear_y});
    print_line(out);
    print_using(out, "    baricentro rigidezze :                 xG = ##.## m      yG = ##.## m",
                {f.centre_x, f.centre_y});
    print_line(out);
    print_using(out, "    somma e momento d'inerzia rigidezze :  #####.##   #####.##   #####.##",
                {f.stiffness_sum_x, f.stiffness_sum_y, f.torsion_stiffness});

    print_empty_lines(out, 2);
    print_line(out, "             DURAZ IN DIREZIONE X");
    print_line(out);
    // The ratio is looked up while the arguments are being built, so when it is missing the title
    // above is already on the report and this line is not.
    print_using(out, "    eccentricit\x85 :                         ex = ##.## m      Ex = ##.####",
                {f.eccentricity_x, reached(r, r.along_x.eccentricity_ratio)});
    print_using(out, "    raggio d'inerzia delle rigidezze :    rkx = ##.## m     Rkx = ##.####",
                {f.gyration_x, reached(r, r.along_x.gyration_ratio)});
    print_shares(b, r, r.along_x, u);

    print_empty_lines(out, 2);
    print_line(out, "             DURAZ IN DIREZIONE Y");
    print_line(out);
    print_using(out, "    eccentricit\x85 :                         ey = ##.## m      Ey = ##.####",
                {f.eccentricity_y, reached(r, r.along_y.eccentricity_ratio)});
    print_using(out, "    raggio d'inerzia delle rigidezze :    rky = ##.## m     Rky = ##.####",
                {f.gyration_y, reached(r, r.along_y.gyration_ratio)});
    print_shares(b, r, r.along_y, u);

    print_empty_lines(out, 3);
}

}  // namespace quarne
