/*
 * Prints three reports as fixed-width tables on the unit of report(): the building's data, the
 * loads of a case and its results. A row is assembled from pieces printed with Sep::semicolon,
 * which leaves it open, and ends at a print_line or at a print without that separator. Storeys are
 * listed from the top down, and rows with one group per storey are folded. Column positions are
 * kept by hand: templates, blanks, indents and headings have matching widths, so a change to one
 * needs the others. Texts and number formats that depend on the units come from one of two tables
 * chosen by the settings.
 */
#include "reports.h"

#include <string>

#include "run.h"

namespace dulik {

using telai::Item;
using telai::print;
using telai::print_line;
using telai::print_using;
using telai::report;
using telai::Sep;

namespace {

// Unit texts and templates of the unit system in use.
struct Units {
    // Appended once per storey group under the headings of the load table, so it is 15 characters
    // wide, like load_template and node_moment_unit.
    const char* beam_load_unit;
    const char* load_template;  // beam loads and node moments
    const char* node_moment_unit;
    const char* floor_force_unit_line;
    const char* floor_force_template;
    const char* beam_results_unit_line;
    const char* column_results_unit_line;
    // Used four times in a row for beam and column results, 13 characters per value.
    const char* results_template;
    const char* modulus_unit;
};

// The initializers are matched to the fields by position alone, and since all are plain texts a
// swapped pair would still compile.
const Units technical_units{
    "         (t/m) ",
    "   ##  ####.## ",
    "         (tm)  ",
    "               (m)         (m)         (t)         (t)         (tm)",
    "     ####.##",
    "                         sinistra (tm) destra (tm) sinistra (t)  destra (t)",
    "                           sup.  (tm)   inf.  (tm)       (t)    normale (t)",
    "   ######.## ",
    " kg/cm2",
};

// Each text is as wide as its technical counterpart. The number templates give up one decimal for
// one more integer digit: 10 t is about 98 kN, so a tenth of a kN is about as fine as a hundredth
// of a tonne. Values are not converted here, only formatted.
const Units si_units{
    "         (kN/m)",
    "   ##  #####.# ",
    "         (kNm) ",
    "               (m)         (m)        (kN)        (kN)        (kNm)",
    "     #####.#",
    "                         sinistra(kNm) destra(kNm) sinistra(kN)  destra(kN)",
    "                           sup. (kNm)   inf. (kNm)      (kN)    normale(kN)",
    "   #######.# ",
    " N/mm2 ",
};

// The setting is looked up at each call, so a report follows the unit system in force while it is
// printed.
const Units& units() { return settings().si_units ? si_units : technical_units; }

// As wide as the tags "     ## !" and "    ### !", whose place it takes on later rows; the beam
// results also use it under the span numbers " ### -###", again nine characters.
const std::string nine_blanks(9, ' ');

// A computed zero prints as zero whatever its sign bit.
float shown(float v) { return v == 0 ? 0.0f : v; }

// Expects the previous row to be closed: an open row would use up the first line end and leave n -
// 1 empty lines.
void empty_lines(int n) {
    for (int j = 0; j < n; ++j) print_line(report());
}

void text(const std::string& t) { print(report(), {t}, Sep::semicolon); }

// The frame tag "## !" (or "### !") with the position and the axis letter.
void frame_tag(const Building& b, long t, const char* tmpl, bool capital) {
    // The position alone is ambiguous, since an x frame and a y frame can have the same one; the
    // letter tells them apart.
    const bool along_x = b.is_x_frame(t);
    const char* letter = capital ? (along_x ? "X" : "Y") : (along_x ? "x" : "y");
    print_using(report(), tmpl, {Item(b.position(t)), Item(letter)}, Sep::semicolon);
}

// Before floor i (below the top) a new line starts when (storeys - i) is a multiple
// of the groups per line; it is indented under the first group.
void fold(const Building& b, long i, long groups, int indent) {
    // With 7 storeys and 2 groups per line, new lines start before floors 5, 3 and 1. The top
    // floor also gives remainder 0 and is excluded, because its line is already begun by the tag.
    // groups must not be zero.
    if (i < b.storeys && (b.storeys - i) % groups == 0) {
        print_line(report());
        text(std::string(static_cast<std::size_t>(indent), ' '));
    }
}

// Here s is a section number, not a storey. The group takes 25 characters, the width of the second
// heading text, so two groups stand under their two headings.
void section_group(const Building& b, long i, long s) {
    print_using(report(), "   ## ##.## #.## #.######",
                {Item(i), Item(b.section_b(s)), Item(b.section_h(s)), Item(b.section_inertia(s))},
                Sep::semicolon);
}

// Heading with one group, or two when there are two storeys or more.
void heading(const Building& b, const std::string& first, const char* second) {
    // More than two storeys need no further group, since the rows are folded after two.
    print_line(report(), b.storeys > 1 ? first + second : first);
}

}  // namespace

// Needs only the building, so it can run before a load case is read or solved.
void print_data_report(const Building& b) {
    print_line(report(), "    " + b.title);
    empty_lines(3);

    print_line(report(), "    ALTEZZA DEI PIANI");
    print_line(report());
    print_line(report(), "    piano     altezza (m)");
    print_line(report());
    for (long i = b.storeys; i >= 1; --i)
        print_using(report(), "    ###     #####.##", {Item(i), Item(b.storey_height(i))});

    empty_lines(3);
    print_line(report(), "    POSIZIONE DEI TELAI");
    print_line(report());
    print_line(report(), "    telaio        distanza dall'asse (m)");
    print_line(report());
    for (long t = 1; t <= b.frames; ++t) {
        // The x frames come first, as 1 to nx, so this empty line separates them from the y
        // frames; without y frames it is not reached.
        if (t == b.nx + 1) print_line(report());
        print_using(report(), "    ### !          #####.##",
                    {Item(b.position(t)), Item(b.is_x_frame(t) ? "X" : "Y"),
                     Item(b.frame_distance(t))});
    }

    empty_lines(3);
    print_line(report(), "    LUCI E SEZIONI DELLE TRAVI");
    print_line(report());
    heading(b, "    telaio  campata  luce   piano  B    H   inerzia", "  piano  B    H   inerzia");
    heading(b, "                      (m)         (m)  (m)   (m^4) ", "        (m)  (m)   (m^4) ");
    for (long t = 1; t <= b.frames; ++t) {
        print_line(report());
        // Span k joins column entries k and k + 1, so the loop stops before the last entry. A
        // frame of four columns gives three rows, and a frame of one column only the empty line
        // above.
        for (long k = b.first_entry(t); k < b.last_entry(t); ++k) {
            if (k == b.first_entry(t))
                frame_tag(b, t, "     ## !", false);
            else
                text(nine_blanks);
            print_using(report(), "  ### -### ##.## ",
                        {Item(b.column_number(k)), Item(b.column_number(k + 1)),
                         Item(b.span_length(k))},
                        Sep::semicolon);
            for (long i = b.storeys; i >= 1; --i) {
                fold(b, i, 2, 26);
                section_group(b, i, b.beam_type(k, i));
            }
            // Closes the row that the section groups left open.
            print_line(report());
        }
    }

    empty_lines(3);
    print_line(report(), "    SEZIONI DEI PILASTRI");
    print_line(report());
    heading(b, "    telaio  pilastro        piano  B    H   inerzia", "  piano  B    H   inerzia");
    heading(b, "                                  (m)  (m)   (m^4) ", "        (m)  (m)   (m^4) ");
    for (long t = 1; t <= b.frames; ++t) {
        print_line(report());
        for (long k = b.first_entry(t); k <= b.last_entry(t); ++k) {
            if (k == b.first_entry(t))
                frame_tag(b, t, "     ## !", false);
            else
                text(nine_blanks);
            // The trailing blanks stand where the beam table has the second column number and the
            // length, bringing this piece to 17 characters too, so the same fold indent of 26
            // holds.
            print_using(report(), "     ###         ", {Item(b.column_number(k))}, Sep::semicolon);
            for (long i = b.storeys; i >= 1; --i) {
                fold(b, i, 2, 26);
                section_group(b, i, b.column_type(k, i));
            }
            print_line(report());
        }
    }

    empty_lines(3);
    // modulus_read goes with the unit printed here, while the equations use e_modulus: in
    // technical units 3e6 t/m2 there is 300000 kg/cm2 here.
    print(report(), {"    Modulo di elasticita` = ", b.modulus_read, units().modulus_unit});
}

namespace {
// One load table, frame by frame: a row per span (its two column numbers) or per
// column entry, holding the value of each storey from the top down, folded after
// four storeys.
void print_frame_load_table(const Building& b, const char* heading, const char* head_first,
                            const char* head_group, const std::string& unit, bool spans,
                            const telai::Table2<float>& values) {
    // The heading gets as many groups as the first line of a row: 3 for three storeys, 4 for
    // seven, whose rows then fold into 7 6 5 4 and 3 2 1.
    const long g = b.storeys <= 4 ? b.storeys : 4;
    empty_lines(3);
    print_line(report(), heading);
    print_line(report());
    // The 20 blanks equal the width of head_first, and of the tag (9) plus the number template
    // (11) in the rows below; the fold indent is the same 20.
    std::string head = head_first, unit_line(20, ' ');
    for (long j = 0; j < g; ++j) {
        head += head_group;
        unit_line += unit;
    }
    print_line(report(), head);
    print_line(report(), unit_line);
    for (long t = 1; t <= b.frames; ++t) {
        print_line(report());
        // For spans, the last column entry has no beam to its right and is left out.
        const long last = spans ? b.last_entry(t) - 1 : b.last_entry(t);
        for (long k = b.first_entry(t); k <= last; ++k) {
            if (k == b.first_entry(t))
                frame_tag(b, t, "     ## !", false);
            else
                text(nine_blanks);
            if (spans)
                print_using(report(), "  ### -### ",
                            {Item(b.column_number(k)), Item(b.column_number(k + 1))}, Sep::semicolon);
            else
                print_using(report(), "     ###   ", {Item(b.column_number(k))}, Sep::semicolon);
            for (long i = b.storeys; i >= 1; --i) {
                fold(b, i, 4, 20);
                // For a span table k is the entry at the span's left end, so values(k, i) is the
                // load between columns k and k + 1 at floor i.
                print_using(report(), units().load_template, {Item(i), Item(values(k, i))}, Sep::semicolon);
            }
            print_line(report());
        }
    }
}
}  // namespace

// Each table appears only if its kind of load is present in the case; a case with none of them
// prints the title alone.
void print_load_report(const Building& b, const LoadCase& lc) {
    const Units& u = units();
    empty_lines(5);
    print_line(report(), "    CARICHI");

    if (lc.beam_loads_present)
        print_frame_load_table(b, "    CARICHI VERTICALI", "    telaio   campata", "  piano  carico",
                               u.beam_load_unit, true, lc.beam_load);
    if (lc.node_moments_present)
        print_frame_load_table(b, "    MOMENTI NEI NODI ", "    telaio  pilastro", "  piano momento",
                               u.node_moment_unit, false, lc.node_moment);

    if (lc.floor_forces_present) {
        empty_lines(3);
        print_line(report(), "    DURAZ ORIZZONTALI");
        print_line(report());
        print_line(report(), "    piano       x           y          Fx          Fy           M");
        print_line(report(), u.floor_force_unit_line);
        print_line(report());
        for (long i = b.storeys; i >= 1; --i) {
            // The row is printed in two parts because the coordinates are in metres in both unit
            // systems, while the forces and the moment take the template of the system in use. The
            // second part ends the row.
            print_using(report(), "     ##     ####.##     ####.##",
                        {Item(i), Item(lc.floor_point_x(i)), Item(lc.floor_point_y(i))},
                        Sep::semicolon);
            print_using(report(), u.floor_force_template,
                        {Item(lc.floor_fx(i)), Item(lc.floor_fy(i)), Item(lc.floor_moment(i))});
        }
    }
}

// s must already hold the finished solution; nothing is computed here beyond the change from
// metres to millimetres.
void print_results_report(const Building& b, const Solution& s) {
    const Units& u = units();
    empty_lines(5);
    print_line(report(), "    RISULTATI");
    empty_lines(3);

    print_line(report(), "    SPOSTAMENTO DEGLI IMPALCATI");
    print_line(report());
    print_line(report(), "    telaio    impalcato      spostamento");
    print_line(report(), "                                (mm)");
    for (long t = 1; t <= b.frames; ++t) {
        print_line(report());
        for (long i = b.storeys; i >= 1; --i) {
            if (i == b.storeys)
                frame_tag(b, t, "     ## !", true);
            else
                text(nine_blanks);
            // frame_drift is the displacement of the floor from the ground, summed over the
            // storeys below, not the movement of one storey: 0.0125 m prints as 12.500. The zero
            // test comes after the scaling and catches exact zeros only, so a tiny negative value
            // keeps its sign.
            const float mm = telai::store(1000 * telai::x(s.frame_drift(t, i)));
            print_using(report(), "        ##          ####.###", {Item(i), Item(shown(mm))});
        }
    }

    empty_lines(3);
    print_line(report(), "    CARATTERISTICHE DI SOLLECITAZIONE NELLE TRAVI");
    print_line(report());
    print_line(report(), "    telaio campata piano   momento a    momento a    taglio a     taglio a");
    print_line(report(), u.beam_results_unit_line);
    for (long t = 1; t <= b.frames; ++t) {
        for (long k = b.first_entry(t); k < b.last_entry(t); ++k) {
            print_line(report());
            for (long i = b.storeys; i >= 1; --i) {
                // These tables have one row per storey and no folding. The frame tag appears once,
                // on the top storey of the first span, and the span numbers on the top storey of
                // each span; blanks of equal width keep the other rows aligned.
                const bool top = i == b.storeys;
                if (top && k == b.first_entry(t))
                    frame_tag(b, t, "    ### !", false);
                else
                    text(nine_blanks);
                if (top)
                    print_using(report(), " ### -###",
                                {Item(b.column_number(k)), Item(b.column_number(k + 1))},
                                Sep::semicolon);
                else
                    text(nine_blanks);
                print_using(report(), "  ##", {Item(i)}, Sep::semicolon);
                // Without Sep::semicolon this print ends the row.
                print_using(report(), u.results_template,
                            {Item(shown(s.beam_moment_left(k, i))),
                             Item(shown(s.beam_moment_right(k, i))),
                             Item(shown(s.beam_shear_left(k, i))),
                             Item(shown(s.beam_shear_right(k, i)))});
            }
        }
    }

    empty_lines(3);
    print_line(report(), "    CARATTERISTICHE DI SOLLECITAZIONE NEI PILASTRI");
    print_line(report());
    print_line(report(), "    telaio pilastro piano   momento      momento       taglio      sforzo");
    print_line(report(), u.column_results_unit_line);
    for (long t = 1; t <= b.frames; ++t) {
        for (long k = b.first_entry(t); k <= b.last_entry(t); ++k) {
            print_line(report());
            for (long i = b.storeys; i >= 1; --i) {
                const bool top = i == b.storeys;
                if (top && k == b.first_entry(t))
                    frame_tag(b, t, "    ### !", false);
                else
                    text(nine_blanks);
                // The number takes 7 characters, matched by the blanks below. With the tag and the
                // storey that follows, the values start after 22 characters, as in the beam table.
                if (top)
                    print_using(report(), "    ###", {Item(b.column_number(k))}, Sep::semicolon);
                else
                    text(std::string(7, ' '));
                print_using(report(), "    ##", {Item(i)}, Sep::semicolon);
                print_using(report(), u.results_template,
                            {Item(shown(s.column_moment_top(k, i))),
                             Item(shown(s.column_moment_bottom(k, i))),
                             Item(shown(s.column_shear(k, i))),
                             Item(shown(s.column_axial(k, i)))});
            }
        }
    }

    // A column that belongs to an x and a y frame is listed under both, each time with the axial
    // force from that frame alone. The note therefore tells the reader what to add to get the full
    // force.
    print_line(report());
    print_line(report(), "    L'effettivo  sforzo normale  in ciascun pilastro  si ottiene  sommando");
    print_line(report(), "    il suo peso proprio,  lo scarico dei telai ortogonali  e gli eventuali");
    print_line(report(), "    carichi concentrati.");
    empty_lines(2);
}

}  // namespace dulik
