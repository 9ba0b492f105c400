// The envelope of the load combinations: for each action at each member end, the
// largest and the smallest value over the combinations and the combination that
// gives each. Each program keeps one Extremes per printed action, in tables shaped
// like its results, and hands them every combination in the order of the file.
#pragma once
#include <cstddef>

namespace telai {

struct Extremes {
    float max = 0.0f, min = 0.0f;
    std::size_t max_combination = 0, min_combination = 0;   // place in the file, from 0
    bool taken = false;

    // The value of `combination`. A value equal to the extreme so far leaves it to
    // the combination that reached it first (0 and -0 are equal).
    void take(float value, std::size_t combination) {
        if (!taken || value > max) {
            max = value;
            max_combination = combination;
        }
        if (!taken || value < min) {
            min = value;
            min_combination = combination;
        }
        taken = true;
    }
};

}  // namespace telai
