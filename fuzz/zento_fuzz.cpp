// Fuzz target: the whole run of ZENTO (floor plans) on the input.
#include "program.h"
#include "whole_run.h"

namespace {
const telai::fuzzing::ProgramTarget target = {zento::descriptor, zento::run, {}};
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) { return telai::fuzzing::initialize(target, argc, argv); }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return telai::fuzzing::run_whole(target, data, size);
}
