// The input restated as tables: the frame once per run, the loads of every case.
#include "data_report.h"

#include <algorithm>
#include <string>

#include "report_fields.h"
#include "run/run.h"

namespace mistro {

using telai::print;
using telai::print_empty_lines;
using telai::print_line;
using telai::print_using;
using telai::report;
using telai::Sep;

namespace {

// Leaves the line open, so that the next print carries on from the same place; a later print_line
// has to close it.
void open_text(const std::string& text) { print(report(), {text}, Sep::semicolon); }

// Prints nothing when times is zero or negative.
void repeat_open(const std::string& text, long times) {
    for (long n = 0; n < times; ++n) open_text(text);
}

// Each row is printed in two parts: the storey number leaves the line open, and either branch of
// the height test then closes it.
void storey_height_table(const FrameData& frame) {
    print_line(report(), "    ALTEZZA DEI PIANI");
    print_line(report());
    print_line(report(), "    piano     altezza (m)");
    print_line(report());
    for (long j = frame.storey_count; j >= 1; --j) {
        print_using(report(), "    ###     ", {j}, Sep::semicolon);
        // A height of zero means that the columns of the storey have heights of their own, which
        // column_height_table lists next.
        if (frame.storey_height(j) > 0.0f)
            print_using(report(), "#####.##", {frame.storey_height(j)});
        else
            print_line(report(), "  variabile");
    }
}

// Heights per column, four columns to a line, for the storeys whose height is 0.
void column_height_table(const FrameData& frame) {
    // With a positive height for every storey there is nothing to list, and the return comes
    // before the blank lines so that no gap is left.
    if (frame.positive_height_count >= frame.storey_count) return;
    // The heading repeats once per column up to the four that fit on a line: two columns give two
    // groups, six give four.
    long n = std::min(frame.column_count, 4L);
    print_empty_lines(report(), 2);
    open_text("    piano   ");
    repeat_open("   pil.  altezza", n);
    print_line(report());
    open_text(std::string(12, ' '));
    repeat_open("           (m)  ", n);
    print_line(report());
    print_line(report());
    for (long j = frame.storey_count; j >= 1; --j) {
        // Zero is the exact marker of a storey with separate heights; the others already stand in
        // the table above.
        if (frame.storey_height(j) != 0.0f) continue;
        print_using(report(), "     ##     ", {j}, Sep::semicolon);
        for (long i = 1; i <= frame.column_count; ++i) {
            // Breaks the line before columns 5, 9, 13 and so on. The test i > 1 keeps column 1
            // beside its storey number, and the 12 spaces match the width of that number's
            // template, so the groups stay aligned.
            if (i > 1 && i % 4 == 1) {
                print_line(report());
                open_text(std::string(12, ' '));
            }
            print_using(report(), "   ###   ###.## ", {frame.column_label(i), frame.column_height(i, j)},
                        Sep::semicolon);
        }
        // The first call ends the open line, the second leaves a blank one between storeys.
        print_line(report());
        print_line(report());
    }
}

// Headings of a section table: one storey group, a second one when there are more storeys.
void section_headings(const FrameData& frame, const std::string& names, const std::string& units) {
    // The names and units passed in already contain the first storey group. The second group is 28
    // characters wide, like the template in section_groups, so the two must change together.
    open_text(names);
    if (frame.storey_count > 1) open_text("  piano   B     H    inerzia");
    print_line(report());
    open_text(units);
    if (frame.storey_count > 1) open_text("         (m)   (m)    (m^4) ");
    print_line(report());
    print_line(report());
}

// The storeys of one member line, top to bottom, two to a line.
void section_groups(const FrameData& frame, const Table2<float>& section, long i) {
    // Expects the caller to have left a line open after a 20-character member label.
    for (long j = frame.storey_count; j >= 1; --j) {
        // The table stores the section type as a float; it is turned into an index once, and
        // width, depth and inertia are all read with it.
        long k = telai::to_index(section(i, j));
        // With five storeys the lines hold 5 and 4, then 3 and 2, then 1. At the top storey the
        // difference is 0, so without the first test the line would break right after the member
        // label.
        if (j < frame.storey_count && (frame.storey_count - j) % 2 == 0) {
            print_line(report());
            open_text(std::string(20, ' '));
        }
        print_using(report(), "   ##  ##.## ##.## ##.######",
                    {j, frame.section_width(k), frame.section_depth(k), frame.section_inertia(k)},
                    Sep::semicolon);
    }
    print_line(report());
    print_line(report());
}

void beam_section_table(const FrameData& frame) {
    print_line(report(), "    LUCI E SEZIONI DELLE TRAVI");
    print_line(report());
    section_headings(frame, "     campata   luce   piano   B     H    inerzia",
                     "                (m)          (m)   (m)    (m^4) ");
    for (long i = 1; i <= frame.span_count(); ++i) {
        // The label, with its span length, fills exactly the 20 characters that section_groups
        // leaves blank on continuation lines.
        print_using(report(), "    ### -###  ##.## ",
                    {frame.column_label(i), frame.column_label(i + 1), frame.span_length(i)}, Sep::semicolon);
        section_groups(frame, frame.beam_section, i);
    }
}

void column_section_table(const FrameData& frame) {
    print_line(report(), "    SEZIONI DEI PILASTRI");
    print_line(report());
    section_headings(frame, "    pilastro          piano   B     H    inerzia",
                     "                             (m)   (m)    (m^4) ");
    for (long i = 1; i <= frame.column_count; ++i) {
        // Padded to the same 20 characters as the beam label, since both tables share
        // section_groups.
        print_using(report(), "      ###           ", {frame.column_label(i)}, Sep::semicolon);
        section_groups(frame, frame.column_section, i);
    }
}

// The values of one member line of a load table, four storeys to a line.
void load_groups(const FrameData& frame, const std::string& value_template, const Table2<float>& values,
                 long i) {
    for (long j = frame.storey_count; j >= 1; --j) {
        // With six storeys the first line holds 6 to 3 and the second 2 and 1. The indent of 12
        // equals the width of the member labels printed by print_load_tables.
        if (j < frame.storey_count && (frame.storey_count - j) % 4 == 0) {
            print_line(report());
            open_text(std::string(12, ' '));
        }
        print_using(report(), value_template, {j, values(i, j)}, Sep::semicolon);
    }
    print_line(report());
    print_line(report());
}

void load_headings(const FrameData& frame, const std::string& first, const std::string& group,
                   const std::string& unit) {
    // Fewer than four storeys get only as many heading groups as there are values on the line.
    long n = std::min(frame.storey_count, 4L);
    open_text(first);
    repeat_open(group, n);
    print_line(report());
    open_text(std::string(12, ' '));
    repeat_open(unit, n);
    print_line(report());
    print_line(report());
}

}  // namespace

void print_data_report(const FrameData& frame, const Settings& settings) {
    print_line(report(), "    " + frame.title);
    print_empty_lines(report(), 3);
    storey_height_table(frame);
    column_height_table(frame);
    print_empty_lines(report(), 3);
    beam_section_table(frame);
    print_empty_lines(report(), 3);
    column_section_table(frame);
    print_empty_lines(report(), 3);
    // Shows modulus_as_read, in the unit of the input, and not elastic_modulus. The label is
    // padded to six characters so that both unit systems take the same width.
    print(report(), {"    Modulo di elasticita` = ", frame.modulus_as_read,
                     " " + left_aligned(settings.units.modulus, 6)});  // " kg/cm2", " N/mm2 "
}

// The general heading is printed even for a case without loads; each of the three tables appears
// only if its flag is set.
void print_load_tables(const FrameData& frame, const Settings& settings, const LoadCase& load) {
    const UnitLabels& u = settings.units;
    // Beam and moment units are padded to 16 characters in all, the width of one storey group, so
    // that they fall under the repeated headings. The force unit is printed once and only has to
    // line up with a single column.
    const std::string beam_unit = right_aligned("(" + u.load + ")", 15) + " ";       // "          (t/m) "
    const std::string moment_unit = right_aligned("(" + u.moment + ")", 14) + "  ";  // "          (tm)  "
    const std::string force_unit = right_aligned("(" + u.force + ")", 18);           // "               (t)"
    // Beam loads and node moments share this template, so both take the decimals of the forces.
    const std::string member_value = "    ##  " + figure(7, u.force_decimals) + " ";
    const std::string force_value = "     ##     " + figure(7, u.force_decimals);

    print_empty_lines(report(), 5);
    print_line(report(), "    CARICHI");
    if (load.has_beam_loads) {
        print_empty_lines(report(), 3);
        print_line(report(), "    CARICHI VERTICALI");
        print_line(report());
        load_headings(frame, "     campata", "   piano  carico", beam_unit);
        for (long i = 1; i <= frame.span_count(); ++i) {
            print_using(report(), "    ### -###", {frame.column_label(i), frame.column_label(i + 1)},
                        Sep::semicolon);
            load_groups(frame, member_value, load.beam_load, i);
        }
    }
    if (load.has_node_moments) {
        print_empty_lines(report(), 3);
        print_line(report(), "    MOMENTI NEI NODI ");
        print_line(report());
        load_headings(frame, "    pilastro", "   piano momento", moment_unit);
        // Moments belong to nodes, so this table runs over the columns, while the one for beam
        // loads runs over the spans.
        for (long i = 1; i <= frame.column_count; ++i) {
            print_using(report(), "      ###   ", {frame.column_label(i)}, Sep::semicolon);
            load_groups(frame, member_value, load.node_moment, i);
        }
    }
    if (load.has_floor_forces) {
        print_empty_lines(report(), 3);
        print_line(report(), "    DURAZ ORIZZONTALI");
        print_line(report());
        print_line(report(), "    piano     forza");
        print_line(report(), force_unit);
        print_line(report());
        // A floor has a single force, so each storey takes a line of its own, from the top down.
        for (long j = frame.storey_count; j >= 1; --j)
            print_using(report(), force_value, {j, load.floor_force(j)});
    }
}

}  // namespace mistro
