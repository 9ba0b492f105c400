// DURAZ - seismic storey forces.
#include "duraz.h"

int main(int argc, char** argv) { return telai::run_program(duraz::descriptor, argc, argv, duraz::run); }
