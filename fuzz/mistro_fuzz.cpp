// Fuzz target: the whole run of MISTRO (regular plane frame) on the input. The
// relaxation is capped at a few hundred sweeps instead of a million, so that a load
// case that does not converge costs milliseconds and the fuzzer keeps its pace.
#include "program.h"
#include "whole_run.h"

namespace {
constexpr long fuzz_sweep_cap = 500;
void capped_run() { mistro::run_with_sweep_cap(fuzz_sweep_cap); }
const telai::fuzzing::ProgramTarget target = {mistro::descriptor, capped_run, {"/SI", "/C", "/R"}};
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) { return telai::fuzzing::initialize(target, argc, argv); }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return telai::fuzzing::run_whole(target, data, size);
}
