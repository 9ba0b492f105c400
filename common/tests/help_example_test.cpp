// The command line that --help shows as its example runs as it stands, pasted into
// a shell in a folder that holds a data file of that name, and writes what it says.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "testing/lines.h"
#include "testing/run_binary.h"

namespace {

using namespace telai::testing;

// The words of the example's command line: the lines below "Esempio", up to the
// blank line, joined where a line ends with a backslash.
std::vector<std::string> example_words(const std::string& help) {
    const std::size_t at = help.find("\nEsempio (");
    if (at == std::string::npos) return {};
    std::istringstream lines(help.substr(help.find('\n', at + 1) + 1));
    std::vector<std::string> words;
    for (std::string line; std::getline(lines, line) && !line.empty();) {
        std::istringstream in(line);
        for (std::string w; in >> w;)
            if (w != "\\") words.push_back(w);
        if (line.back() != '\\') break;
    }
    return words;
}

std::string value_of(const std::vector<std::string>& words, const std::string& option) {
    for (std::size_t i = 0; i + 1 < words.size(); ++i)
        if (words[i] == option) return words[i + 1];
    return "";
}

TEST(HelpExample, EachProgramsExampleRunsAndWritesTheReportTheDocumentAndThePdf) {
    struct Case { const char* program; const char* example; };
    const Case cases[] = {
        {"zento", "examples/zento/pianta_edificio.dat"},   {"duraz", "examples/duraz/quattro_piani.dat"},
        {"mistro", "examples/mistro/telaio_tre_campate.dat"}, {"korvel", "examples/korvel/telaio_tre_piani.dat"},
        {"quarne", "examples/quarne/quattro_piani.dat"},   {"dulik", "examples/dulik/cinque_piani_eccentrico.dat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        const std::vector<std::string> words = example_words(run_binary(c.program, {"--help"}, "").console);
        ASSERT_GT(words.size(), 1u);
        EXPECT_EQ(words[0], c.program);
        const std::string data = value_of(words, "--data"), json = value_of(words, "--json"),
                          pdf = value_of(words, "--pdf");
        ASSERT_FALSE(data.empty() || json.empty() || pdf.empty() || value_of(words, "--output").empty());
        const std::string dir = temp_dir(std::string("help-example-") + c.program);
        std::filesystem::copy_file(source_path(c.example), dir + "/" + data);
        const RunResult r = run_binary(c.program, {words.begin() + 1, words.end()}, "", dir);
        ASSERT_EQ(r.status, 0) << r.console << r.errors;
        for (const std::string& line : {std::string("Relazione scritta in "), "Documento JSON scritto in " + json,
                                        "Relazione PDF scritta in " + pdf})
            EXPECT_TRUE(contains(r.console, "\n" + line)) << line << "\n" << r.console;
        EXPECT_TRUE(std::filesystem::file_size(dir + "/" + json) > 0 && std::filesystem::file_size(dir + "/" + pdf) > 0);
    }
}

}  // namespace
