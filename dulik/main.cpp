// DULIK: spatial analysis of a building of plane frames tied by rigid floors.
#include "program.h"
#include "program/run_program.h"

int main(int argc, char** argv) { return telai::run_program(dulik::descriptor, argc, argv, dulik::run); }
