// DURAZ: seismic storey forces.
#include "program.h"
#include "program/run_program.h"

int main(int argc, char** argv) { return telai::run_program(duraz::descriptor, argc, argv, duraz::run); }
