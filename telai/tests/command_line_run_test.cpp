// The command line of telai: where the results go without --output and with
// --output=DIR, and the wrong command lines refused before anything is read.
#include <gtest/gtest.h>

#include <filesystem>

#include "chain_fixture.h"
#include "testing/run_binary.h"

namespace {

namespace fs = std::filesystem;
using catena::testing::square_building;
using telai::testing::run_binary;

TEST(TelaiCommandLine, ResultsBesideTheBuildingFileOrInTheFolderGiven) {
    const std::string building = square_building(20);
    const fs::path beside = fs::path(building).replace_extension();
    auto run = run_binary("telai", {building}, "");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(fs::is_regular_file(beside / "riepilogo.txt"));
    EXPECT_TRUE(fs::is_regular_file(beside / "edificio.json"));

    const fs::path given = fs::path(building).parent_path() / "calcolo";
    run = run_binary("telai", {"--output=" + given.string(), building}, "");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(fs::is_regular_file(given / "riepilogo.txt"));
}

TEST(TelaiCommandLine, WrongCommandLinesAreUsageErrors) {
    const std::string building = square_building(20);
    const std::vector<std::vector<std::string>> wrong = {
        {},                                  // no building file
        {building, building},                // two of them
        {building, "--uscita", "calcolo"},   // an unknown option
        {building, "--output"},              // --output without its folder
    };
    for (const auto& args : wrong) {
        const auto run = run_binary("telai", args, "");
        EXPECT_EQ(run.status, 2) << ::testing::PrintToString(args);
        EXPECT_NE(run.errors.find("Uso: telai EDIFICIO.toml [--output CARTELLA]"), std::string::npos) << run.errors;
        EXPECT_EQ(run.console, "");
    }
    EXPECT_FALSE(fs::exists(fs::path(building).replace_extension()));
}

}  // namespace
