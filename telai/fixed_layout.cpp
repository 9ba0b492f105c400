/*
 * Lays out text by characters rather than bytes, so that accented words keep the columns straight.
 * Padding works on UTF-8; report_bytes must come last, because places cannot count the bytes of
 * code page 437.
 */
#include "fixed_layout.h"

#include "seismic_figures.h"
#include "seismic_report.h"

namespace catena {

namespace {

// The places a UTF-8 text takes: one per character.
std::size_t places(const std::string& utf8) {
    std::size_t n = 0;
    // Continuation bytes have the form 10xxxxxx and are skipped: "è" is two bytes and counts as
    // one place.
    for (char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

}  // namespace

std::string right(const std::string& text, int width) {
    const auto w = static_cast<std::size_t>(width);
    // A text that fills or exceeds the width comes back whole; testing first also keeps the
    // unsigned subtraction from wrapping.
    return places(text) >= w ? text : std::string(w - places(text), ' ') + text;
}

std::string left(const std::string& text, int width) {
    const auto w = static_cast<std::size_t>(width);
    return places(text) >= w ? text : text + std::string(w - places(text), ' ');
}

std::string headings(const std::vector<TextColumn>& columns) {
    std::string names, units;
    for (const TextColumn& c : columns) {
        names += right(c.name, c.width);
        units += right(c.unit, c.width);
    }
    while (!units.empty() && units.back() == ' ') units.pop_back();
    return names + "\n" + units + "\n";
}

std::string column(double v, int decimals, int width) { return right(fixed(v, decimals), width); }

std::string datum(const std::string& description, const std::string& value) {
    return "  " + left(description, 46) + value + "\n";
}

std::string report_bytes(const std::string& utf8) {
    std::string crlf;
    for (char c : cp437_of(utf8)) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return crlf;
}

}  // namespace catena
