// Reading the seismic action of a code from the [sisma] table of the building file:
//
//     [sisma]
//     norma = "NTC2018"            # or "EC8"
//     suolo = "C"                  # ground category A ... E
//     topografia = "T1"            # T1 ... T4, or ST as a number; NTC 2018 only
//     smorzamento = 5              # % of critical; 5 when absent
//     regolare_in_altezza = true   # required
//     q0 = 3.9                     # q = q0·KR; or q = 3.12 itself: one of the two
//     c1 = 0.075                   # T1 = C1·H^(3/4); 0.075 when absent
//     periodo = 0.62               # T1 itself, in place of the formula
//     tipo_spettro = 1             # EC8 only: type 1 or 2
//     [sisma.SLV]                  # required; SLO, SLD, SLC optional (NTC 2018)
//     ag = 0.25                    # g; with F0 and Tc_star for NTC 2018
//
// Every wrong input is BadInput naming the file, the line and the key.
#pragma once
#include <string>

#include <toml++/toml.h>

#include "model.h"

namespace catena {

// [sisma] names a code: the seismic action of that code replaces DURAZ's five
// coefficients.
bool names_a_code(const toml::table& sisma);

// The action of the [sisma] table at line `line` that names a code.
SeismicInput read_seismic_action(const toml::table& sisma, const std::string& file, long line);

// A [sisma] table without "norma" holds DURAZ's coefficients alone: a key of the
// action there is named as needing "norma".
void refuse_action_without_code(const toml::table& sisma, const std::string& file);

// Once the whole file is read (`root`): with a code, T1 from the height needs a
// building of at most 40 m, and the accidental eccentricity is at least 0.05
// (0.05 when absent). Without a code nothing changes.
void check_seismic_building(BuildingInput& b, const toml::table& root);

}  // namespace catena
