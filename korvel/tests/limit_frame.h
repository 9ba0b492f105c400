// A frame at the limits of the tables: 300 nodes on 30 levels of 10 columns,
// 500 members, 12 inextensible beams on the top levels, exactly 600 equations,
// followed by `conditions` load conditions of storey forces and beam loads.
#pragma once
#include <string>

namespace korvel::testing {

inline std::string limit_frame_data(int conditions) {
    std::string d = "\"telaio ai limiti: 300 nodi, 500 aste, 600 incognite\"\r\n300 500 12 2\r\n";
    const int columns = 10, levels = 30;
    auto node = [&](int level, int col) { return level * columns + col + 1; };
    int spare_full_nodes = 8;   // lower nodes free in every direction, to reach 600 equations
    for (int level = 0; level < levels; ++level)
        for (int col = 0; col < columns; ++col) {
            std::string code = "010";
            if (level == 0) code = "111";
            else if (level >= 18) code = "000";
            else if (spare_full_nodes > 0 && col == 0) { code = "000"; --spare_full_nodes; }
            d += std::to_string(5 * col) + " " + std::to_string(3 * level) + " " + code + "\r\n";
        }
    for (int level = 18; level < levels; ++level) {
        for (int col = 0; col < columns; ++col) d += std::to_string(node(level, col)) + " ";
        d += "0\r\n";
    }
    d += "300000\r\n.30 .60  .40 .40\r\n";
    int members = 0;
    for (int level = 1; level < levels; ++level)
        for (int col = 0; col < columns; ++col, ++members)
            d += std::to_string(node(level - 1, col)) + " " + std::to_string(node(level, col)) + " 2\r\n";
    for (int level = 1; level < levels; ++level)
        for (int col = 0; col + 1 < columns; ++col) {
            if (level < 18 && col % 3 == 2) continue;   // open bays on the lower levels
            d += std::to_string(node(level, col)) + " " + std::to_string(node(level, col + 1)) + " 1\r\n";
            ++members;
        }
    (void)members;  // 290 columns + 108 top beams + 102 lower beams = 500
    for (int c = 1; c <= conditions; ++c) {
        d += "29 20\r\n";
        for (int level = 1; level < levels; ++level)
            d += std::to_string(node(level, 0)) + " " + std::to_string(level + c % 7) + " -5 0\r\n";
        for (int m = 291; m <= 310; ++m) d += std::to_string(m) + " 0 " + std::to_string(-2 - c % 3) + "\r\n";
    }
    return d;
}

}  // namespace korvel::testing
