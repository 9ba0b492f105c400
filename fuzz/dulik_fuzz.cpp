// Fuzz target: the whole run of DULIK (building of plane frames) on the input. The
// relaxation is capped at a few hundred sweeps instead of a million, so that a load
// case that does not converge costs milliseconds and the fuzzer keeps its pace.
#include "program.h"
#include "whole_run.h"

namespace {
constexpr long fuzz_sweep_cap = 500;
void capped_run() { dulik::run_with_sweep_cap(fuzz_sweep_cap); }
const telai::fuzzing::ProgramTarget target = {dulik::descriptor, capped_run, {"/I", "/C"}};
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) { return telai::fuzzing::initialize(target, argc, argv); }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return telai::fuzzing::run_whole(target, data, size);
}
