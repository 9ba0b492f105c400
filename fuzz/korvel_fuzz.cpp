// Fuzz target: the whole run of KORVEL (general plane frame) on the input.
#include "program.h"
#include "whole_run.h"

namespace {
const telai::fuzzing::ProgramTarget target = {korvel::descriptor, korvel::run, {"/SI", "/C", "/D", "/R"}};
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) { return telai::fuzzing::initialize(target, argc, argv); }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return telai::fuzzing::run_whole(target, data, size);
}
