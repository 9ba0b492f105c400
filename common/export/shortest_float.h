// A stored float written as the shortest decimal that reads back to the same float,
// in the form std::to_chars gives it (fixed or scientific, whichever is shorter,
// fixed on a tie: "0.3", "-106.74989", "1e+10", "1.5e-07"), the same bytes, in a
// fraction of its time: the exports at the table limits write half a million of
// them. The shortest digits are found in the manner of Giulietti's Schubfach
// method with 64-bit powers of ten, checked against std::to_chars on every float
// by `shortest_float_bench --every-float`.
#pragma once

namespace telai {

// The room the text needs: the longest is "-1.17549435e-38", and the digits are
// moved into place by copies of a fixed size that may reach past its end.
inline constexpr int shortest_float_room = 32;

// Writes the text of `v` at `at` (room for shortest_float_room bytes) and returns
// its end. Infinities and NaN are written as std::to_chars writes them.
char* write_shortest_float(char* at, float v);

}  // namespace telai
