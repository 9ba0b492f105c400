#include "hardcopy.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "testing/run_binary.h"
#include "testing/screen_modes.h"

namespace {

using telai::GraphicsScreen;

GraphicsScreen screen_in(int mode) {
    telai::testing::ScreenModes all(std::nullopt);
    GraphicsScreen s;
    EXPECT_TRUE(s.set_mode(mode));
    return s;
}

const std::string image_spacing = "\x1b\x33\x18";   // 27, 51, 24
const std::string text_spacing = "\x1b\x33\x24";    // 27, 51, 36

// Lines of the copy: each the 4-byte header, the data bytes and CR LF.
std::vector<std::string> copy_lines(const std::string& bytes, int columns) {
    std::vector<std::string> lines;
    const std::size_t line_size = 4 + static_cast<std::size_t>(columns) + 2;
    for (std::size_t at = 3; at + line_size <= bytes.size() - 3; at += line_size)
        lines.push_back(bytes.substr(at, line_size));
    return lines;
}

TEST(KorvelHardCopy, SizeAndFramingOfEachMode) {
    struct Case { int mode; std::size_t size; int columns; };
    for (const Case& c : {Case{12, 38886, 480}, Case{11, 38886, 480}, Case{2, 32486, 400}}) {
        const std::string bytes = korvel::hard_copy_bytes(screen_in(c.mode));
        ASSERT_EQ(bytes.size(), c.size) << c.mode;
        EXPECT_EQ(bytes.substr(0, 3), image_spacing);
        EXPECT_EQ(bytes.substr(bytes.size() - 3), text_spacing);
        const auto lines = copy_lines(bytes, c.columns);
        ASSERT_EQ(lines.size(), 80u);
        const std::string header = {27, 75, static_cast<char>(c.columns - 256), 1};
        for (const auto& line : lines) {
            EXPECT_EQ(line.substr(0, 4), header);
            EXPECT_EQ(line.substr(line.size() - 2), "\r\n");
            // A blank screen: every data byte 0.
            EXPECT_EQ(line.find_first_not_of('\0', 4), line.size() - 2);
        }
    }
    for (int mode : {8, 3}) EXPECT_TRUE(korvel::hard_copy_bytes(screen_in(mode)).empty()) << mode;
    EXPECT_TRUE(korvel::hard_copy_bytes(GraphicsScreen()).empty());
}

// A quarter turn clockwise: printed line h holds screen columns 8h..8h+7 (the
// leftmost in the top needle), its first dot column the bottom screen row.
TEST(KorvelHardCopy, OneLitPixelLandsWhereTheQuarterTurnPutsIt) {
    struct Case { int mode; int col, row; std::size_t line; std::vector<std::size_t> dots; char bits; };
    const Case cases[] = {
        {12, 13, 0, 1, {479}, 0x04},        // top row: last dot column
        {12, 0, 479, 0, {0}, '\x80'},       // bottom-left corner: first line, first dot
        {11, 639, 240, 79, {239}, 0x01},
        {2, 9, 199, 1, {0, 1}, 0x40},       // odd bottom row: the first pair of dots
        {2, 0, 0, 0, {398, 399}, '\x80'},   // even top row: the last pair
        {2, 16, 101, 2, {196, 197}, '\x80'},
    };
    for (const Case& c : cases) {
        GraphicsScreen s = screen_in(c.mode);
        s.set_pixel(c.col, c.row);
        const std::string bytes = korvel::hard_copy_bytes(s);
        const int columns = c.mode == 2 ? 400 : 480;
        const auto lines = copy_lines(bytes, columns);
        for (std::size_t h = 0; h < lines.size(); ++h) {
            for (std::size_t j = 0; j < static_cast<std::size_t>(columns); ++j) {
                const bool expected = h == c.line && std::find(c.dots.begin(), c.dots.end(), j) != c.dots.end();
                ASSERT_EQ(lines[h][4 + j], expected ? c.bits : '\0')
                    << "mode " << c.mode << " pixel " << c.col << "," << c.row << ": line " << h << " dot " << j;
            }
        }
    }
}

// The data report, then the copy of the screen, then the loads and results, all in
// the one printer stream.
TEST(KorvelHardCopy, RunOnThePrinterHoldsReportCopyAndResultsInOrder) {
    const std::string dir = telai::testing::temp_dir("korvel_prn");
    telai::testing::write_file(dir + "/portale.dat",
                               telai::testing::read_file(telai::testing::source_path("examples/korvel/portale.dat")));
    struct Case { std::string modes; std::size_t copy_size; };
    for (const Case& c : {Case{"12,2", 38886}, Case{"2", 32486}, Case{"8,3", 0}, Case{"", 0}}) {
        const std::string printer = dir + "/stampante.bin";
        const auto result = telai::testing::run_binary(
            "korvel", {}, "portale.dat\nprn\n", dir,
            {{"TELAI_PRINTER", printer}, {"TELAI_SCREEN_MODES", c.modes}});
        ASSERT_EQ(result.status, 0) << result.console;
        const std::string out = telai::testing::read_file(printer);
        const std::size_t data_report = out.find("COORDINATE E VINCOLI DEI NODI");
        const std::size_t loads = out.find("CARICHI NODALI");
        const std::size_t results = out.find("SPOSTAMENTI E ROTAZIONI DEI NODI");
        ASSERT_NE(data_report, std::string::npos);
        ASSERT_NE(loads, std::string::npos);
        ASSERT_NE(results, std::string::npos);
        const std::size_t copy = out.find(image_spacing);
        if (c.copy_size == 0) {
            EXPECT_EQ(copy, std::string::npos) << c.modes;
            EXPECT_EQ(out.find('\x1b'), std::string::npos) << c.modes;
            continue;
        }
        ASSERT_NE(copy, std::string::npos) << c.modes;
        EXPECT_LT(data_report, copy);
        EXPECT_EQ(out.substr(copy + c.copy_size - 3, 3), text_spacing);
        EXPECT_LT(copy + c.copy_size, loads);
        EXPECT_LT(loads, results);
        // A portal frame is drawn: some data byte of the copy is lit.
        bool lit = false;
        for (const auto& line : copy_lines(out.substr(copy, c.copy_size), c.modes == "2" ? 400 : 480))
            lit = lit || line.find_first_not_of('\0', 4) < line.size() - 2;
        EXPECT_TRUE(lit) << c.modes;
    }
}

}  // namespace
