// TELAI: the design chain from one building file, through the six programs.
#include "chain.h"

int main(int argc, char** argv) { return catena::run_chain(argc, argv); }
