/*
 * Builds the Italian help texts of the calculation programs and of the telai chain command, and
 * finds the documentation pages they name. help_text assembles its text from a program descriptor,
 * whose flags and strings decide which options, settings and paragraphs appear; chain_help_text is
 * fixed except for the documentation path. Both lay out their example with example_lines and close
 * with document_path, which looks beside the running program first. The texts are returned, not
 * printed, with accented letters as code page 437 bytes.
 */
#include "run/help.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "run/run.h"
#include "core/text.h"

namespace telai {

namespace {

// stat follows symbolic links, so a link to a regular file counts; a folder, a missing path or one
// that cannot be examined gives false.
bool is_file(const std::string& path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The folder of the running program (build/bin, or the bin folder of the install).
std::string program_folder() {
    char path[4096];
    // readlink writes no terminating zero, so the string below is built from the count it returns.
    // On failure the folder is empty, and document_path then skips the installed documents.
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return "";
    const std::string exe(path, static_cast<std::size_t>(n));
    const std::size_t slash = exe.find_last_of('/');
    return slash == std::string::npos ? "" : exe.substr(0, slash);
}

std::string option_lines(const ProgramDescriptor& p) {
    std::string text =
        "Opzioni:\n"
        "  --data FILE     risponde alla prima domanda\n"
        "  --output UNITA  risponde alla seconda domanda; con \"-\" la relazione sola va\n"
        "                  sull'uscita standard (gli stessi byte di un file) e i\n"
        "                  messaggi sull'uscita degli errori\n";
    // The same flag governs the --png part of usage_line and the screen modes in setting_lines, so
    // the three appear or vanish together.
    if (p.draws) text += "  --png FILE      salva il disegno in un'immagine PNG\n";
    if (p.combines)
        text += "  --combinations FILE  combina i casi di carico con i fattori dati in FILE e\n"
                "                  stampa i risultati di ogni combinazione e il loro inviluppo\n";
    text +=
        "  --plot FILE     disegni del modello e dei risultati in tavole A4, in scala\n"
        "                  (.svg, .pdf o .png: un file per tavola se SVG o PNG)\n"
        "  --pdf FILE      la relazione di calcolo in PDF (A4), con le tavole\n"
        "  --trace FILE    scrive in FILE (UTF-8) ogni valore letto dal file dei dati,\n"
        "                  una riga per valore: \"riga 12, colonna 5: altezza del\n"
        "                  piano 2 = 3.5\" (riga e colonna nel file, significato, testo\n"
        "                  letto)\n"
        "  --utf8          scrive la relazione in UTF-8 invece che nella code page 437\n"
        "  --json FILE     scrive i risultati in un documento JSON (FILE - : sullo standard output)\n"
        "  --csv CARTELLA  scrive le tabelle dei risultati in file CSV nella cartella\n"
        "  --csv-it CARTELLA  le stesse tabelle con ';' e la virgola decimale\n"
        "  -h, --help      mostra questo testo\n"
        "  --version       mostra la versione\n";
    return text;
}

std::string setting_lines(const ProgramDescriptor& p) {
    // \x85 and \x8A are "a" and "e" with a grave accent in code page 437. A hex escape runs on
    // over every hex digit after it, so the blank that follows each one matters: a digit or a
    // letter from a to f there would be taken into the escape.
    std::string text =
        "Impostazioni (variabili d'ambiente):\n"
        "  TELAI_PRINTER       dove va l'unit\x85 PRN: un file, un dispositivo oppure\n"
        "                      \"|comando argomenti\"; senza, \"|lp -o raw\" se c'\x8A lp\n";
    if (p.draws)
        text += "  TELAI_SCREEN_MODES  i modi grafici accettati dallo schermo, per esempio 12,2\n"
                "                      (senza: 12, 11, 8, 2, 3)\n";
    text +=
        "  TELAI_CONSOLE=cp437 la console scrive i byte della code page 437 invece di UTF-8\n"
        "  TELAI_REPORT=utf8   ogni relazione in UTF-8, come con --utf8\n";
    return text;
}

}  // namespace

// Works in two passes: the words are grouped into pieces that must not be parted, then each piece
// goes on the current line or starts a new one. Words are expected one blank apart, since a second
// blank would yield an empty word.
std::string example_lines(const std::string& command) {
    // The pieces that stay together: a word, or an option with its value.
    std::vector<std::string> pieces;
    std::size_t from = 0;
    while (from < command.size()) {
        std::size_t to = command.find(' ', from);
        if (to == std::string::npos) to = command.size();
        const std::string word = command.substr(from, to - from);
        // A word is a value when the piece before it starts with "--" and holds no blank yet, and
        // the word itself does not start with "-". An option thus takes at most one value: "telai
        // edificio.toml --output calcolo --trace tracce" gives four pieces, the last two being
        // "--output calcolo" and "--trace tracce".
        const bool value = !pieces.empty() && pieces.back().rfind("--", 0) == 0 &&
                           pieces.back().find(' ') == std::string::npos && word.rfind("-", 0) != 0;
        if (value) pieces.back() += " " + word;
        else pieces.push_back(word);
        from = to + 1;
    }
    // Lines of at most 78 columns, each but the last ended by " \\" so that they
    // can be pasted into a shell as they stand.
    const std::size_t width = 78;
    std::string text, line = "  ";
    for (const std::string& piece : pieces) {
        const bool first = line.size() == 2 || line.size() == 6;
        // The 1 is the blank before the piece and the 2 the continuation mark after it, reserved
        // even for the last piece, which gets none. A line of 50 columns takes a piece of 25 (78
        // in all); one of 26 makes 79 and moves to the next line.
        if (!first && line.size() + 1 + piece.size() + 2 > width) {
            text += line + " \\\n";
            line = "      ";
        }
        line += (line.size() == 2 || line.size() == 6 ? "" : " ") + piece;
    }
    return text + line + "\n";
}

std::string usage_line(const ProgramDescriptor& p) {
    // The conditional needs its parentheses: + binds tighter than ?:, so without them the whole
    // sum before it would become the condition.
    return "Uso: " + small_letters(p.name) + " [switch] [--data FILE] [--output UNITA]" +
           (p.draws ? " [--png FILE]" : "") + " [--plot FILE] [--pdf FILE] [--trace FILE] [--utf8]\n";
}

std::string help_text(const ProgramDescriptor& p) {
    std::string text = usage_line(p) +
                       "  Il programma chiede il nome del file dei dati e l'unit\x85 di uscita\n"
                       "  (CON=schermo, PRN=stampante, oppure nome di un file).\n"
                       "\n";
    if (!p.switches_help.empty()) text += "Switch (dopo il nome del programma, maiuscole o minuscole):\n" + p.switches_help + "\n";
    // option_lines ends its own last line, so the line end added here leaves an empty line between
    // the blocks, as it does after setting_lines.
    text += option_lines(p) + "\n";
    // The descriptor's example holds only what follows the command; the program name is put before
    // it here.
    if (!p.help_example.empty())
        text += "Esempio (i dati, la relazione in un file, i risultati in JSON e in PDF):\n" +
                example_lines(small_letters(p.name) + " " + p.help_example) + "\n";
    text +=
        "File dei dati: i valori sono separati da spazi, virgole o fine riga.\n"
        "  Il separatore decimale \x8A il punto: una virgola decimale (\"3,5\") fa DUE\n"
        "  valori, 3 e 5; una tabulazione unisce due numeri (\"3<TAB>5\" vale 35).\n"
        "  Entrambi danno risultati plausibili ma errati: --trace mostra ogni valore letto.\n"
        "\n";
    text += setting_lines(p) + "\n";
    text +=
        "Stato d'uscita: 0 fine normale, 1 arresto per dati errati (STOP), 2 errore\n"
        "  fatale, 130 interruzione dell'utente (Ctrl-C).\n"
        "\n";
    const std::string page = small_letters(p.name) + ".md";
    text += "Documentazione: " + document_path(page) + "\n";
    if (!p.help_file.empty()) text += "Il file HELP della versione: " + document_path(p.help_file) + "\n";
    return text;
}

std::string chain_help_text() {
    // Adjacent literals are merged before any + applies, so each + here has a std::string on one
    // side; a + between the first literals would try to add two pointers and not compile. The
    // empty line after the example comes from its own line end and the one opening the next
    // literal.
    return "Uso: telai EDIFICIO.toml [--output CARTELLA] [--trace CARTELLA] [--csv CARTELLA]\n"
           "                        [--csv-it CARTELLA] [--pdf FILE.pdf] [--plot FILE]\n"
           "  La catena di calcolo di un edificio da un solo file: ZENTO su ogni pianta,\n"
           "  DURAZ sui pesi dei piani, ogni telaio (MISTRO o KORVEL) con /R sotto le forze\n"
           "  di piano, QUARNE sulle rigidezze dei telai, DULIK sull'edificio intero.\n"
           "\n"
           "Opzioni:\n"
           "  --output CARTELLA  la cartella dei risultati (creata se manca; anche\n"
           "                     --output=CARTELLA); senza, il nome del file dell'edificio\n"
           "                     senza .toml, accanto a esso\n"
           "  --trace CARTELLA   in CARTELLA (creata se manca) la traccia di ogni valore\n"
           "                     letto, con riga, colonna e significato: dei file dei telai\n"
           "                     e delle piante (dati_telaio_x1_traccia.txt) e dei file di\n"
           "                     ogni passo (3_mistro_x1_traccia.txt)\n"
           "  --csv CARTELLA     alla fine anche le tabelle CSV dei risultati (piani.csv,\n"
           "                     telai.csv; con una norma spettri.csv, forze_statiche.csv)\n"
           "                     nella cartella, creata se manca; anche --csv=CARTELLA\n"
           "  --csv-it CARTELLA  le stesse tabelle con ';' e la virgola decimale\n"
           "  --pdf FILE.pdf     alla fine la relazione di calcolo dell'edificio in un PDF:\n"
           "                     frontespizio (dalla tabella [progetto]), indice, il file\n"
           "                     dell'edificio, le relazioni e i fogli di ogni passo,\n"
           "                     il riepilogo; segnalibri per sezione e per telaio\n"
           "  --plot FILE        i soli fogli della relazione (SVG, PDF o PNG secondo\n"
           "                     l'estensione; SVG e PNG un file per foglio, numerati)\n"
           "  -h, --help         mostra questo testo\n"
           "  --version          mostra la versione del comando e quella del pacchetto\n"
           "\n"
           "Esempio (i risultati nella cartella calcolo, le tracce dei dati in tracce):\n" +
           example_lines("telai edificio.toml --output calcolo --trace tracce") + "\n"
           "Nella cartella: i file dei dati scritti per ogni programma, le relazioni, i\n"
           "  documenti JSON e i testi della console di ogni passo, riepilogo.txt ed\n"
           "  edificio.json; con una norma in [sisma] (NTC 2018 o Eurocodice 8) anche\n"
           "  azione_sismica.txt e spettri.pdf, con l'analisi modale analisi_modale.txt e\n"
           "  modi.pdf; telai_elenco.txt, l'elenco dei file scritti, tiene la cartella per\n"
           "  l'elaborazione e ne toglie i file alla successiva. I telai sono nominati con\n"
           "  il loro numero nelle relazioni di QUARNE e DULIK: \"X1 (telaio 1 x)\". I sei\n"
           "  programmi stanno nella stessa cartella di telai.\n"
           "\n"
           "Stato d'uscita: 0 fine normale, 1 dati errati nel file dell'edificio o in un\n"
           "  file che nomina (non si esegue nulla), 2 errore d'uso, errore fatale o\n"
           "  cartella in uso da un'altra elaborazione, 130 o 128 + il segnale per\n"
           "  un'interruzione (passata al passo in corso); un passo il cui programma si\n"
           "  ferma ferma la catena con lo stato di quel programma.\n"
           "\n"
           "Documentazione: " +
           document_path("telai.md") + "\n";
}

// Tries the installed documents, then those of the source, and otherwise gives a relative name.
// That last one is not checked, so a caller cannot take the returned path to exist.
std::string document_path(const std::string& name) {
    const std::string folder = program_folder();
    // With an empty folder the path below would start at the root of the file system instead of
    // beside the program.
    if (!folder.empty()) {
        const std::string installed = folder + "/../share/doc/telai/" + name;
        if (is_file(installed)) {
            // Removes the ".." for display: a program in /usr/local/bin shows
            // /usr/local/share/doc/telai/ and the name. realpath allocates the result when given a
            // null buffer, so it is copied into a string before being freed; if it fails, the
            // unresolved path serves and free accepts the null.
            char* resolved = ::realpath(installed.c_str(), nullptr);
            const std::string path = resolved ? resolved : installed;
            std::free(resolved);
            return path;
        }
    }
    const std::string in_source = std::string(TELAI_SOURCE_DOCS) + "/" + name;
    if (is_file(in_source)) return in_source;
    return "docs/" + name;
}

}  // namespace telai
