/*
 * Prints the building's data on the report as a run of fixed-width tables set apart by three empty
 * lines. print_data_report calls one printer per table and only reads the Building, so the data
 * must have been read in full before. The beam and column tables are built alike: a row opens with
 * the frame tag or blanks of the same role, then the member's own columns, then one group of
 * section data per storey. Each piece leaves the line open, and the printer closes it once the
 * last storey is done.
 */
#include "data_report.h"

#include <string>

#include "report_rows.h"
#include "run/run.h"
#include "core/text.h"

namespace dulik {

using telai::Item;
using telai::print;
using telai::print_empty_lines;
using telai::print_line;
using telai::print_using;
using telai::report;
using telai::Sep;

namespace {

// `i` is the storey or floor and `s` the section type whose sizes are looked up. The semicolon
// keeps the line open, so the caller has to end the row.
void print_section_group(const Building& b, long i, long s) {
    print_using(report(), "   ## ##.## #.## #.######",
                {Item(i), Item(b.section_b(s)), Item(b.section_h(s)), Item(b.section_inertia(s))},
                Sep::semicolon);
}

// Heading with one group, or two when there are two storeys or more.
void print_heading(const Building& b, const std::string& first, const char* second) {
    print_line(report(), b.storeys > 1 ? first + second : first);
}

void print_storey_heights(const Building& b) {
    print_line(report(), "    ALTEZZA DEI PIANI");
    print_line(report());
    print_line(report(), "    piano     altezza (m)");
    print_line(report());
    // Storey 1 is the lowest, so counting down puts the top storey on the first row, as in a
    // drawing of the building.
    for (long i = b.storeys; i >= 1; --i)
        print_using(report(), "    ###     #####.##", {Item(i), Item(b.storey_height(i))});
}

// The x frames, then after an empty line the y frames.
void print_frame_positions(const Building& b) {
    print_line(report(), "    POSIZIONE DEI TELAI");
    print_line(report());
    print_line(report(), "    telaio        distanza dall'asse (m)");
    print_line(report());
    for (long t = 1; t <= b.frames; ++t) {
        // Frames are numbered through both directions, x first: with nx = 3 and ny = 2 the empty
        // line comes before t = 4, the first y frame.
        if (t == b.nx + 1) print_line(report());
        print_using(report(), "    ### !          #####.##",
                    {Item(b.position(t)), Item(telai::capitals(axis_letter(b, t))),
                     Item(b.frame_distance(t))});
    }
}

// One row per span: its two column numbers, its length and the section of every
// floor from the top down, two floors to a row.
void print_beams(const Building& b) {
    print_line(report(), "    LUCI E SEZIONI DELLE TRAVI");
    print_line(report());
    print_heading(b, "    telaio  campata  luce   piano  B    H   inerzia", "  piano  B    H   inerzia");
    print_heading(b, "                      (m)         (m)  (m)   (m^4) ", "        (m)  (m)   (m^4) ");
    for (long t = 1; t <= b.frames; ++t) {
        print_line(report());
        // Span k lies between column entries k and k + 1, so the loop stops one short of the last
        // entry: entries 5 to 8 give spans 5, 6 and 7.
        for (long k = b.first_entry(t); k < b.last_entry(t); ++k) {
            if (k == b.first_entry(t))
                print_frame_tag(b, t, "     ## !", axis_letter(b, t));
            else
                print_text(frame_tag_blanks);
            print_using(report(), "  ### -### ##.## ",
                        {Item(b.column_number(k)), Item(b.column_number(k + 1)),
                         Item(b.span_length(k))},
                        Sep::semicolon);
            for (long i = b.storeys; i >= 1; --i) {
                // 26 equals what the two formats above put before the first group, 9 characters
                // for the tag and 17 for the span; a change to either format has to be carried
                // over here.
                fold_storey_groups(b, i, 2, 26);
                print_section_group(b, i, b.beam_type(k, i));
            }
            print_line(report());
        }
    }
}

// One row per column entry: its number and the section of every storey from the
// top down, two storeys to a row.
void print_columns(const Building& b) {
    print_line(report(), "    SEZIONI DEI PILASTRI");
    print_line(report());
    print_heading(b, "    telaio  pilastro        piano  B    H   inerzia", "  piano  B    H   inerzia");
    print_heading(b, "                                  (m)  (m)   (m^4) ", "        (m)  (m)   (m^4) ");
    for (long t = 1; t <= b.frames; ++t) {
        print_line(report());
        // The last entry is included here, so a frame of four columns has four rows in this table
        // and three in the one of the beams.
        for (long k = b.first_entry(t); k <= b.last_entry(t); ++k) {
            if (k == b.first_entry(t))
                print_frame_tag(b, t, "     ## !", axis_letter(b, t));
            else
                print_text(frame_tag_blanks);
            print_using(report(), "     ###         ", {Item(b.column_number(k))}, Sep::semicolon);
            for (long i = b.storeys; i >= 1; --i) {
                fold_storey_groups(b, i, 2, 26);
                print_section_group(b, i, b.column_type(k, i));
            }
            print_line(report());
        }
    }
}

}  // namespace

void print_data_report(const Building& b, const Settings& settings) {
    print_line(report(), "    " + b.title);
    print_empty_lines(report(), 3);
    print_storey_heights(b);
    print_empty_lines(report(), 3);
    print_frame_positions(b);
    print_empty_lines(report(), 3);
    print_beams(b);
    print_empty_lines(report(), 3);
    print_columns(b);
    print_empty_lines(report(), 3);
    // The modulus is printed as it was typed, next to its unit label; the converted e_modulus is
    // not shown.
    print(report(), {"    Modulo di elasticita` = ", b.modulus_read, settings.units.modulus});
}

}  // namespace dulik
