#include "results_report.h"

#include "distribution.h"
#include "run/run.h"

namespace quarne {

using telai::divide;
using telai::print;
using telai::print_empty_lines;
using telai::print_line;
using telai::print_using;
using telai::store;
using telai::x;

namespace {

// Row of one frame: number, position, stiffness, translational + torsional share
// = its part of the shear. The "+" is a literal: a negative torsional share shows
// its own minus sign after it.
const std::string frame_row =
    "     ###       ####.## m    #####.##      ####.##  + ####.##   =####.## \\\\";

void print_frame_row(long n, float position, float stiffness, const FrameShare& s, const UnitLabels& u) {
    print_using(telai::report(), frame_row,
                {n, position, stiffness, s.translational_share, s.torsional_share, s.total,
                 u.force});
}

void print_shares(const Building& b, const StoreyFigures& f, ShearBlock& block, const UnitLabels& u) {
    auto& out = telai::report();
    const ShearCase& c = *block.shear_case;
    print_line(out);
    print_using(out, "    Qx =####.## \\\\      Qy =####.## \\\\      M =#####.## \\ \\",
                {c.shear_component_x, u.force, c.shear_component_y, u.force, c.torque, u.moment});
    print_line(out);
    print_line(out, "      TELAI PARALLELI ALL'ASSE X");
    print_line(out, "    telaio      ordinata     rigidezza     taglio");
    for (long i = 1; i <= b.frame_count_x; ++i) {
        block.x_frame_shares.push_back(x_frame_share(b, f, c, i));
        print_frame_row(i, b.frame_ordinate(i), b.frame_stiffness_x(i), block.x_frame_shares.back(), u);
    }
    print_line(out);
    print_line(out, "      TELAI PARALLELI ALL'ASSE Y");
    print_line(out, "    telaio       ascissa     rigidezza     taglio");
    for (long j = 1; j <= b.frame_count_y; ++j) {
        block.y_frame_shares.push_back(y_frame_share(b, f, c, j));
        print_frame_row(j, b.frame_abscissa(j), b.frame_stiffness_y(j), block.y_frame_shares.back(), u);
    }
}

// A ratio to the extent of the frames, stored before it is printed (an extent of
// zero stops the run here, before anything of the line is written).
float ratio(float length, float extent) { return store(divide(x(length), x(extent))); }

}  // namespace

void print_storey_report(const Building& b, StoreyResults& r, const Settings& settings) {
    const UnitLabels& u = settings.units;
    const StoreyLoad& load = r.load;
    const Shear& q = r.shear;
    const StoreyFigures& f = *r.figures;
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
    r.along_x.eccentricity_ratio = ratio(f.eccentricity_x, b.extent_x_frames);
    print_using(out, "    eccentricit\x85 :                         ex = ##.## m      Ex = ##.####",
                {f.eccentricity_x, *r.along_x.eccentricity_ratio});
    r.along_x.gyration_ratio = ratio(f.gyration_x, b.extent_x_frames);
    print_using(out, "    raggio d'inerzia delle rigidezze :    rkx = ##.## m     Rkx = ##.####",
                {f.gyration_x, *r.along_x.gyration_ratio});
    r.along_x.shear_case = shear_along_x(q, f);
    print_shares(b, f, r.along_x, u);

    print_empty_lines(out, 2);
    print_line(out, "             DURAZ IN DIREZIONE Y");
    print_line(out);
    r.along_y.eccentricity_ratio = ratio(f.eccentricity_y, b.extent_y_frames);
    print_using(out, "    eccentricit\x85 :                         ey = ##.## m      Ey = ##.####",
                {f.eccentricity_y, *r.along_y.eccentricity_ratio});
    r.along_y.gyration_ratio = ratio(f.gyration_y, b.extent_y_frames);
    print_using(out, "    raggio d'inerzia delle rigidezze :    rky = ##.## m     Rky = ##.####",
                {f.gyration_y, *r.along_y.gyration_ratio});
    r.along_y.shear_case = shear_along_y(q, f);
    print_shares(b, f, r.along_y, u);

    print_empty_lines(out, 3);
}

}  // namespace quarne
