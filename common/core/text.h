// Letter case of the names the programs read and write: switches, output units and
// device names are compared in capitals, whatever the letter case they were typed in.
#pragma once
#include <string>

namespace telai {

// The text with a-z turned into A-Z; every other byte kept.
std::string capitals(std::string text);
// The text with A-Z turned into a-z; every other byte kept.
std::string small_letters(std::string text);

}  // namespace telai
