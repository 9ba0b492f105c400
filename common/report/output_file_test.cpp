#include "report/output_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "core/errors.h"
#include "testing/run_binary.h"

namespace {

using telai::OutputFile;
using telai::testing::read_file;
using telai::testing::temp_dir;
using telai::testing::write_file;

bool exists(const std::string& path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0;
}

// Until it is committed the destination holds what it held before (nothing when
// it was made by the check); once committed it holds the new bytes whole.
TEST(OutputFile, DestinationChangesOnlyWhenTheFileIsComplete) {
    const std::string dir = temp_dir("output-file");
    write_file(dir + "/old.txt", "old");
    for (const std::string name : {"new.txt", "old.txt"}) {
        const std::string path = dir + "/" + name;
        const std::string before = exists(path) ? read_file(path) : "";
        OutputFile file;
        file.open(path, "file " + name);
        file.write("new bytes");
        EXPECT_EQ(read_file(path), before) << name;
        file.commit();
        EXPECT_EQ(read_file(path), "new bytes") << name;
    }
}

// Abandoned, a file leaves its destination as it found it: removed when the check
// made it, untouched when it was there; removed in any case after a failure.
TEST(OutputFile, AbandonedFileLeavesTheDestinationAsFound) {
    const std::string dir = temp_dir("output-file");
    struct Case { const char* name; bool existed; bool remove; bool left; };
    const Case cases[] = {
        {"made.txt", false, false, false},
        {"kept.txt", true, false, true},
        {"failed.txt", true, true, false},
    };
    for (const Case& c : cases) {
        const std::string path = dir + "/" + c.name;
        if (c.existed) write_file(path, "as found");
        OutputFile file;
        file.open(path, c.name);
        file.write("part");
        file.abandon(c.remove);
        EXPECT_EQ(exists(path), c.left) << c.name;
        if (c.left) {
            EXPECT_EQ(read_file(path), "as found") << c.name;
        }
    }
}

// The destination stays held after it is put in place, to the end of the run: a
// second holder is refused whichever file the name stands for.
TEST(OutputFile, HeldFromItsCheckToItsRelease) {
    const std::string dir = temp_dir("output-file");
    const std::string path = dir + "/r.json";
    OutputFile first;
    first.open(path, "file JSON r.json");
    for (int committed = 0; committed < 2; ++committed) {
        OutputFile second;
        try {
            second.open(path, "file JSON r.json");
            ADD_FAILURE() << "a held file opened again, committed " << committed;
        } catch (const telai::FatalError& e) {
            EXPECT_EQ(std::string(e.what()), "Path/File access error");
            EXPECT_EQ(e.where, "file JSON r.json: file in uso da un'altra elaborazione");
        }
        first.commit();
    }
    first.release();
    OutputFile third;
    third.open(path, "file JSON r.json");   // let go: free again
}

}  // namespace
