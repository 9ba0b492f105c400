// The checks of the data, each at the point of the run where it stops the work:
// the frame group's checks while it is read (every error of the group is
// written, then the run stops after the group), a load record's node or member as
// the record is read, the equation count after the numbering, and a section
// without area when the assembly with shear deformation reaches its member.
#pragma once
#include "assembly.h"
#include "model.h"

namespace korvel {

// Counts and node, member and section numbers are reals as read: the range tests
// compare them so, before they are rounded to index a table.
bool in_range(float value, long first, long last);

// The four counts of the frame against the table sizes.
bool check_frame_counts(float nodes, float members, float beams, float sections);

// Character j of the constraint code of node i: 0 (free), 1 (fixed) or C (elastic).
bool check_constraint_code(const Frame& frame, long node, int j);

// A node of the list of beam t, as read (not the 0 that closes the list).
bool check_beam_node(const Frame& frame, float node, long beam);

// Room for one more entry in the beam lists, `entries` being stored; the lack of
// room is written once, the first time (`reported` remembers it).
bool check_beam_list_room(long entries, bool& reported);

// Member m as read: end nodes inside the frame and apart, section type in 1..section_count.
// The end nodes of the frame tables are those of the member already placed.
bool check_member(const Frame& frame, long m, float start, float end, float section);

// A nodal-load or member-load record naming a node or member outside the frame
// stops the run at once.
void check_load_node(const Frame& frame, float node, long record, long condition);
void check_load_member(const Frame& frame, float member, long record, long condition);

// More equations than the tables hold stops the run after the numbering.
void check_equation_count(const Equations& eqs);

// The member whose section has no area under shear deformation is named, then
// the run stops.
void check_section_areas(const AssemblyOutcome& assembly);

}  // namespace korvel
