// The run of a program seen from outside, through DURAZ: the questions and their
// answer rules, the output units and the console on a terminal.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "testing/run_binary.h"

namespace {

using namespace telai::testing;

// Three storeys of 3 m and 100 t each. The figures of `top_line` agree with them: h = 3 + 3 + 3 =
// 9.00 m, gamma = 9 x 300 / (300 + 600 + 900) = 1.500 and F = 0.07 x 1.2 x 1.5 x 100 = 12.60 t. A
// change to these data needs a matching change to `top_line`.
const char* three_storeys = "3\r\n0.07, 1, 1, 1.2, 1\r\n3, 3, 3\r\n100, 100, 100\r\n";
const char* top_line = "piano  3    W = 100.00 t    h =  9.00 m    gamma = 1.500    F = 12.60 t";

// The search resumes one character after each match, not past its end, so overlapping occurrences
// count too: "aa" is found twice in "aaa".
std::size_t count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(Questions, CommaInAnAnswerIsRedoneAndAQuotedNameAccepted) {
    std::string dir = temp_dir("frame");
    write_file(dir + "/DATI,TXT", three_storeys);
    // Three answers for two questions: the bare name is refused because its comma splits it in
    // two, the quoted one is taken, and the last names the output.
    auto r = run_binary("duraz", {}, "DATI,TXT\n\"DATI,TXT\"\nrisultati.txt\n", dir);
    ASSERT_EQ(r.status, 0) << r.console;
    // After the refusal just "? " comes back, without the text of the question.
    EXPECT_NE(r.console.find("        Nome del file che contiene i dati ? \nRedo from start\n? \n"),
              std::string::npos) << r.console;
    // The answer was typed in small letters, yet the report is looked for under the name in
    // capitals.
    auto lines = report_lines(read_file(dir + "/RISULTATI.TXT"));
    // An assertion that ends the test, since `lines[0]` on an empty vector would be undefined
    // behaviour.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], top_line);
}

TEST(Questions, SecondQuestionTextAndEndMessage) {
    std::string dir = temp_dir("frame");
    write_file(dir + "/d.dat", three_storeys);
    auto r = run_binary("duraz", {}, "d.dat\nr.txt\n", dir);
    // The accented letter is expected as the single byte 85, with no locale passed to the run. The
    // blank after the escape also ends it: a hexadecimal digit there would be read as part of the
    // number.
    EXPECT_NE(r.console.find("\n        Unit\x85 di uscita ?\n        CON=schermo, PRN=stampante, oppure nome di un file\n        ? "),
              std::string::npos) << r.console;
    EXPECT_NE(r.console.find("\nElaborazione terminata\n"), std::string::npos);
}

TEST(Questions, AnswerAtTheEndOfInputIsInputPastEndOfFile) {
    // Empty input makes the first question meet the end of file, which is a fatal stop with status
    // 2 and not an empty answer.
    auto r = run_binary("duraz", {}, "", temp_dir("frame"));
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.console.find("Input past end of file in DURAZ"), std::string::npos) << r.console;
}

TEST(OutputUnit, PrnGoesToThePrinterSetting) {
    std::string dir = temp_dir("frame");
    write_file(dir + "/d.dat", three_storeys);
    // The unit name is accepted in small letters, while the path in the setting keeps its case, as
    // the file read back shows.
    auto r = run_binary("duraz", {}, "d.dat\nprn\n", dir, {{"TELAI_PRINTER", dir + "/stampante.out"}});
    ASSERT_EQ(r.status, 0) << r.console;
    auto lines = report_lines(read_file(dir + "/stampante.out"));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], top_line);
}

TEST(OutputUnit, PrinterCommandReceivesTheRawReport) {
    std::string dir = temp_dir("frame");
    write_file(dir + "/d.dat", three_storeys);
    // A setting that starts with a bar is a command fed with the report. The file written by tee
    // is read as soon as the run returns, so the command must have finished by then.
    auto r = run_binary("duraz", {}, "d.dat\nPRN\n", dir,
                         {{"TELAI_PRINTER", "|tee " + dir + "/via_comando.out"}});
    ASSERT_EQ(r.status, 0) << r.console;
    auto lines = report_lines(read_file(dir + "/via_comando.out"));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], top_line);
}

TEST(OutputUnit, UnopenableNamesGiveTheirFatalTexts) {
    std::string dir = temp_dir("frame");
    write_file(dir + "/d.dat", three_storeys);
    struct Case { const char* unit; const char* text; };
    // The first name lies in a directory that does not exist; the second is itself a directory.
    // Each gives its own text with the same status 2.
    for (const Case& c : {Case{"manca/r.txt", "Path not found"}, Case{".", "Path/File access error"}}) {
        auto r = run_binary("duraz", {}, std::string("d.dat\n") + c.unit + "\n", dir);
        EXPECT_EQ(r.status, 2) << c.unit;
        EXPECT_NE(r.console.find(std::string(c.text) + " in DURAZ"), std::string::npos) << r.console;
    }
}

TEST(LongOptions, AnswerTheQuestionsThroughTheProgramsRule) {
    std::string dir = temp_dir("frame");
    write_file(dir + "/d.dat", three_storeys);
    // With empty input, a question that still read an answer would stop the run with status 2, so
    // status 0 shows that both were answered by the options.
    auto r = run_binary("duraz", {"--data", "d.dat", "--output", "uscita.txt", "/si"}, "", dir);
    ASSERT_EQ(r.status, 0) << r.console;
    EXPECT_EQ(r.console.find("Nome del file"), std::string::npos);
    auto lines = report_lines(read_file(dir + "/USCITA.TXT"));
    ASSERT_FALSE(lines.empty());
    // The comparison covers the 25 characters up to the unit: "/si" changes the label to kN and
    // leaves the typed 100 as it is.
    EXPECT_EQ(lines[0].substr(0, 25), "piano  3    W =  100.0 kN");
}

TEST(LongOptions, PathHoldingASwitchTextSwitchesNothing) {
    // "x/si/d.dat" in capitals holds "/SI": taken out of the tail, it selects nothing.
    std::string dir = temp_dir("frame");
    ::mkdir((dir + "/x").c_str(), 0755);
    ::mkdir((dir + "/x/si").c_str(), 0755);
    write_file(dir + "/x/si/d.dat", three_storeys);
    // The output question is still asked and takes its answer from the input. A report in t, equal
    // to `top_line`, shows that the switch text in the path had no effect.
    auto r = run_binary("duraz", {"--data", "x/si/d.dat"}, "r.txt\n", dir);
    ASSERT_EQ(r.status, 0) << r.console;
    auto lines = report_lines(read_file(dir + "/R.TXT"));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], top_line);
}

TEST(Terminal, ScreenIsClearedAgainBeforeAReportOnCon) {
    std::string dir = temp_dir("frame");
    write_file(dir + "/d.dat", three_storeys);
    auto on_screen = run_on_terminal("duraz", {}, "d.dat\ncon\n", dir);
    ASSERT_EQ(on_screen.status, 0) << on_screen.console;
    // Two clearings of the screen when the report goes to CON, against one in the run to a file
    // below: the difference is the clearing before the report.
    EXPECT_EQ(count(on_screen.console, "\x1b[2J"), 2u);
    // The escape sequence puts the cursor at row 23, column 1 before the end message.
    EXPECT_NE(on_screen.console.find("\x1b[23;1HElaborazione terminata"), std::string::npos);
    auto to_file = run_on_terminal("duraz", {}, "d.dat\nr.txt\n", dir);
    ASSERT_EQ(to_file.status, 0);
    EXPECT_EQ(count(to_file.console, "\x1b[2J"), 1u);
}

TEST(Terminal, FatalStopWaitsForOneKey) {
    std::string dir = temp_dir("frame");
    // The final x has no newline after it: it is there for the wait for a key, which must not need
    // a whole line.
    auto r = run_on_terminal("duraz", {}, "manca.dat\n\nx", dir);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.console.find("File not found in DURAZ"), std::string::npos) << r.console;
    EXPECT_NE(r.console.find("Hit any key to return to system"), std::string::npos);
}

}  // namespace

namespace {

TEST(Console, AccentsAreUtf8OnAUtf8ConsoleAndRawBytesOnRequest) {
    std::string dir = temp_dir("frame");
    write_file(dir + "/d.dat", three_storeys);
    auto utf8 = run_binary("duraz", {}, "d.dat\nr.txt\n", dir, {{"LC_ALL", "C.UTF-8"}});
    EXPECT_NE(utf8.console.find("modalit\xc3\xa0  operative"), std::string::npos);
    // The locale is the same as in the first run, so the raw byte 85 in place of the pair c3 a0
    // comes from TELAI_CONSOLE alone.
    auto raw = run_binary("duraz", {}, "d.dat\nr.txt\n", dir, {{"LC_ALL", "C.UTF-8"}, {"TELAI_CONSOLE", "cp437"}});
    EXPECT_NE(raw.console.find("modalit\x85  operative"), std::string::npos);
}

}  // namespace
