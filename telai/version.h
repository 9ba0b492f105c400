// The command's own name and version line: --version prints them, above the
// package's, and the manual page shows them.
#pragma once

namespace catena {

struct CommandVersion {
    const char* name;
    const char* version;
};

inline constexpr CommandVersion command_version = {
    .name = "TELAI",
    .version = "1.0",
};

}  // namespace catena
