/*
 * Builds the console lines naming the files a run wrote, and recognises such lines again. Both
 * directions read the same table of texts, so a wording changed there stays in step on both sides.
 */
#include "run/written_files.h"

#include <algorithm>

namespace telai {

namespace {

// Both texts end in a blank because the path is appended directly. A kind without an entry in the
// table gets no line.
struct KindWords {
    WrittenKind kind;
    const char* one;    // before the name of a single file
    const char* many;   // before the first and last of several
};

// Console texts are code page 437: no accented letter here.
constexpr KindWords kind_words[] = {
    {WrittenKind::json, "Documento JSON scritto in ", "Documenti JSON scritti in "},
    {WrittenKind::csv_folder, "Tabelle CSV scritte nella cartella ", "Tabelle CSV scritte nelle cartelle "},
    {WrittenKind::csv_italian_folder, "Tabelle CSV in stile italiano scritte nella cartella ",
     "Tabelle CSV in stile italiano scritte nelle cartelle "},
    {WrittenKind::screen_image, "Immagine dello schermo scritta in ", "Immagini dello schermo scritte in "},
    {WrittenKind::sheets, "Tavole scritte in ", "Tavole scritte in "},
    {WrittenKind::report_pdf, "Relazione PDF scritta in ", "Relazioni PDF scritte in "},
    {WrittenKind::trace, "Traccia dei dati scritta in ", "Tracce dei dati scritte in "},
};

}  // namespace

std::vector<std::string> written_file_lines(const std::vector<WrittenFile>& files) {
    std::vector<std::string> lines;
    // Looping over the table first fixes the order of the lines, whatever the order of the files.
    for (const KindWords& words : kind_words) {
        std::vector<std::string> paths;
        for (const WrittenFile& f : files)
            if (f.kind == words.kind) paths.push_back(f.path);
        // Sheets a, b and c give "Tavole scritte in a ... c (3 file)", a and b alone "a e b";
        // first and last follow the order of the list, unsorted.
        if (paths.size() == 1) lines.push_back(words.one + paths.front());
        else if (paths.size() == 2) lines.push_back(words.many + paths.front() + " e " + paths.back());
        else if (paths.size() > 2)
            lines.push_back(words.many + paths.front() + " ... " + paths.back() + " (" +
                            std::to_string(paths.size()) + " file)");
    }
    return lines;
}

bool is_written_file_line(const std::string& line) {
    return std::any_of(std::begin(kind_words), std::end(kind_words), [&](const KindWords& words) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test; the path and count are not looked at.
        return line.rfind(words.one, 0) == 0 || line.rfind(words.many, 0) == 0;
    });
}

}  // namespace telai
