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

// Where to keep the bytes of what will go into the output `path`: its folder ("."
// for a bare name) when it is a regular file or none yet, else (a device, a FIFO,
// "-" for standard output) the folder of temporary files (TMPDIR, /tmp).
std::string folder_beside(const std::string& path);

}  // namespace telai
