// What is wrong with a file the chain reads or writes, in words for the engineer.
#pragma once
#include <string>

namespace catena {

// Why `path` cannot be read as an input file: "" for a regular file that can be
// read, otherwise "non esiste", "\u00e8 una cartella, non un file", "\u00e8 una FIFO
// (pipe con nome), non un file", "\u00e8 un dispositivo, non un file", ...
std::string not_a_readable_file(const std::string& path);

// Why a write failed, from its errno: "il disco \u00e8 pieno", "la quota del disco \u00e8
// esaurita", ...
std::string write_fault(int error);

}  // namespace catena
