// Fuzz target: the combinations file. The input is the file, read as a run reads
// the file --combinations names (from a file of its own, as a stream); a file that
// reads must give combinations that a run can use: named, each with its cases and
// their factors, the cases checked against a run of five, and the combined value
// of every combination and its record in the export computed. A wrong file must
// end in the data-error stop or a fatal error, never in anything else.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "combinations/combinations.h"
#include "combinations/combinations_json.h"
#include "core/errors.h"
#include "report/data_error.h"

namespace {

const std::string& file_path() {
    static const std::string path = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string folder = tmp && *tmp ? tmp : ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        std::string name = folder + "/telai-combinations-XXXXXX";
        const int fd = ::mkstemp(name.data());
        if (fd < 0) std::abort();
        ::close(fd);
        static std::string kept = name;
        std::atexit([] { ::unlink(kept.c_str()); });
        return name;
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The messages on wrong data go to the console: not to the fuzzer's log.
    const int null = ::open("/dev/null", O_WRONLY);
    if (null >= 0) ::dup2(null, 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::FILE* f = std::fopen(file_path().c_str(), "wb");
    if (!f || std::fwrite(data, 1, size, f) != size || std::fclose(f) != 0) std::abort();
    telai::reset_failure_state();
    try {
        const telai::LoadCombinations combinations = telai::read_combinations_file(file_path());
        if (!combinations.asked()) __builtin_trap();   // a file without combinations reads as none
        telai::check_combination_cases(combinations, 5);
        for (const telai::Combination& c : combinations.list) {
            if (c.terms.empty() || c.name.empty()) __builtin_trap();
            for (const telai::CombinationTerm& term : c.terms)
                if (term.load_case < 1 || term.load_case > 5) __builtin_trap();
            telai::combined(c, [](long load_case) { return 0.5f * static_cast<float>(load_case); });
            telai::RecordText record(256);
            record.open_object();
            telai::combination_keys_text(record, c);
            record.close_object();
        }
    } catch (const telai::DataErrorStop&) {
    } catch (const telai::FatalError&) {
    }
    return 0;
}
