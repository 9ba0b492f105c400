#include "report/output_unit.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "core/errors.h"
#include "report/printer.h"
#include "testing/memory_target.h"
#include "testing/run_binary.h"

namespace {

using Words = std::vector<std::string>;

TEST(CommandWords, SplitAsAShellSplitsThemWithNothingExpanded) {
    struct Case { const char* line; Words words; };
    const Case cases[] = {
        {"lp -o raw", {"lp", "-o", "raw"}},
        {"  lp\t-o  raw  ", {"lp", "-o", "raw"}},
        {"/bin/sh -c \"exit 3\"", {"/bin/sh", "-c", "exit 3"}},
        {"sh -c 'cat > \"a b\"'", {"sh", "-c", "cat > \"a b\""}},
        {"tee a\\ b", {"tee", "a b"}},
        {"tee \"x\\\"y\" \"x\\qy\"", {"tee", "x\"y", "x\\qy"}},
        {"tee 'x\\y'", {"tee", "x\\y"}},
        {"tee pre\"fisso \"'e suffisso'", {"tee", "prefisso e suffisso"}},
        {"tee \"\" ''", {"tee", "", ""}},
        {"echo $HOME `id`", {"echo", "$HOME", "`id`"}},
        {"tee a\\\nb", {"tee", "ab"}},
        {"tee a\\", {"tee", "a\\"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        const auto words = telai::command_words(c.line);
        ASSERT_TRUE(words.has_value()) << c.line;
        EXPECT_EQ(*words, c.words) << c.line;
    }
}

TEST(CommandWords, AnUnclosedQuoteIsNoCommand) {
    for (const char* line : {"sh -c \"exit 3", "sh -c 'exit 3", "tee \"a\\\""})
        EXPECT_FALSE(telai::command_words(line).has_value()) << line;
}

// Bytes of the file on disk now.
long bytes_on_disk(const std::string& path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 ? static_cast<long>(st.st_size) : -1;
}

// A report file gets whole blocks of report_block bytes while the report is
// written, the rest at a flush (the one of a stop) and at the closing, and in
// the end every byte in order.
TEST(OutputUnit, AFileTakesTheReportInBlocksAndAllOfItAtAFlush) {
    const std::string path = telai::testing::temp_dir("blocchi") + "/RELAZIONE.TXT";
    const long block = static_cast<long>(telai::report_block);
    const std::string line(98, 'x');   // 100 bytes with CR LF
    std::string expected;
    telai::OutputUnit unit;
    unit.open(path, telai::OpenMode::create);
    for (int i = 0; i < 100; ++i) {
        telai::print_line(unit, line);
        expected += line + "\r\n";
    }
    EXPECT_EQ(bytes_on_disk(path), 0);
    unit.flush();
    EXPECT_EQ(bytes_on_disk(path), 10000);
    for (int i = 0; i < 1500; ++i) {
        telai::print_line(unit, std::to_string(i) + line.substr(std::to_string(i).size()));
        expected += std::to_string(i) + line.substr(std::to_string(i).size()) + "\r\n";
    }
    EXPECT_EQ(bytes_on_disk(path), 10000 + 2 * block);   // 160,000 bytes: two blocks out
    unit.close();
    EXPECT_EQ(telai::testing::read_file(path), expected);
}

// A report file lends its block to the statements, which are made straight there
// with their line ends: the file gets the bytes the same statements give on a
// target that takes them line by line, across the blocks' bounds, for a statement
// longer than a block, and with nothing of a statement that fails.
TEST(OutputUnit, StatementsMadeInItsBlockGiveTheBytesOfStatementsMadeApart) {
    const std::string path = telai::testing::temp_dir("blocco_prestato") + "/RELAZIONE.TXT";
    const std::string long_text(70000, 'y');
    auto print_report = [&](telai::PrintTarget& t) {
        for (int row = 0; row < 1200; ++row) {
            const float value = static_cast<float>(row) * -0.37f;
            telai::print_using(t, "    ###   ", {row}, telai::Sep::semicolon);
            telai::print_using(t, "#####.##", {value, value * 1000.0f, 0.0f});
            telai::print_zoned(t, {"zona", value, "x"}, telai::Sep::comma);
            telai::print(t, {value, ";", row});
            telai::print_using(t, "\\  \\ !##.#^^^^", {"testo", "a", value}, telai::Sep::semicolon);
            telai::print_using(t, "[##.#]", {value, value});
            try {
                telai::print_using(t, "##.## ##.##", {value, "testo"});
            } catch (const telai::FatalError&) {
            }
            if (row % 400 == 399) telai::print(t, {long_text, row, long_text});
        }
    };
    telai::testing::MemoryTarget apart;
    print_report(apart);
    std::string expected;
    for (char c : apart.out) {
        if (c == '\n') expected += '\r';
        expected += c;
    }
    telai::OutputUnit unit;
    unit.open(path, telai::OpenMode::create);
    print_report(unit);
    unit.close();
    EXPECT_EQ(telai::testing::read_file(path), expected);
}

}  // namespace
