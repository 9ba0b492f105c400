/*
 * Prints the input back as tables: first the frame with its sections and moduli, then the loads of
 * a condition. Rows are built from left to right, with a semicolon separator holding the line open
 * until the last field ends it. print_loads reads the nodal table as loads, so it has to run
 * before the member end actions turn that table into support actions.
 */
#include "data_report.h"

#include "run/run.h"
#include "report/printer.h"

namespace korvel {

using telai::print_line;
using telai::print_using;
using telai::Sep;

void print_data_report(const Frame& frame, const Settings& settings) {
    auto& out = telai::report();
    print_line(out, "    " + frame.title);

    telai::print_empty_lines(out, 3);
    print_line(out, "    COORDINATE E VINCOLI DEI NODI");
    print_line(out);
    // The spring columns appear only when some direction has an elastic support.
    if (frame.elastic)
        print_line(out, "    nodo      x (m)       y (m)     vincolo      rigidezza del vincolo");
    else
        print_line(out, "    nodo      x (m)       y (m)     vincolo");
    print_line(out);
    for (long i = 1; i <= frame.node_count; ++i) {
        // With elastic supports the line stays open for the three spring columns; otherwise it
        // ends here.
        print_using(out, "    ###    #####.##    #####.##       \\ \\  ",
                    {i, frame.node_x(i), frame.node_y(i), frame.code(i)},
                    frame.elastic ? Sep::semicolon : Sep::end);
        if (!frame.elastic) continue;
        for (int j = 1; j <= 3; ++j) {
            const Sep sep = j < 3 ? Sep::semicolon : Sep::end;
            // The dash text is 12 characters wide, like the number template beside it, so a
            // direction without a spring keeps the columns aligned.
            if (frame.spring(i, j) != 0.0f)
                print_using(out, " ##.####^^^^", {frame.spring(i, j)}, sep);
            else
                telai::print(out, {"       -    "}, sep);
        }
    }

    telai::print_empty_lines(out, 3);
    print_line(out, "    DATI RELATIVI ALLE TRAVI");
    print_line(out);
    print_line(out, "    asta   estremi       b (m)        h (m)      area (m^2)    inerzia (m^4)");
    print_line(out);
    for (long m = 1; m <= frame.member_count; ++m) {
        // Width and depth are looked up by section number, area and inertia by member number.
        const long s = frame.section(m);
        print_using(out, "   ####   ### ###     #####.##     #####.##    #####.####    #####.######",
                    {m, frame.start_as_read(m), frame.end_as_read(m), frame.width(s), frame.depth(s),
                     frame.area(m), frame.inertia(m)});
    }

    telai::print_empty_lines(out, 3);
    // The hex escape must be followed by a character that is not a hex digit, here a space, or
    // that character would be taken into the escape.
    telai::print(out, {"    Modulo di elasticit\x85 = ", frame.e_read, settings.units.modulus});
    if (settings.shear_deformation)
        telai::print(out, {"    Modulo di elasticit\x85 tangenziale = ", frame.g_read, settings.units.modulus});
}

void print_loads(const Frame& frame, const Settings& settings, const Loads& loads) {
    auto& out = telai::report();
    telai::print_empty_lines(out, 3);
    // The count as read decides on the table, not the values: records that are all zero still give
    // the headings, with no rows below.
    if (loads.nodal_load_count_read != 0.0f) {
        print_line(out, "    CARICHI NODALI");
        print_line(out);
        print_line(out, settings.units.nodal_loads);
        print_line(out);
        for (long i = 1; i <= frame.node_count; ++i) {
            // Rows follow the node numbers and not the order of the records, and a node appears
            // once with the values its table entry holds.
            if (loads.nodal(i, 1) == 0.0f && loads.nodal(i, 2) == 0.0f && loads.nodal(i, 3) == 0.0f) continue;
            print_using(out, "    ### ", {i}, Sep::semicolon);
            print_using(out, settings.load_template, {loads.nodal(i, 1), loads.nodal(i, 2), loads.nodal(i, 3)});
        }
        print_line(out);
        print_line(out);
    }
    if (loads.member_load_count_read != 0.0f) {
        print_line(out, "    CARICHI SULLE ASTE");
        print_line(out);
        print_line(out, settings.units.member_loads);
        print_line(out);
        // A member load has two components, so the template is given two values here against three
        // for a node.
        for (long m = 1; m <= frame.member_count; ++m) {
            if (loads.member(m, 1) == 0.0f && loads.member(m, 2) == 0.0f) continue;
            print_using(out, "    ### ", {m}, Sep::semicolon);
            print_using(out, settings.load_template, {loads.member(m, 1), loads.member(m, 2)});
        }
    }
}

}  // namespace korvel
