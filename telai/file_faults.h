// What is wrong with a file the chain reads or writes, in words for the engineer.
#pragma once
#include <string>

namespace catena {

// Why `path` cannot be read as an input file: "" for a regular file that can be
// read, otherwise "non esiste", "\u00e8 una cartella, non un file", "\u00e8 una FIFO
// (pipe con nome), non un file", "\u00e8 un dispositivo, non un file", ...
std::string not_a_readable_file(const std::string& path);

}  // namespace catena
