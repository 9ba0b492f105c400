// A chain whose output folder is on a full disk says what failed: its own file
// that could not be written, or the step's program's own message, and that the
// disk is full, although the console text of the step could not be kept there.
// The disk is a tmpfs of a few pages, mounted in a mount namespace of the run's
// own (nothing stays mounted); a machine that allows no such mount skips.
#include <gtest/gtest.h>

#include <filesystem>

#include "chain_fixture.h"
#include "testing/lines.h"
#include "testing/run_binary.h"

namespace {

using catena::testing::square_building;
using telai::testing::contains;
using telai::testing::program_path;
using telai::testing::run_binary;
using telai::testing::temp_dir;

constexpr int no_mount = 97;

// telai on `building` with its results on a fresh tmpfs of `size` ("8k"), of which
// `ballast` bytes are taken before the run.
telai::testing::RunResult run_on_small_disk(const std::string& building, const std::string& size, int ballast) {
    const std::string disk = temp_dir("disco");
    return run_binary("/usr/bin/unshare",
                      {"-m", "/bin/sh", "-c",
                       "mount -t tmpfs -o size=" + size + " tmpfs \"$0\" || exit " + std::to_string(no_mount) +
                           "; head -c " + std::to_string(ballast) + " /dev/zero > \"$0/zavorra\"" +
                           "; exec \"$1\" \"$2\" --output \"$0/risultati\"",
                       disk, program_path("telai"), building},
                      "");
}

TEST(TelaiDiskFull, WhatFailedIsSaidWithTheProgramsOwnMessage) {
    if (!std::filesystem::exists("/usr/bin/unshare")) GTEST_SKIP() << "unshare missing";
    struct Case {
        const char* size;
        int ballast;                       // all full: nothing can be written; else a page for the list of the
                                           // files and one for the first data file
        std::vector<std::string> said;
    };
    const Case cases[] = {
        {"4k", 4096, {"non si pu\u00f2 scrivere: il disco \u00e8 pieno"}},
        {"8k", 0,
         {"il passo \"1. ZENTO, pianta del piano 1\" si \u00e8 fermato (stato d'uscita 2):\n",
          "    Disk full in ZENTO (unit", "\u00e8 pieno)\n",
          "(il testo della console 1_zento_piano_1_console.txt non si \u00e8 potuto scrivere per intero: il disco \u00e8 "
          "pieno)\n"}},
    };
    for (const Case& c : cases) {
        const auto r = run_on_small_disk(square_building(20), c.size, c.ballast);
        if (r.status == no_mount) GTEST_SKIP() << "no tmpfs can be mounted here: " << r.errors;
        EXPECT_EQ(r.status, 2) << c.size << "\n" << r.errors;
        for (const std::string& piece : c.said) EXPECT_TRUE(contains(r.errors, piece)) << piece << "\n" << r.errors;
    }
}

}  // namespace
