// A file of a folder that no name stands for, to keep what a run makes until its
// end outside memory (the records of the results export, the laid-out sheets): it
// goes when it is closed, also when the run is broken off.
#pragma once
#include <cstddef>
#include <string>

namespace telai {

// Opened for reading and writing, or -1 when the folder takes no new file.
int open_unnamed_file(const std::string& folder);

// All of `size` bytes written at the file's offset: false, with errno set, when
// the device fails.
bool write_all_bytes(int fd, const char* data, std::size_t size);

// The folder of a file's path: "." for a bare name.
std::string folder_of(const std::string& path);

}  // namespace telai
