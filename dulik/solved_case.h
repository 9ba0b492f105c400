// For the unit tests: the computation steps run in process on a data text, the
// building read and its stiffness computed, then one load case solved.
#pragma once
#include <memory>
#include <string>

#include "checks.h"
#include "input.h"
#include "load_terms.h"
#include "member_actions.h"
#include "model.h"
#include "relaxation.h"
#include "run/run.h"
#include "testing/run_binary.h"
#include "stiffness.h"

namespace dulik_test {

struct Solved {
    dulik::Settings settings;  // technical units, no echo
    std::unique_ptr<dulik::Building> b = std::make_unique<dulik::Building>();
    std::unique_ptr<dulik::LoadCase> lc = std::make_unique<dulik::LoadCase>();
    std::unique_ptr<dulik::Solution> s = std::make_unique<dulik::Solution>();
    std::unique_ptr<dulik::MemberActions> a = std::make_unique<dulik::MemberActions>();
};

// The building section of `text` read, its stiffness computed; the data stay open
// on the load cases that follow.
inline void read_building(const std::string& text, Solved& r) {
    telai::data().open_text(text);
    dulik::read_building_data(r.settings, *r.b);
    dulik::compute_stiffness(*r.b);
}

// Load terms, relaxation (a storey without stiffness or the sweep cap stops as in a
// run) and member actions of the load case last read.
inline void solve_load_case(Solved& r) {
    dulik::compute_load_terms(*r.b, *r.lc);
    dulik::check_relaxation(dulik::solve_relaxation(*r.b, *r.lc, r.settings, *r.s), r.lc->number);
    dulik::compute_member_actions(*r.b, *r.lc, *r.s, *r.a);
}

// The n-th load case (1-based) of a whole data file.
inline Solved solve_case(const std::string& file_text, long n) {
    Solved r;
    read_building(file_text, r);
    for (long c = 1; c <= n; ++c) {
        r.lc->number = c;
        dulik::read_load_case(*r.b, r.settings, *r.lc);
    }
    solve_load_case(r);
    return r;
}

// A building and its one load case.
inline Solved solve(const std::string& building, const std::string& load_case) {
    return solve_case(building + load_case, 1);
}

inline std::string example(const std::string& name) {
    return telai::testing::read_file(telai::testing::source_path("examples/dulik/" + name));
}

}  // namespace dulik_test
