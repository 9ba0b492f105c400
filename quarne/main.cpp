// QUARNE: the storey forces of a building shared among its plane frames.
#include "quarne.h"

int main(int argc, char** argv) { return telai::run_program(quarne::descriptor(), argc, argv, quarne::run); }
