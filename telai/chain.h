// The command telai: the design chain of one building file.
#pragma once

namespace catena {

// telai FILE.toml [--output DIR]: returns the exit status.
int run_chain(int argc, char** argv);

}  // namespace catena
