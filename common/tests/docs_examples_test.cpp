// The annotated data files of the user pages (docs/<program>.md) are the shipped
// examples a user copies: each, its comments taken away, must be the file it names
// line for line, and the program must run that file to a normal end.
//
// On a page, an annotated data file is a block of lines indented by four blanks with
// comments after "<-" (a line of comment alone continues the comment above it). It
// is the file examples/<program>/<name>.dat that the page names last before the
// block; a later block with no new name continues the same file.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "testing/program_run.h"
#include "testing/run_binary.h"
#include "testing/screen_modes.h"

namespace {

using telai::testing::read_file;
using telai::testing::run_on_example;
using telai::testing::source_path;

std::vector<std::string> split(const std::string& text, const std::string& line_end) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(line_end, start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + line_end.size();
    }
    return lines;
}

std::string without_trailing_blanks(std::string line) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

// The last example a line of text names ("examples/korvel/portale.dat"), or "".
std::string last_example_named(const std::string& line) {
    std::string named;
    for (std::size_t at = line.find("examples/"); at != std::string::npos; at = line.find("examples/", at + 1)) {
        std::size_t end = at;
        while (end < line.size() && (std::isalnum(static_cast<unsigned char>(line[end])) || line[end] == '_' ||
                                     line[end] == '/' || line[end] == '.'))
            ++end;
        const std::string name = line.substr(at, end - at);
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".dat") == 0) named = name;
    }
    return named;
}

// The annotated data files of a page, by the example each names, in page order.
std::vector<std::pair<std::string, std::vector<std::string>>> annotated_files(const std::string& page) {
    std::vector<std::pair<std::string, std::vector<std::string>>> files;
    std::map<std::string, std::size_t> index;
    const std::vector<std::string> lines = split(page, "\n");
    std::string named;
    for (std::size_t i = 0; i < lines.size();) {
        if (lines[i].rfind("    ", 0) != 0) {
            if (const std::string name = last_example_named(lines[i]); !name.empty()) named = name;
            ++i;
            continue;
        }
        std::vector<std::string> block;
        bool annotated = false;
        for (; i < lines.size() && lines[i].rfind("    ", 0) == 0; ++i) {
            const std::string line = lines[i].substr(4);
            const std::size_t comment = line.find("<-");
            annotated = annotated || comment != std::string::npos;
            const std::string data = without_trailing_blanks(line.substr(0, comment));
            if (comment == std::string::npos || !data.empty()) block.push_back(data);
        }
        if (!annotated) continue;
        if (!index.count(named)) {
            index[named] = files.size();
            files.push_back({named, {}});
        }
        auto& file = files[index[named]].second;
        file.insert(file.end(), block.begin(), block.end());
    }
    return files;
}

// Every graphics mode accepted, as on a user's machine.
class DocsPage : public ::testing::TestWithParam<const char*> {
    telai::testing::ScreenModes every_mode{std::nullopt};
};

TEST_P(DocsPage, AnnotatedDataFilesAreTheShippedExamplesAndRunToTheEnd) {
    const std::string page = read_file(source_path(std::string("docs/") + GetParam() + ".md"));
    const auto files = annotated_files(page);
    ASSERT_FALSE(files.empty()) << "no annotated data file on the page";
    for (const auto& [name, annotated] : files) {
        ASSERT_FALSE(name.empty()) << "an annotated block before any example is named";
        std::vector<std::string> shipped;
        for (const std::string& line : split(read_file(source_path(name)), "\r\n"))
            shipped.push_back(without_trailing_blanks(line));
        EXPECT_EQ(annotated, shipped) << name;

        const std::string program = name.substr(9, name.find('/', 9) - 9);
        const auto run = run_on_example(program, name);
        EXPECT_EQ(run.status, 0) << name << "\n" << run.console;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, DocsPage,
                         ::testing::Values("zento", "duraz", "mistro", "korvel", "quarne", "dulik"));

}  // namespace
