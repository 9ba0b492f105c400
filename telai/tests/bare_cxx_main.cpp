// The floor of a program's start: the C++ run-time with its streams and the line
// editor's library loaded and initialised, nothing run (startup_timing.cpp).
#include <iostream>

int main() { return 0; }
