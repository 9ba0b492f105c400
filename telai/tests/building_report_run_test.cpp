// telai --pdf and --plot: the building's report read back with pdftotext and
// from the PDF's own objects (its bookmarks), the title page from [progetto], the
// destinations refused before anything runs, and the programs' reports as the
// programs wrote them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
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

bool all_digits(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A line of the index: a heading that begins with its number ("7." or "7.1"),
// its dotted leader, its page.
std::optional<Entry> index_entry(std::string line) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    const std::size_t last = line.rfind(' ');
    if (last == std::string::npos || !all_digits(line.substr(last + 1))) return std::nullopt;
    std::string heading = line.substr(0, last);
    while (!heading.empty() && (heading.back() == ' ' || heading.back() == '.')) heading.pop_back();
    heading.erase(0, heading.find_first_not_of(' '));
    const std::size_t dot = heading.find('.');
    if (dot == std::string::npos || dot == 0 || !all_digits(heading.substr(0, dot))) return std::nullopt;
    return Entry{heading, std::stoi(line.substr(last + 1))};
}

// The index's entries, on the pages after the title page headed "Indice".
std::vector<Entry> index_entries(const std::vector<std::string>& pages) {
    std::vector<Entry> entries;
    for (std::size_t p = 2; p < pages.size() && shows(pages[p], "Indice"); ++p) {
        std::istringstream in(pages[p]);
        for (std::string line; std::getline(in, line);)
            if (const std::optional<Entry> e = index_entry(line)) entries.push_back(*e);
    }
    return entries;
}

// "pagina n di m" as the whole of its words (not "pagina 1 di 19" within "... di 191").
bool shows_page_number(const std::string& page, int n, int m) {
    const std::string text = "pagina " + std::to_string(n) + " di " + std::to_string(m);
    const std::size_t at = page.find(text);
    return at != std::string::npos && (at + text.size() == page.size() || !std::isdigit(static_cast<unsigned char>(page[at + text.size()])));
}

struct Bookmark {
    std::string title;
    int page = 0;
    std::string parent;   // the title of the bookmark it stands under ("" at the top)
};

// A PDF string as cairo writes a title: (literal), or <FEFF ...> in UTF-16BE.
std::string pdf_string(const std::string& s) {
    std::string out;
    if (s.front() == '(') {
        for (std::size_t i = 1; i + 1 < s.size(); ++i) out += s[i] == '\\' ? s[++i] : s[i];
        return out;
    }
    for (std::size_t i = 5; i + 4 < s.size(); i += 4) {
        const unsigned code = static_cast<unsigned>(std::stoul(s.substr(i, 4), nullptr, 16));
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return out;
}

// The number before " 0 R" after `key` in `dict` ("" when `key` is not there).
std::string reference_after(const std::string& dict, const std::string& key) {
    const std::size_t at = dict.find(key);
    if (at == std::string::npos) return "";
    std::istringstream in(dict.substr(at + key.size()));
    std::string object;
    in >> object;
    return object;
}

// The outline of the PDF: cairo writes its objects uncompressed, the pages in one
// list of kids.
std::vector<Bookmark> bookmarks(const std::string& pdf) {
    const std::string bytes = read_file(pdf);
    std::map<std::string, int> page_of;
    const std::size_t kids = bytes.find("/Kids [", bytes.find("/Type /Pages"));
    std::istringstream in(bytes.substr(kids + 7, bytes.find(']', kids) - kids - 7));
    std::string object, generation, r;
    for (int n = 1; in >> object >> generation >> r; ++n) page_of[object] = n;

    std::map<std::string, std::string> title_of;
    std::vector<std::pair<Bookmark, std::string>> items;
    const std::string head = " 0 obj\n<< /Title ";
    for (std::size_t at = bytes.find(head); at != std::string::npos; at = bytes.find(head, at + 1)) {
        const std::size_t number_start = bytes.find_last_not_of("0123456789", at - 1) + 1;
        const std::string number = bytes.substr(number_start, at - number_start);
        const std::size_t title_start = at + head.size();
        const std::size_t title_end = bytes.find(bytes[title_start] == '(' ? ")\n" : ">\n", title_start) + 1;
        const std::string dict = bytes.substr(title_end, bytes.find(">>", title_end) - title_end);
        const std::string dest = reference_after(dict, "/Dest [");
        if (dest.empty()) continue;   // the document's own title
        Bookmark b{pdf_string(bytes.substr(title_start, title_end - title_start)), page_of[dest], ""};
        title_of[number] = b.title;
        items.push_back({b, reference_after(dict, "/Parent ")});
    }
    std::vector<Bookmark> marks;
    for (auto& [b, parent] : items) {
        b.parent = title_of.count(parent) ? title_of[parent] : "";
        marks.push_back(b);
    }
    return marks;
}

// The destinations of the PDF's links, in their order: "pagina-12".
std::vector<std::string> link_destinations(const std::string& pdf) {
    const std::string bytes = read_file(pdf);
    std::vector<std::string> links;
    for (std::size_t at = bytes.find("/Subtype /Link"); at != std::string::npos; at = bytes.find("/Subtype /Link", at + 1)) {
        const std::size_t dest = bytes.find("/Dest (", at);
        if (dest == std::string::npos || dest > bytes.find("endobj", at)) continue;
        links.push_back(bytes.substr(dest + 7, bytes.find(')', dest) - dest - 7));
    }
    return links;
}

// The page of each named destination, as pdfinfo -dests lists them.
std::map<std::string, int> destination_pages(const std::string& pdf) {
    std::map<std::string, int> pages;
    std::istringstream in(command_output("pdfinfo -dests '" + pdf + "'"));
    for (std::string line; std::getline(in, line);) {
        const std::size_t open = line.find('"'), close = line.rfind('"');
        std::istringstream words(line);
        int page = 0;
        if (open != std::string::npos && close > open && words >> page)
            pages[line.substr(open + 1, close - open - 1)] = page;
    }
    return pages;
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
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
        EXPECT_TRUE(shows_page_number(pages[n], n, count));
        EXPECT_TRUE(shows(pages[n], "EDIFICIO DI QUATTRO PIANI A PIANTA A L"));
        EXPECT_TRUE(shows(pages[n], "14/11/2023"));
    }
    // Without [progetto] the title page is the building's title.
    for (const char* text : {"RELAZIONE DI CALCOLO", "EDIFICIO DI QUATTRO PIANI A PIANTA A L", "Data:",
                             "quattro_piani_a_L_modale.toml", "TELAI vers. 1.0"})
        EXPECT_TRUE(shows(pages[1], text)) << text;

    std::vector<std::string> expected = {"1. Il file dell'edificio", "2. L'edificio in cifre", "3. L'azione sismica",
                                         "4. Le forze di piano", "5. L'analisi modale", "6. Le verifiche",
                                         "7. La ripartizione fra i telai", "8. I telai"};
    const char* frames[] = {"X1 (telaio 1 x)", "X2 (telaio 2 x)", "X3 (telaio 3 x)", "Y1 (telaio 1 y)",
                            "Y2 (telaio 2 y)", "Y3 (telaio 3 y)", "Y4 (telaio 4 y)", "Y5 (telaio 5 y)"};
    for (int i = 0; i < 8; ++i) expected.push_back("8." + std::to_string(i + 1) + " " + frames[i]);
    expected.push_back("9. Il riepilogo");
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
    // Every check with its verdict, of both analyses.
    const std::string checks = pages[entries[5].page];
    for (const char* text : {"VERIFICHE DEI PIANI (analisi statica lineare)", "VERIFICHE DEI PIANI (analisi modale)",
                             "Secondo ordine in x: VERIFICATO", "Secondo ordine in y: VERIFICATO",
                             "Limitazione del danno: VERIFICATO"})
        EXPECT_TRUE(shows(checks, text)) << text;
    // Each frame's part opens with its stiffness run's report.
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(shows(pages[entries[8 + i].page],
                          std::string("relazione rigidezze/3_MISTRO_") + frames[i][0] + frames[i][1] + ".TXT"))
            << frames[i];
    // Each frame by name, beside its number, in the table of the distribution.
    const std::string distribution = single_blanks(pages[entries[6].page]);
    for (const char* name : {"X1", "X2", "X3", "Y1", "Y2", "Y3", "Y4", "Y5"}) {
        const std::string axis(1, static_cast<char>(name[0] - 'A' + 'a'));
        EXPECT_TRUE(shows(distribution, std::string("telaio ") + name[1] + " " + axis + " " + name + " " + axis + " "))
            << name;
    }

    const std::vector<Bookmark> marks = bookmarks(pdf);
    ASSERT_EQ(marks.size(), entries.size() + 2);
    EXPECT_EQ(marks[0].title, "Frontespizio");
    EXPECT_EQ(marks[0].page, 1);
    EXPECT_EQ(marks[1].title, "Indice");
    EXPECT_EQ(marks[1].page, 2);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(marks[i + 2].title, entries[i].heading);
        EXPECT_EQ(marks[i + 2].page, entries[i].page) << entries[i].heading;
        EXPECT_EQ(marks[i + 2].parent, entries[i].heading.rfind("8.", 0) == 0 && i > 7 ? "8. I telai" : "")
            << entries[i].heading;
    }

    // Each line of the index a link to the page it gives, a destination that
    // stands on that page.
    const std::vector<std::string> links = link_destinations(pdf);
    ASSERT_EQ(links.size(), entries.size());
    std::map<std::string, int> dests = destination_pages(pdf);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(links[i], "pagina-" + std::to_string(entries[i].page));
        EXPECT_EQ(dests[links[i]], entries[i].page) << links[i];
    }

    // The programs' reports, line for line: DURAZ's storey forces, one run per
    // direction on the modes' periods (the blanks between words as pdftotext sets
    // them, one for each run).
    std::string forces_text;
    for (int p = entries[3].page; p < entries[4].page; ++p) forces_text += single_blanks(pages[p]);
    int shown = 0;
    for (const char* report : {"2_DURAZ_X.TXT", "2_DURAZ_Y.TXT"}) {
        std::istringstream lines(telai::cp437_to_utf8(read_file(folder + "/" + report)));
        for (std::string line; std::getline(lines, line);) {
            line = single_blanks(line);
            if (line.empty()) continue;
            EXPECT_TRUE(shows(forces_text, line)) << report << ": " << line;
            ++shown;
        }
    }
    EXPECT_EQ(shown, 8);   // one line per storey in each

    // With SOURCE_DATE_EPOCH the same data give the same file, byte for byte.
    const std::string first = read_file(pdf);
    ASSERT_EQ(run_binary("telai", {source_path("examples/edificio/quattro_piani_a_L_modale.toml"), "--output", folder,
                                   "--pdf", pdf},
                         "", "", fixed_date)
                  .status,
              0);
    EXPECT_TRUE(read_file(pdf) == first);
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

// With the storeys' vertical loads every frame is designed: its part holds its
// design run after its stiffness run, and the design actions have a section.
TEST(TelaiReport, TheFramesDesignStandsInTheReport) {
    const std::string dir = temp_dir("progetto"), pdf = dir + "/r.pdf";
    const auto run = catena::testing::run_chain(source_path("examples/edificio/quattro_piani_a_L_progetto.toml"),
                                                dir + "/risultati", {"--pdf", pdf});
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::vector<std::string> pages = page_texts(pdf);
    const std::vector<Entry> entries = index_entries(pages);
    ASSERT_EQ(entries.size(), 15u);   // 4 sections, the frames' and its 8 parts, the design actions, the summary
    EXPECT_EQ(entries[13].heading, "6. Le sollecitazioni di progetto");
    for (std::size_t i = 5; i < 14; ++i) {
        SCOPED_TRACE(entries[i].heading);
        std::string part;
        for (int p = entries[i].page; p < entries[i + 1].page; ++p) part += pages[p];
        const std::string name = entries[i].heading.substr(4, 2);   // "5.1 X1 (telaio 1 x)"
        if (i == 13) {
            EXPECT_TRUE(shows(part, "SOLLECITAZIONI DI PROGETTO DEI TELAI"));
            continue;
        }
        const std::size_t stiffness = part.find("relazione rigidezze/3_MISTRO_" + name + ".TXT");
        const std::size_t design = part.find("relazione progetto/7_MISTRO_" + name + ".TXT");
        EXPECT_NE(stiffness, std::string::npos);
        EXPECT_NE(design, std::string::npos);
        EXPECT_LT(stiffness, design);
        EXPECT_TRUE(shows(part, "combinazioni progetto/7_mistro_" + std::string(1, static_cast<char>(name[0] - 'A' + 'a')) +
                                    name[1] + "_combinazioni.txt"));
    }
    EXPECT_TRUE(shows(pages[entries[1].page], "I CARICHI VERTICALI per m2 di solaio"));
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
    text = replaced(text, "b.dat", "b.pdf");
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
    const std::size_t line = run.console.find("Tavole in " + out + "/t-1.svg ... " + out + "/t-");
    ASSERT_NE(line, std::string::npos) << run.console;
    const std::size_t count = run.console.find(".svg (", line + 20);
    const int sheets = std::stoi(run.console.substr(count + 6));
    EXPECT_NE(run.console.find("t-" + std::to_string(sheets) + ".svg (" + std::to_string(sheets) + " file)\n", line),
              std::string::npos)
        << run.console;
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
                          {"mistro", {"/R"}, "rigidezze/3_mistro_x2", true}, {"quarne", {}, "4_quarne", true},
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
        std::string upper = s.base;   // the report's name in capitals, not its folder's
        for (std::size_t c = upper.rfind('/') + 1; c < upper.size(); ++c)
            upper[c] = static_cast<char>(std::toupper(static_cast<unsigned char>(upper[c])));
        EXPECT_EQ(report, read_file(run.folder + "/" + upper + ".TXT"));
        EXPECT_EQ(!pages.sheets.empty(), s.sheets);
        std::size_t placed = 0;
        for (const auto& insert : pages.report.inserts()) placed += insert.page_count;
        EXPECT_EQ(placed, pages.sheets.size());
    }
    EXPECT_FALSE(catena::program_pages("nessuno", {}, run.folder).made);
}

}  // namespace
