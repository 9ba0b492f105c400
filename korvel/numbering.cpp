/*
 * Turns constraint codes and beam lists into equation numbers, then derives the semiband from
 * them. number_equations must run first, since semiband and equation_place work from the numbers
 * it leaves. It sets neither sb nor bw, so both must be stored in Equations before
 * print_equation_counts shows them.
 */
#include "numbering.h"

#include <string>

#include "report/console.h"
#include "report/printer.h"

namespace korvel {

char code_char(const Frame& frame, long node, int j) {
    const std::string& code = frame.code(node);
    return static_cast<std::size_t>(j) <= code.size() ? code[static_cast<std::size_t>(j - 1)] : '\0';
}

Equations number_equations(const Frame& frame) {
    Equations eqs;
    // -1 marks a direction not yet numbered, since 0 already means fixed.
    eqs.number.fill(-1);
    long n = 0;
    long entry = 1;
    for (long t = 1; t <= frame.beam_count; ++t) {
        // The beam's common horizontal displacement, or 0 when a node is fixed.
        long u = n + 1;
        long first = entry;
        for (; frame.beam_list(entry) != 0; ++entry)
            if (code_char(frame, frame.beam_list(entry), 1) == '1') u = 0;
        // A node listed in two beams keeps the number of the later one, even when that is 0.
        for (long p = first; p < entry; ++p) eqs.number(frame.beam_list(p), 1) = u;
        eqs.beam_equation(t) = u;
        ++entry;  // past the closing 0
        if (u != 0) ++n;
    }
    eqs.nb = n;
    for (long i = 1; i <= frame.node_count; ++i)
        for (int j = 1; j <= 3; ++j) {
            if (eqs.number(i, j) != -1) continue;
            if (code_char(frame, i, j) == '1') {
                eqs.number(i, j) = 0;
            } else {
                ++n;
                eqs.number(i, j) = n;
            }
        }
    eqs.ni = n;
    eqs.n = eqs.ni - eqs.nb;
    return eqs;
}

long semiband(const Frame& frame, const Equations& eqs) {
    long sb = 0;
    for (long m = 1; m <= frame.member_count; ++m) {
        // Crossed starting values: a member without node equations leaves hi <= lo and adds
        // nothing. In a portal whose top nodes 2 and 3 share a beam, member 2-3 has node equations
        // 2 to 5, a spread of 3.
        long lo = eqs.ni, hi = eqs.nb;
        for (long node : {frame.start(m), frame.end(m)})
            for (int j = 1; j <= 3; ++j) {
                long e = eqs.number(node, j);
                // Fixed directions (0) and beam equations (1..nb) are stored outside the node
                // band.
                if (e <= eqs.nb) continue;
                if (e < lo) lo = e;
                if (e > hi) hi = e;
            }
        if (hi > lo && hi - lo > sb) sb = hi - lo;
    }
    return sb;
}

std::string equation_place(const Frame& frame, const Equations& eqs, long e) {
    // A beam equation is named by direction 1 of the lowest-numbered node that holds it.
    for (long i = 1; i <= frame.node_count; ++i)
        for (int j = 1; j <= 3; ++j)
            if (eqs.number(i, j) == e)
                return "nodo " + std::to_string(i) + ", direzione " + std::to_string(j);
    // A beam whose nodes all went to later beams keeps an equation of its own.
    for (long t = 1; t <= frame.beam_count; ++t)
        if (eqs.beam_equation(t) == e) return "traverso " + std::to_string(t);
    return "equazione " + std::to_string(e);
}

void print_equation_counts(const Equations& eqs) {
    auto& con = telai::console();
    telai::print_line(con);
    telai::print_using(con, "#### incognite (compresi ## spostamenti di traversi)", {eqs.ni, eqs.nb});
    telai::print_using(con, "semibanda: ####           banda: ####", {eqs.sb, eqs.bw});
    telai::print_line(con);
}

}  // namespace korvel
