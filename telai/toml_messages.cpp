/*
 * Turns one TOML syntax error, given as the reader's English description with its line and column,
 * into one Italian sentence. toml_syntax_message looks for a decimal comma first, because the
 * reader's description of such a comma speaks of something else, such as a leading zero. Failing
 * that, it splits the description into what was being read and the detail, and detail_in_italian
 * picks a sentence by the detail's wording. A detail it does not match comes back as "", and the
 * reader's own words are then quoted. Nothing is kept from one call to the next.
 */
#include "toml_messages.h"

#include <algorithm>

namespace catena {

namespace {

// Plain comparisons also take a negative char, such as a byte of an accented letter, for which
// std::isdigit is undefined.
bool digit(char c) { return c >= '0' && c <= '9'; }

// "3,5" around a comma at `at` (from 0): digits before and after it, in a value
// (after an "="). The number as written, or "" when the comma is not in a number.
std::string decimal_comma(std::string_view line, std::size_t at) {
    // The tests on `at` come first, so a comma at either end of the line is turned down without
    // reading outside it.
    if (at == 0 || at + 1 >= line.size() || line[at] != ',' || !digit(line[at - 1]) || !digit(line[at + 1]))
        return "";
    // A comma in a key is not a decimal comma: "a1,2 = 3" has no = before it and gives "".
    if (line.substr(0, at).find('=') == std::string_view::npos) return "";
    // The range [first, last) grows both ways from the comma. In "altezza = -3,25" the comma is at
    // 12: first goes back to the - at 10, last runs on to 15, and the result is "-3,25".
    std::size_t first = at, last = at + 1;
    while (first > 0 && (digit(line[first - 1]) || line[first - 1] == '.' || line[first - 1] == '-' ||
                         line[first - 1] == '+'))
        --first;
    while (last < line.size() && (digit(line[last]) || line[last] == 'e' || line[last] == 'E')) ++last;
    return std::string(line.substr(first, last - first));
}

// What the reader was reading, in the file's words ("key-value pair").
std::string reading(std::string_view what) {
    // Names are compared whole, so the order of the rows does not matter: "string" cannot catch
    // "literal string".
    static const std::pair<std::string_view, const char*> words[] = {
        {"key-value pair", "la coppia chiave = valore"},
        {"array-of-tables", "l'intestazione [[...]] di una tabella"},
        {"table header", "l'intestazione [...] di una tabella"},
        {"array", "l'elenco fra parentesi quadre"},
        {"inline table", "la tabella fra parentesi graffe"},
        {"literal string", "il testo fra apici"},
        {"string", "il testo fra virgolette"},
        {"floating-point", "il numero"},
        {"decimal integer", "il numero"},
        {"integer", "il numero"},
        {"boolean", "il valore logico"},
        {"date", "la data"},
        {"value", "il valore"},
        {"bare key", "il nome della chiave"},
        {"key", "il nome della chiave"},
    };
    for (const auto& [english, italian] : words)
        if (what == english) return italian;
    // Also the answer for an empty `what`, which is what a description without the usual lead
    // leaves.
    return "il testo";
}

// The sign the reader saw, as it quotes it ("'à'"), or "".
std::string seen(std::string_view detail) {
    // Five characters are matched but four skipped, so the opening quote stays: "expected '=', saw
    // '3'" gives "'3'". A detail that does not end in a quote gives "".
    const std::size_t saw = detail.rfind("saw '");
    if (saw == std::string_view::npos || detail.back() != '\'') return "";
    return std::string(detail.substr(saw + 4));
}

bool starts(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }

// The detail of the reader's description, in Italian; "" when it has no
// translation here.
std::string detail_in_italian(std::string_view what, std::string_view detail) {
    const std::string sign = seen(detail);
    // Ready to be appended to a sentence: ", non '3'", or nothing when the detail quotes no sign.
    const std::string found = sign.empty() ? "" : ", non " + sign;
    // This detail is the same whatever was left open, so `what` alone tells which closing sign is
    // missing.
    if (detail == "encountered end-of-file") {
        if (what == "string" || what == "literal string") return "manca la virgoletta che chiude il testo";
        if (what == "array") return "manca la parentesi ] che chiude l'elenco";
        if (what == "table header" || what == "array-of-tables") return "manca la parentesi ] dell'intestazione";
        if (what == "inline table") return "manca la parentesi } che chiude la tabella";
        if (what == "floating-point") return "il numero finisce con il punto: si scrive 3.0 o 3, non 3.";
        return "il file finisce a met\u00e0 di " + reading(what);
    }
    if (starts(detail, "expected '=', saw '")) {
        // sign[0] is the quote and sign[1] the first byte of the character. In UTF-8 a byte from
        // 0x80 up is outside ASCII: 'à' begins with 0xC3 and gets the message on accents, '3' is
        // 0x33 and gets the plain one.
        if (static_cast<unsigned char>(sign.size() > 1 ? sign[1] : 0) >= 0x80)
            return "il nome di una chiave si scrive senza lettere accentate (lettere, cifre, _ e -): dopo il "
                   "nome si attende =" + found;
        return "dopo il nome della chiave si attende =" + found;
    }
    if (starts(detail, "expected a comment or whitespace, saw '") || starts(detail, "expected value-terminator"))
        return "dopo il valore si attende la fine della riga o un commento (#)" + found;
    if (starts(detail, "expected comma or closing ']'"))
        return "in un elenco i valori si separano con la virgola e l'elenco si chiude con ]" + found;
    if (starts(detail, "expected value or closing ']', saw comma"))
        return "nell'elenco manca un valore fra due virgole";
    if (starts(detail, "expected comma or closing '}'"))
        return "in una tabella fra graffe le chiavi si separano con la virgola e la tabella si chiude con }" + found;
    if (starts(detail, "expected bare key starting character or string delimiter"))
        return "si attende il nome di una chiave (lettere senza accenti, cifre, _ e -) o un testo fra virgolette" +
               found;
    if (starts(detail, "expected keys, tables, whitespace or comments"))
        return "si attende una chiave, l'intestazione di una tabella o un commento" + found;
    if (starts(detail, "expected value, saw '") || detail == "could not determine value type")
        return "il valore non \u00e8 un numero, un testo fra virgolette, true o false o un elenco fra parentesi "
               "quadre" + (detail == "could not determine value type" ? "" : found);
    if (starts(detail, "expected ']', saw '")) return "l'intestazione si chiude con ]" + found;
    if (starts(detail, "cannot redefine existing ")) {
        // The name runs from the first quote to the end of the detail, quotes included; without a
        // quote the sentence simply names nothing.
        const std::size_t quote = detail.find('\'');
        const std::string name = quote == std::string_view::npos ? "" : " " + std::string(detail.substr(quote));
        return "la chiave o la tabella" + name + " \u00e8 gi\u00e0 data pi\u00f9 sopra";
    }
    if (detail == "leading zeroes are prohibited") return "un numero non comincia con uno zero (si scrive 7, non 07)";
    if (starts(detail, "underscores")) return "in un numero il segno _ sta solo fra due cifre";
    if (starts(detail, "expected decimal digit") || starts(detail, "expected fractional digits") ||
        starts(detail, "expected exponent digit") || detail == "missing exponent")
        return "nel numero si attende una cifra" + found;
    if (starts(detail, "unknown escape sequence"))
        return "in un testo fra virgolette una barra rovescia si scrive doppia: \\\\ (anche nei nomi dei file, "
               "oppure / al suo posto)";
    if (detail.find("control character") != std::string_view::npos)
        return "un carattere di controllo non \u00e8 ammesso (in un testo fra virgolette solo la tabulazione)";
    return "";
}


// Where a decimal comma would stand for the error at `at`: the comma itself, or,
// when the reader took the digits after it for a number of their own ("0,07" in
// an elenco: 0 and 07), the comma just before those digits.
std::size_t comma_place(std::string_view line, std::size_t at, std::string_view description) {
    if (description.find("leading zeroes are prohibited") == std::string_view::npos) return at;
    // The min keeps a place beyond the line's end from being read. The result need not be a comma:
    // in "carico = 07" the digits begin at 9 and the place is 8, a space, which decimal_comma
    // turns down, so the message on leading zeroes still comes out.
    std::size_t start = std::min(at, line.size());
    while (start > 0 && digit(line[start - 1])) --start;
    return start > 0 ? start - 1 : at;
}

}  // namespace

std::string toml_syntax_message(std::string_view description, std::string_view line_text, long column) {
    // A column of 0 or less becomes place 0, where decimal_comma finds nothing, so the message
    // then rests on the description alone.
    const std::size_t at = column > 0 ? static_cast<std::size_t>(column - 1) : 0;
    const std::string number = decimal_comma(line_text, comma_place(line_text, at, description));
    if (!number.empty()) {
        std::string with_point = number;
        // A number from decimal_comma holds exactly one comma, so find cannot fail here.
        with_point[with_point.find(',')] = '.';
        return "\"" + number + "\": il separatore decimale \u00e8 il punto (" + with_point +
               "); la virgola separa i valori di un elenco";
    }
    // "Error while parsing <what>: <detail>".
    const std::string_view lead = "Error while parsing ";
    // Without the lead or the colon, `what` stays empty and the whole description serves as the
    // detail.
    std::string_view what, detail = description;
    if (starts(description, lead)) {
        // The first ": " after the lead ends `what`; a later one belongs to the detail.
        const std::size_t colon = description.find(": ", lead.size());
        if (colon != std::string_view::npos) {
            what = description.substr(lead.size(), colon - lead.size());
            detail = description.substr(colon + 2);
        }
    }
    const std::string italian = detail_in_italian(what, detail);
    if (!italian.empty()) return italian;
    // A case this table does not know: the reader's own words, marked as such.
    return "errore di sintassi, leggendo " + reading(what) + " (dal lettore TOML: " + std::string(detail) + ")";
}

}  // namespace catena
