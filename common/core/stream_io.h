// Writing to a stream whose device may make the program wait (a pipe whose reader
// is slow, a printer command, a FIFO): a signal that arrives while it waits is a
// break, never a failure of the device.
#pragma once
#include <cstdio>
#include <string_view>

namespace telai {

// Write all of `bytes`: false when the device fails (errno tells why). A signal
// while waiting raises the break it asks for (check_break), outside a stop; while
// a stop is written the writing goes on.
bool write_through(std::FILE* fp, std::string_view bytes);
// Flush the stream's buffer, in the same way.
bool flush_through(std::FILE* fp);
// Write all of `bytes` to a descriptor, in the same way, each write() taking as
// much as the device takes. `done` counts the bytes written, also when a break
// or a failure ends the writing before the last.
bool write_descriptor_through(int fd, std::string_view bytes, std::size_t& done);

}  // namespace telai
