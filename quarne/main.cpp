// QUARNE: the storey forces of a building shared among its plane frames.
#include "program.h"
#include "program/run_program.h"

int main(int argc, char** argv) { return telai::run_program(quarne::descriptor, argc, argv, quarne::run); }
