// telai --pdf and --plot: the building's report read back with pdftotext and
// from the PDF's own objects (its bookmarks), the title page from [progetto], the
// destinations refused before anything runs, and the programs' reports as the
// programs wrote them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>

#include "chain_fixture.h"
#include "core/cp437.h"
#include "program_pages.h"
#include "testing/pdf_text.h"
#include "testing/run_binary.h"

namespace {

namespace fs = std::filesystem;
using catena::testing::building_with_frames;
using catena::testing::frame_a;
using catena::testing::square_building_text;
using telai::testing::pdf_page_count;
using telai::testing::pdf_text;
using telai::testing::read_file;
using telai::testing::run_binary;
using telai::testing::source_path;
using telai::testing::temp_dir;

const std::map<std::string, std::string> fixed_date = {{"SOURCE_DATE_EPOCH", "1700000000"}, {"TZ", "UTC"}};

// The text of each page, from 1 (pdftotext ends every page with a form feed).
std::vector<std::string> page_texts(const std::string& pdf) {
    std::vector<std::string> pages = {""};
    std::istringstream in(pdf_text(pdf, {"-layout"}));
    for (std::string page; std::getline(in, page, '\f');) pages.push_back(page);
    return pages;
}

bool shows(const std::string& page, const std::string& text) { return page.find(text) != std::string::npos; }

std::string command_output(const std::string& command) {
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, p)) > 0;) out.append(buffer, n);
        ::pclose(p);
    }
    return out;
}

// Every run of blanks one blank, none at the ends of a line.
std::string single_blanks(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\r') continue;
        if (c == ' ' && (out.empty() || out.back() == ' ' || out.back() == '\n')) continue;
        if (c == '\n' && !out.empty() && out.back() == ' ') out.pop_back();
        out += c;
    }
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

struct Entry {
    std::string heading;
    int page = 0;
};

// The index's lines: a heading, its dotted leader, its page.
std::vector<Entry> index_entries(const std::vector<std::string>& pages) {
    static const std::regex entry(R"(^\s*(\d+\.\d*\s.*?)\s+(?:\.\s*)+(\d+)\s*$)");
    std::vector<Entry> entries;
    for (std::size_t p = 2; p < pages.size() && shows(pages[p], "pagina"); ++p) {
        if (p > 2 && !shows(pages[p], "Indice")) break;
        std::istringstream in(pages[p]);
        for (std::string line; std::getline(in, line);) {
            std::smatch m;
            if (std::regex_match(line, m, entry)) entries.push_back({m[1], std::stoi(m[2])});
        }
    }
    return entries;
}

struct Bookmark {
    std::string title;
    int page = 0;
    std::string parent;   // the title of the bookmark it stands under ("" at the top)
};

// A PDF string as cairo writes a title: (literal) or <FEFF UTF-16BE hex>.
std::string pdf_string(const std::string& s) {
    if (s.front() == '(') {
        std::string out;
        for (std::size_t i = 1; i + 1 < s.size(); ++i) out += s[i] == '\\' ? s[++i] : s[i];
        return out;
    }
    std::string out;
    for (std::size_t i = 5; i + 4 <= s.size() - 1; i += 4) {
        const unsigned code = std::stoul(s.substr(i, 4), nullptr, 16);
        if (code < 0x80) out += static_cast<char>(code);
        else out += telai::cp437_to_utf8(std::string(1, static_cast<char>(code == 0xE8 ? 0x8A : '?')));
    }
    return out;
}

// The outline of the PDF: cairo writes its objects uncompressed, the pages in one
// list of kids.
std::vector<Bookmark> bookmarks(const std::string& pdf) {
    const std::string bytes = read_file(pdf);
    std::map<std::string, int> page_of;
    std::smatch kids;
    if (std::regex_search(bytes, kids, std::regex(R"(/Type /Pages\s*/Kids \[([^\]]*)\])"))) {
        std::istringstream in(kids[1].str());
        std::string object, generation, r;
        for (int n = 1; in >> object >> generation >> r; ++n) page_of[object] = n;
    }
    std::map<std::string, std::string> title_of;
    std::vector<std::pair<Bookmark, std::string>> items;
    static const std::regex item(R"((\d+) 0 obj\s*<< /Title (\([^)]*\)|<[0-9A-F]+>)([^>]*)>>)");
    for (auto it = std::sregex_iterator(bytes.begin(), bytes.end(), item); it != std::sregex_iterator(); ++it) {
        const std::string rest = (*it)[3];
        std::smatch dest, parent;
        if (!std::regex_search(rest, dest, std::regex(R"(/Dest \[(\d+) 0 R)"))) continue;
        std::regex_search(rest, parent, std::regex(R"(/Parent (\d+) 0 R)"));
        Bookmark b{pdf_string((*it)[2]), page_of[dest[1]], ""};
        title_of[(*it)[1]] = b.title;
        items.push_back({b, parent.size() > 1 ? parent[1].str() : ""});
    }
    std::vector<Bookmark> marks;
    for (auto& [b, parent] : items) {
        b.parent = title_of.count(parent) ? title_of[parent] : "";
        marks.push_back(b);
    }
    return marks;
}

TEST(TelaiReport, TheReportReadsBackAsItsIndexAndBookmarksSay) {
    const std::string dir = temp_dir("relazione"), folder = dir + "/risultati", pdf = dir + "/relazione.pdf";
    const auto run = run_binary("telai", {source_path("examples/edificio/quattro_piani_a_L_modale.toml"), "--output",
                                          folder, "--pdf", pdf},
                                "", "", fixed_date);
    ASSERT_EQ(run.status, 0) << run.errors;
    const int count = pdf_page_count(pdf);
    EXPECT_NE(run.console.find("Relazione di calcolo in " + pdf + " (" + std::to_string(count) + " pagine)\n"),
              std::string::npos)
        << run.console;
    const std::vector<std::string> pages = page_texts(pdf);
    ASSERT_EQ(pages.size(), static_cast<std::size_t>(count) + 1);

    // Every page its number of the whole document, the work and the date.
    for (int n = 1; n <= count; ++n) {
        SCOPED_TRACE("pagina " + std::to_string(n));
        EXPECT_TRUE(std::regex_search(
            pages[n], std::regex("pagina " + std::to_string(n) + " di " + std::to_string(count) + R"(\s*$)")));
        EXPECT_TRUE(shows(pages[n], "EDIFICIO DI QUATTRO PIANI A PIANTA A L"));
        EXPECT_TRUE(shows(pages[n], "14/11/2023"));
    }
    // Without [progetto] the title page is the building's title.
    for (const char* text : {"RELAZIONE DI CALCOLO", "EDIFICIO DI QUATTRO PIANI A PIANTA A L", "Data:",
                             "quattro_piani_a_L_modale.toml", "TELAI vers. 1.0"})
        EXPECT_TRUE(shows(pages[1], text)) << text;

    std::vector<std::string> expected = {"1. Il file dell'edificio", "2. L'edificio in cifre", "3. L'azione sismica",
                                         "4. Le forze di piano", "5. L'analisi modale", "6. La ripartizione fra i telai",
                                         "7. I telai"};
    const char* frames[] = {"X1 (telaio 1 x)", "X2 (telaio 2 x)", "X3 (telaio 3 x)", "Y1 (telaio 1 y)",
                            "Y2 (telaio 2 y)", "Y3 (telaio 3 y)", "Y4 (telaio 4 y)", "Y5 (telaio 5 y)"};
    for (int i = 0; i < 8; ++i) expected.push_back("7." + std::to_string(i + 1) + " " + frames[i]);
    expected.push_back("8. Il riepilogo");
    const std::vector<Entry> entries = index_entries(pages);
    ASSERT_EQ(entries.size(), expected.size()) << pages[2];
    for (std::size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(entries[i].heading);
        EXPECT_EQ(entries[i].heading, expected[i]);
        ASSERT_GT(entries[i].page, 2);
        ASSERT_LE(entries[i].page, count);
        if (i > 0) {
            EXPECT_GT(entries[i].page, entries[i - 1].page);
        }
        EXPECT_TRUE(shows(pages[entries[i].page], entries[i].heading));
        // Its first page: the page before is another section's.
        if (i > 0 && entries[i].heading.find('.') + 1 == entries[i].heading.find(' ')) {
            EXPECT_FALSE(shows(pages[entries[i].page - 1], entries[i].heading));
        }
    }
    // Each frame's part opens with its stiffness run's report.
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(shows(pages[entries[7 + i].page], std::string("relazione 3_MISTRO_") + frames[i][0] + frames[i][1] + ".TXT"))
            << frames[i];
    // Each frame by name, beside its number, in the table of the distribution.
    const std::string distribution = pages[entries[5].page];
    for (const char* name : {"X1", "X2", "X3", "Y1", "Y2", "Y3", "Y4", "Y5"})
        EXPECT_TRUE(std::regex_search(distribution, std::regex(std::string(R"(telaio \d [xy]\s+)") + name + " ")))
            << name;

    const std::vector<Bookmark> marks = bookmarks(pdf);
    ASSERT_EQ(marks.size(), entries.size() + 2);
    EXPECT_EQ(marks[0].title, "Frontespizio");
    EXPECT_EQ(marks[0].page, 1);
    EXPECT_EQ(marks[1].title, "Indice");
    EXPECT_EQ(marks[1].page, 2);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(marks[i + 2].title, entries[i].heading);
        EXPECT_EQ(marks[i + 2].page, entries[i].page) << entries[i].heading;
        EXPECT_EQ(marks[i + 2].parent, entries[i].heading.rfind("7.", 0) == 0 && i > 6 ? "7. I telai" : "")
            << entries[i].heading;
    }

    // Each line of the index a link to the page it gives, a destination that
    // stands on that page.
    std::vector<std::string> links;
    const std::string bytes = read_file(pdf);
    static const std::regex link(R"(/Subtype /Link[^>]*?/Dest \(([^)]*)\))");
    for (auto it = std::sregex_iterator(bytes.begin(), bytes.end(), link); it != std::sregex_iterator(); ++it)
        links.push_back((*it)[1]);
    ASSERT_EQ(links.size(), entries.size());
    const std::string dests = command_output("pdfinfo -dests '" + pdf + "'");
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(links[i], "pagina-" + std::to_string(entries[i].page));
        EXPECT_TRUE(std::regex_search(dests, std::regex("\\n\\s*" + std::to_string(entries[i].page) + " .*\"" + links[i] + "\"")))
            << links[i];
    }

    // The programs' reports, line for line: DURAZ's storey forces (the
    // blanks between words as pdftotext sets them, one for each run).
    const std::string duraz = telai::cp437_to_utf8(read_file(folder + "/2_DURAZ.TXT"));
    std::istringstream lines(duraz);
    std::string forces_text;
    for (int p = entries[3].page; p < entries[4].page; ++p) forces_text += single_blanks(pages[p]);
    int shown = 0;
    for (std::string line; std::getline(lines, line);) {
        line = single_blanks(line);
        if (line.empty()) continue;
        EXPECT_TRUE(shows(forces_text, line)) << line;
        ++shown;
    }
    EXPECT_EQ(shown, 4);   // one line per storey
}

// QUARNE's most frames, 20 along each axis: the index runs over two pages, and
// every page number it gives still holds.
TEST(TelaiReport, AnIndexOfTwoPagesGivesEveryPageRight) {
    std::string text = "titolo = \"QUARANTA TELAI\"\nunita = \"tecniche\"\n[sisma]\ncoefficienti = [0.07, 1, 1, 1.2, 1]\n";
    for (const char* height : {"3.5", "3.2"})
        text += std::string("[[piano]]\naltezza = ") + height + "\npianta = [[0, 0], [20, 0], [20, 20], [0, 20]]\ncarico = 0.9\n";
    for (const char* axis : {"x", "y"})
        for (int k = 1; k <= 20; ++k)
            text += "[[telaio]]\nnome = \"" + std::string(axis) + std::to_string(k) + "\"\ndirezione = \"" + axis +
                    "\"\nposizione = " + std::to_string(k) + "\nprogramma = \"mistro\"\ndati = \"a.dat\"\n";
    const std::string pdf = temp_dir("indice") + "/r.pdf";
    const auto run = catena::testing::run_chain(building_with_frames(text), "", {"--pdf", pdf});
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::vector<std::string> pages = page_texts(pdf);
    const std::vector<Entry> entries = index_entries(pages);
    ASSERT_EQ(entries.size(), 6u + 40u);   // the file, the figures, the forces, the distribution, the frames, the summary
    EXPECT_EQ(entries.front().page, 4);     // after the title page and two of index
    for (const Entry& e : entries) {
        ASSERT_LT(static_cast<std::size_t>(e.page), pages.size());
        EXPECT_TRUE(shows(pages[e.page], e.heading)) << e.heading;
    }
    EXPECT_EQ(entries.back().heading, "6. Il riepilogo");
    EXPECT_TRUE(shows(pages.back(), "pagina " + std::to_string(pages.size() - 1) + " di " + std::to_string(pages.size() - 1)));
}

TEST(TelaiReport, TheTitlePageTakesTheProjectTable) {
    const std::string project =
        "\n[progetto]\nopera = \"Nuova sede municipale\"\ncommittente = \"Comune di Valbruna\"\n"
        "progettista = \"Ing. Maria Rossi\"\nluogo = \"Valbruna, via Roma 1\"\ndata = 2026-03-15\n"
        "note = \"Progetto esecutivo delle strutture\"\n";
    const std::string building = building_with_frames(square_building_text(20) + project);
    const std::string pdf = temp_dir("frontespizio") + "/r.pdf";
    const auto run = catena::testing::run_chain(building, "", {"--pdf", pdf});
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::vector<std::string> pages = page_texts(pdf);
    for (const char* text : {"Nuova sede municipale", "EDIFICIO QUADRATO", "Committente:", "Comune di Valbruna",
                             "Progettista:", "Ing. Maria Rossi", "Luogo:", "Valbruna, via Roma 1", "15/03/2026",
                             "Progetto esecutivo delle strutture"})
        EXPECT_TRUE(shows(pages[1], text)) << text;
    EXPECT_TRUE(shows(pages[3], "Nuova sede municipale"));   // the running header
}

TEST(TelaiReport, AProjectTableOfWrongKeysIsRefusedWithItsLine) {
    struct Case {
        std::string table, message;
    };
    // After the building's own lines, the table's key on the second line of it.
    const std::string text = square_building_text(20);
    const std::string line = "riga " + std::to_string(std::count(text.begin(), text.end(), '\n') + 2) + ": ";
    const Case cases[] = {
        {"[progetto]\nopera = 12\n", line + "la chiave \"opera\" di [progetto] deve essere un testo fra virgolette"},
        {"[progetto]\nprogetista = \"Ing. Rossi\"\n",
         line + "chiave sconosciuta \"progetista\" della tabella [progetto]: forse \"progettista\"?"},
        {"[progetto]\nluogo = \"\"\"Valbruna\nvia Roma\"\"\"\n", line + "la chiave \"luogo\" di [progetto] deve stare su una riga"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        const std::string building = building_with_frames(text + c.table);
        const auto run = catena::testing::run_chain(building);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
    }
}

TEST(TelaiReport, TheDestinationsAreRefusedBeforeAnythingRuns) {
    std::string text = square_building_text(20);
    text = std::regex_replace(text, std::regex("b\\.dat"), "b.pdf");
    const std::string building = building_with_frames(text, {{"b.pdf", catena::testing::frame_b()}});
    const std::string beside = fs::path(building).parent_path().string();
    struct Case {
        std::vector<std::string> options;
        std::string message;
    };
    const Case cases[] = {
        {{"--pdf", beside + "/r.txt"}, "la relazione di --pdf \"" + beside + "/r.txt\" deve avere l'estensione .pdf"},
        {{"--plot", beside + "/t.dxf"}, "ha un'estensione sconosciuta: si accettano .svg, .pdf e .png"},
        {{"--pdf", beside + "/t.pdf", "--plot=" + beside + "/t.pdf"}, "--plot e --pdf non possono scrivere lo stesso file"},
        {{"--pdf", beside + "/b.pdf"}, "Path/File access error (relazione PDF " + beside + "/b.pdf = file del telaio"},
        {{"--plot", beside + "/nessuna/t.svg"}, "Path not found (disegno " + beside + "/nessuna/t.svg)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options.front() + " " + c.options.back());
        const std::string folder = temp_dir("destinazioni") + "/risultati";
        const auto run = catena::testing::run_chain(building, folder, c.options);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
        EXPECT_FALSE(fs::exists(folder + "/1_zento_piano_1.dat"));
    }
    EXPECT_EQ(read_file(beside + "/b.pdf"), catena::testing::frame_b());
}

// A chain that stops at a step leaves no report, not even an earlier run's.
TEST(TelaiReport, AChainStoppedAtAStepLeavesNoReport) {
    std::string bad_frame = frame_a();
    bad_frame.replace(bad_frame.rfind("2  2  2  2  2"), 13, "2  2  2  2  7");
    const std::string building = building_with_frames(square_building_text(20), {{"a.dat", bad_frame}});
    const std::string out = temp_dir("arresto");
    telai::testing::write_file(out + "/r.pdf", "una relazione di prima");
    const auto run = catena::testing::run_chain(building, "", {"--pdf", out + "/r.pdf", "--plot", out + "/t.svg"});
    EXPECT_EQ(run.status, 1) << run.errors;
    EXPECT_NE(run.errors.find("MISTRO"), std::string::npos) << run.errors;
    EXPECT_FALSE(fs::exists(out + "/r.pdf"));
    EXPECT_TRUE(fs::is_empty(out));
}

// A write that fails while the report is written (a file larger than the limit
// of its process): the chain's results stand whole, the report is not there, the
// console says why.
TEST(TelaiReport, AWriteThatFailsInTheReportLeavesTheResults) {
    const std::string dir = temp_dir("disco"), folder = dir + "/risultati", pdf = dir + "/r.pdf";
    telai::testing::ResourceLimits limits;
    limits.file_size_bytes = 200000;   // above every file of the chain, below the report
    const auto run = run_binary("telai", {source_path("examples/edificio/quattro_piani_a_L.toml"), "--output", folder,
                                          "--pdf", pdf},
                                "", "", {}, limits);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.errors.find("telai: il file " + pdf + " non si pu\u00f2 scrivere (Device I/O error in relazione PDF"),
              std::string::npos)
        << run.errors;
    EXPECT_FALSE(fs::exists(pdf));
    EXPECT_TRUE(fs::exists(folder + "/edificio.json"));
    EXPECT_EQ(read_file(folder + "/riepilogo.txt").find("NON CONCLUSA"), std::string::npos);
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_TRUE(entry.path().filename() == "risultati") << entry.path();
}

TEST(TelaiReport, PlotWritesTheReportsSheetsAloneOneFilePerSheet) {
    const std::string building = building_with_frames(square_building_text(20));
    const std::string out = temp_dir("tavole"), pdf = out + "/r.pdf";
    const auto run = catena::testing::run_chain(building, "", {"--plot", out + "/t.svg", "--pdf", pdf});
    ASSERT_EQ(run.status, 0) << run.errors;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(run.console, m, std::regex(R"(Tavole in \S+/t-1\.svg \.\.\. \S+/t-(\d+)\.svg \((\d+) file\))")))
        << run.console;
    const int sheets = std::stoi(m[2]);
    EXPECT_EQ(std::stoi(m[1]), sheets);
    for (int i = 1; i <= sheets; ++i) EXPECT_TRUE(fs::exists(out + "/t-" + std::to_string(i) + ".svg")) << i;
    EXPECT_FALSE(fs::exists(out + "/t-" + std::to_string(sheets + 1) + ".svg"));
    // The same sheets stand in the report, each a page across.
    const std::string sizes = pdf_text(pdf, {"-bbox"});
    std::size_t across = 0;
    for (std::size_t at = sizes.find("<page width=\"841.8"); at != std::string::npos;
         at = sizes.find("<page width=\"841.8", at + 1))
        ++across;
    EXPECT_EQ(across, static_cast<std::size_t>(sheets));
}

// The step's program run again inside the chain gives the report its file holds,
// byte for byte, and its sheets where it placed them.
TEST(TelaiReport, AProgramRunAgainGivesTheReportOfItsStep) {
    const std::string building = building_with_frames(square_building_text(20));
    const auto run = catena::testing::run_chain(building);
    ASSERT_EQ(run.status, 0) << run.errors;
    struct Step {
        const char* program;
        std::vector<std::string> switches;
        const char* base;
        bool sheets;
    };
    const Step steps[] = {{"zento", {}, "1_zento_piano_2", true},  {"duraz", {}, "2_duraz", true},
                          {"mistro", {"/R"}, "3_mistro_x2", true}, {"quarne", {}, "4_quarne", true},
                          {"dulik", {}, "5_dulik", true}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.base);
        std::vector<std::string> args = s.switches;
        for (const std::string& a : {std::string("--data"), std::string(s.base) + ".dat", std::string("--output"), std::string("-")})
            args.push_back(a);
        const catena::ProgramPages pages = catena::program_pages(s.program, args, run.folder);
        ASSERT_TRUE(pages.made);
        std::string report;
        for (const std::string& line : pages.report.lines()) report += line + "\r\n";
        std::string upper = s.base;
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(report, read_file(run.folder + "/" + upper + ".TXT"));
        EXPECT_EQ(!pages.sheets.empty(), s.sheets);
        std::size_t placed = 0;
        for (const auto& insert : pages.report.inserts()) placed += insert.page_count;
        EXPECT_EQ(placed, pages.sheets.size());
    }
    EXPECT_FALSE(catena::program_pages("nessuno", {}, run.folder).made);
}

}  // namespace
