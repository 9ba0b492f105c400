// ZENTO: floor-plan geometry and drawing.
#include "program.h"
#include "program/run_program.h"

int main(int argc, char** argv) { return telai::run_program(zento::descriptor, argc, argv, zento::run); }
