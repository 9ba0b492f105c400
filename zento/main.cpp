// ZENTO - floor-plan geometry.
#include "zento.h"

int main(int argc, char** argv) { return telai::run_program(zento::descriptor, argc, argv, zento::run); }
