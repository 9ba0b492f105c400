// MISTRO: regular multi-storey plane frame.
#include "program.h"
#include "program/run_program.h"

int main(int argc, char** argv) { return telai::run_program(mistro::descriptor, argc, argv, mistro::run); }
