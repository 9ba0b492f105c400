// Reading QUARNE's data file: the frames of the building once, then one storey at
// a time from the top down.
#pragma once
#include "model.h"

namespace quarne {

// Counts, ordinates and abscissas; the extents of the frame positions are found
// while the positions are read.
void read_frames(Building& b);

// Stiffness of each frame at this storey (numbered from 1 at the bottom), then the
// storey force and its point.
StoreyLoad read_storey(Building& b, float storey);

// Largest minus smallest of the values seen, the search starting from 10000 and
// -10000 as a program of this kind has always done it.
class ExtentSearch {
public:
    void see(float v);
    float extent() const;
private:
    float smallest_ = 10000.0f;
    float largest_ = -10000.0f;
};

}  // namespace quarne
