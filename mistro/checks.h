// The checks of the data: each names what is wrong on the console and stops the
// run with the data-error stop, at the point of the run where it is called.
#pragma once
#include "model.h"

namespace mistro {

// The storeys and the section types, as read, fit their tables.
void check_counts(float storey_count, float section_type_count);
// Another column label read: the table must have room for it.
void check_room_for_another_column(long column_count);

// The section number of beam i of floor j, or of column i of storey j, is one of the
// types. An unacceptable one is named and false returned: the reading goes on so
// that every such member is named before check_sections_acceptable stops.
bool check_beam_section(const FrameData& frame, long i, long j);
bool check_column_section(const FrameData& frame, long i, long j);
void check_sections_acceptable(bool all_acceptable);

// No span and no column of zero length, which would divide the member terms by
// zero: every such member is named, then the run stops.
void check_member_lengths(const FrameData& frame);

}  // namespace mistro
