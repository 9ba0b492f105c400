// The tests on the data of the building and on the outcome of the relaxation: each
// writes its Italian messages on the console and stops the run as a data error.
#pragma once
#include "model.h"
#include "relaxation.h"

namespace dulik {

// The counts of the first group against the limits, frames first: the first count
// over its limit stops the run before any further value is read.
void check_counts(float nx, float ny, float storeys, float section_types);

// The counts of frames once rounded to whole numbers: a negative count would number
// the frames of the other direction from 0 or beyond the last.
void check_frame_counts(long nx, long ny);

// Before a further column number is stored: the table of entries must have room.
void check_column_entry_room(long stored);

// A beam (span k, floor i) or column (entry k, storey i) must name one of the section
// types read. One outside is reported and false returned; the reading goes on.
bool check_beam_section_type(const Building& b, long k, long i);
bool check_column_section_type(const Building& b, long k, long i);
// After the last section type is read: stops when any was unacceptable.
void check_section_types(bool all_acceptable);

// A zero storey height or span length would divide the stiffness terms by zero:
// every one is reported and the run stops.
void check_member_lengths(const Building& b);

// A storey with no stiffness where the loads need it, or no convergence within the
// sweep cap: the message naming the load case, and the stop.
void check_relaxation(const RelaxationOutcome& outcome, long load_case);

}  // namespace dulik
