// The run of a program with everything it can write beside its report: the
// results export (--json, --csv, --csv-it) and the drawing sheets (--plot, --pdf).
// A program's main is one call:
//
//     int main(int argc, char** argv) { return telai::run_program(duraz::descriptor, argc, argv, duraz::run); }
#pragma once
#include "run/run.h"

namespace telai {

int run_program(const ProgramDescriptor& program, int argc, char** argv, void (*body)());

}  // namespace telai
