/*
 * Checks that a RecordList returns its bytes unchanged and in order, whether it stays in memory,
 * spills to a file or is written into another file. One helper fills a list and returns the
 * expected text, another collects what the list hands out.
 */
#include "export/record_list.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

std::string read_out(const telai::RecordList& list) {
    std::string text;
    EXPECT_TRUE(list.read_out([&](std::string_view piece) { text += piece; }));
    return text;
}

// The records of a long list, some longer than a block, some short.
std::string fill(telai::RecordList& list) {
    std::string expected;
    for (int i = 0; i < 400; ++i) {
        // Every seventh record, from i = 0, is 70001 bytes with its newline, more than a
        // 65536-byte block; the others are 301 and gather in it. Neighbours differ in letter, so a
        // swap would show.
        const std::string record = std::string(i % 7 == 0 ? 70000 : 300, static_cast<char>('a' + i % 26)) + "\n";
        list.append(record);
        expected += record;
    }
    return expected;
}

TEST(RecordList, GivesBackEveryByteInOrderInMemoryAndBesideTheDocument) {
    telai::RecordList in_memory;
    const std::string expected = fill(in_memory);
    EXPECT_EQ(read_out(in_memory), expected);

    const auto folder = std::filesystem::temp_directory_path();
    telai::RecordList beside;
    beside.append("first,");   // kept in memory before the document is held
    beside.keep_in_folder(folder.string());
    const std::string rest = fill(beside);
    EXPECT_EQ(read_out(beside), "first," + rest);

    // Into a file: the bytes after what the file already holds.
    const std::string path = (folder / "record_list_test.txt").string();
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "[", 1), 1);
    // Must start at offset 1 and leave the offset at its end, or the brackets would not enclose
    // the list.
    EXPECT_TRUE(beside.write_into(fd));
    ASSERT_EQ(::write(fd, "]", 1), 1);
    ::close(fd);
    std::string written;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        char block[65536];
        for (std::size_t n; (n = std::fread(block, 1, sizeof block, f)) > 0;) written.append(block, n);
        std::fclose(f);
    }
    std::filesystem::remove(path);
    EXPECT_EQ(written, "[first," + rest + "]");
}

TEST(RecordList, AFolderThatTakesNoFileKeepsTheListInMemory) {
    telai::RecordList list;
    list.keep_in_folder("/nessuna/cartella/qui");
    // With no file the block grows far past 64 KiB and must still come back whole.
    const std::string expected = fill(list);
    EXPECT_EQ(read_out(list), expected);
}

}  // namespace
