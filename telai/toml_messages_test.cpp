// The building file's syntax errors in Italian, from the TOML reader's own
// descriptions of them; a comma in a number named as a decimal comma.
#include "toml_messages.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include <toml++/toml.h>

namespace {

// The message for the first error of `text`, as the building file gives it.
std::string message_for(const std::string& text) {
    try {
        toml::table table = toml::parse(text);
    } catch (const toml::parse_error& e) {
        std::istringstream in(text);
        std::string line;
        for (std::size_t n = 0; n < e.source().begin.line; ++n) std::getline(in, line);
        return catena::toml_syntax_message(e.description(), line, static_cast<long>(e.source().begin.column));
    }
    return "(nessun errore)";
}

TEST(TelaiTomlMessages, EachSyntaxErrorInItalian) {
    struct Case { const char* text; const char* message; };
    const Case cases[] = {
        {"altezza = 3,2", "\"3,2\": il separatore decimale \u00e8 il punto (3.2); la virgola separa i valori di un elenco"},
        {"altezza = -3,25", "\"-3,25\": il separatore decimale \u00e8 il punto (-3.25); la virgola separa i valori di "
                            "un elenco"},
        {"coefficienti = [0,07, 1, 1, 1.2, 1]",
         "\"0,07\": il separatore decimale \u00e8 il punto (0.07); la virgola separa i valori di un elenco"},
        {"unit\u00e0 = \"SI\"", "il nome di una chiave si scrive senza lettere accentate (lettere, cifre, _ e -): "
                                "dopo il nome si attende =, non '\u00e0'"},
        {"altezza 3.2", "dopo il nome della chiave si attende =, non '3'"},
        {"carico = 0.95 t", "dopo il valore si attende la fine della riga o un commento (#), non 't'"},
        {"titolo = \"EDIFICIO", "manca la virgoletta che chiude il testo"},
        {"pianta = [[0, 0], [20, 0]", "manca la parentesi ] che chiude l'elenco"},
        {"[[piano]", "manca la parentesi ] dell'intestazione"},
        {"altezza = 4\naltezza = 3", "la chiave o la tabella 'altezza' \u00e8 gi\u00e0 data pi\u00f9 sopra"},
        {"carico = 07", "un numero non comincia con uno zero (si scrive 7, non 07)"},
        {"dulik = si", "il valore non \u00e8 un numero, un testo fra virgolette, true o false o un elenco fra "
                       "parentesi quadre"},
        {"dati = \"telai\\a.dat\"", "in un testo fra virgolette una barra rovescia si scrive doppia: \\\\ (anche nei "
                                   "nomi dei file, oppure / al suo posto)"},
    };
    for (const Case& c : cases) EXPECT_EQ(message_for(c.text), c.message) << c.text;
}

// A description this table does not know keeps the reader's words, marked as such.
TEST(TelaiTomlMessages, AnUnknownDescriptionIsMarkedAsTheReaders) {
    EXPECT_EQ(catena::toml_syntax_message("Error while parsing date: expected 2-digit month, saw 'x'", "d = 2024-x", 8),
              "errore di sintassi, leggendo la data (dal lettore TOML: expected 2-digit month, saw 'x')");
}

}  // namespace
