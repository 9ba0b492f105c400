/* A program that does nothing: the floor that the start of the programs is timed
   against (startup_timing.cpp). */
int main(void) { return 0; }
