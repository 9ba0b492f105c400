// ZENTO: floor-plan geometry and drawing.
#include "program.h"

int main(int argc, char** argv) { return telai::run_program(zento::descriptor, argc, argv, zento::run); }
