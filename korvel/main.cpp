// KORVEL: plane frame of any layout by the displacement method, with its drawing and hard copy.
#include "program.h"
#include "program/run_program.h"

int main(int argc, char** argv) { return telai::run_program(korvel::descriptor, argc, argv, korvel::run); }
