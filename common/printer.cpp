// Report printer: print statements, print zones, free-format numbers and templates.
//
// Every number is written from the exact decimal value of its float, rounded half
// away from zero on the digit string; the C library never rounds a printed number
// (it would round exact ties to even: 2.5 as 2, 0.125 as 0.12).
#include "printer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "errors.h"

namespace telai {

namespace {

constexpr int zone_width = 14;
constexpr int widest_number_field = 24;

// ---------------------------------------------------------------------------
// Exact decimal digits and their rounding

// Multiply a decimal digit string (most significant first) by a factor below 2^31.
void multiply(std::string& digits, std::int64_t factor) {
    std::int64_t carry = 0;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        std::int64_t d = (*it - '0') * factor + carry;
        *it = static_cast<char>('0' + d % 10);
        carry = d / 10;
    }
    std::string head;
    for (; carry > 0; carry /= 10) head.insert(head.begin(), static_cast<char>('0' + carry % 10));
    digits.insert(0, head);
}

// Multiply by base^count, in steps of base^step (each step below 2^31), so that a
// number with a large power of two costs a few passes over its digits.
void multiply_power(std::string& digits, int base, int step, int count) {
    std::int64_t chunk = 1;
    for (int i = 0; i < step; ++i) chunk *= base;
    for (; count >= step; count -= step) multiply(digits, chunk);
    std::int64_t rest = 1;
    for (int i = 0; i < count; ++i) rest *= base;
    if (rest > 1) multiply(digits, rest);
}

// A value rounded to a whole multiple of 10^exp10: `digits` is that multiple
// ("0" for zero, no leading zeros otherwise).
struct Rounded {
    std::string digits;
    int exp10 = 0;
};

// Round |value| half away from zero to a multiple of 10^q. The first dropped digit
// decides: 5 or more (a tie included) carries into the kept digits.
Rounded round_at(const ExactDecimal& value, int q) {
    Rounded r;
    r.exp10 = q;
    if (value.digits == "0") {
        r.digits = "0";
        return r;
    }
    const int len = static_cast<int>(value.digits.size());
    if (value.exp10 >= q) {                      // already a multiple: append zeros
        r.digits = value.digits + std::string(static_cast<std::size_t>(value.exp10 - q), '0');
        return r;
    }
    const int drop = q - value.exp10;            // digits below 10^q
    if (drop > len) {                            // below a tenth of 10^q
        r.digits = "0";
        return r;
    }
    std::string kept = value.digits.substr(0, static_cast<std::size_t>(len - drop));
    const bool carry = value.digits[static_cast<std::size_t>(len - drop)] >= '5';
    if (kept.empty()) kept = "0";
    if (carry) {
        int i = static_cast<int>(kept.size()) - 1;
        while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9') kept[static_cast<std::size_t>(i--)] = '0';
        if (i < 0) kept.insert(kept.begin(), '1');
        else ++kept[static_cast<std::size_t>(i)];
    }
    const auto first = kept.find_first_not_of('0');
    r.digits = first == std::string::npos ? "0" : kept.substr(first);
    return r;
}

// Power of ten of the leading digit of a non-zero value.
int leading_power(const ExactDecimal& value) {
    return value.exp10 + static_cast<int>(value.digits.size()) - 1;
}

// The value rounded to `significant` digits: exactly that many digits (a carry
// such as 9.99 -> 10.0 moves the leading power up) and the power of the first.
struct Significant {
    std::string digits;
    int lead = 0;
};

Significant round_significant(const ExactDecimal& value, int significant) {
    Significant s;
    if (value.digits == "0") {
        s.digits = std::string(static_cast<std::size_t>(significant), '0');
        s.lead = 0;
        return s;
    }
    s.lead = leading_power(value);
    Rounded r = round_at(value, s.lead - significant + 1);
    if (static_cast<int>(r.digits.size()) > significant) {  // carry into a new digit
        ++s.lead;
        r.digits.resize(static_cast<std::size_t>(significant));
    }
    s.digits = r.digits;
    return s;
}

std::string power_text(int power) {
    std::string t = std::to_string(power < 0 ? -power : power);
    if (t.size() < 2) t.insert(t.begin(), '0');
    return std::string(power < 0 ? "E-" : "E+") + t;
}

// ---------------------------------------------------------------------------
// Number fields of a template

bool is_negative(float v) { return v < 0.0f; }  // -0.0 prints as zero

// Exponent form with k positions before the point (one of them the sign),
// m decimals and the point when the field has one.
std::string exponent_text(float v, int before, int decimals, bool point) {
    int lead_digits = std::max(before - 1, 0);
    if (lead_digits + decimals == 0) lead_digits = 1;  // always at least one digit
    const ExactDecimal exact = exact_decimal(v);
    const Significant s = round_significant(exact, lead_digits + decimals);
    const int power = exact.digits == "0" ? 0 : s.lead - (lead_digits - 1);
    std::string t = is_negative(v) ? "-" : " ";
    t += s.digits.substr(0, static_cast<std::size_t>(lead_digits));
    if (point) t += "." + s.digits.substr(static_cast<std::size_t>(lead_digits));
    t += power_text(power);
    return t;
}

// Fixed form: right-aligned in k positions before the point, exactly m decimals;
// "%" and the number in full when it needs 1 to 4 positions more, "%" and the
// exponent form when it needs more than that.
std::string fixed_text(float v, int before, int decimals, bool point) {
    const bool negative = is_negative(v);
    const Rounded r = round_at(exact_decimal(v), -decimals);
    std::string digits = r.digits;              // the rounded value times 10^m
    if (static_cast<int>(digits.size()) <= decimals)
        digits.insert(digits.begin(), static_cast<std::size_t>(decimals + 1) - digits.size(), '0');
    std::string whole = digits.substr(0, digits.size() - static_cast<std::size_t>(decimals));
    const std::string fraction = digits.substr(whole.size());
    if (whole == "0") whole.clear();            // P = 0 below 1
    const int whole_digits = static_cast<int>(whole.size());

    const int needed = whole_digits + (negative ? 1 : 0);
    const int excess = needed - before;
    const std::string sign = negative ? "-" : "";
    const std::string tail = point ? "." + fraction : "";
    if (excess > 4) return "%" + exponent_text(v, before, decimals, point);
    if (excess > 0) return "%" + sign + whole + tail;

    int spare = before - needed;
    if (whole_digits == 0 && spare >= 1) {      // a "0" before the point
        whole = "0";
        --spare;
    }
    return std::string(static_cast<std::size_t>(spare), ' ') + sign + whole + tail;
}

// ---------------------------------------------------------------------------
// Template scanning

// One piece of a template: literal characters, or a field.
struct Piece {
    bool is_field = false;
    std::string literal;
    TemplateField field;
};

// The number field starting at `i` (a run of "#"), or false.
bool parse_number_field(const std::string& t, std::size_t& i, TemplateField& f) {
    if (t[i] != '#') return false;
    std::size_t j = i;
    f = TemplateField{};
    f.kind = TemplateField::fixed;
    while (j < t.size() && t[j] == '#') { ++f.before; ++j; }
    if (j < t.size() && t[j] == '.') {
        f.point = true;
        ++j;
        while (j < t.size() && t[j] == '#') { ++f.decimals; ++j; }
    }
    f.width = f.before + (f.point ? f.decimals + 1 : 0);
    if (t.compare(j, 4, "^^^^") == 0) {
        f.kind = TemplateField::exponent;
        f.width += 4;
        j += 4;
    }
    i = j;
    return true;
}

// The text field "\ ... \" starting at `i` (blanks only between the backslashes).
bool parse_text_field(const std::string& t, std::size_t& i, TemplateField& f) {
    if (t[i] != '\\') return false;
    std::size_t j = i + 1;
    while (j < t.size() && t[j] == ' ') ++j;
    if (j >= t.size() || t[j] != '\\') return false;
    f = TemplateField{};
    f.kind = TemplateField::text;
    f.width = static_cast<int>(j - i) + 1;
    i = j + 1;
    return true;
}

std::vector<Piece> parse_template(const std::string& t) {
    std::vector<Piece> pieces;
    std::string literal;
    auto flush_literal = [&] {
        if (!literal.empty()) {
            Piece p;
            p.literal = literal;
            pieces.push_back(p);
            literal.clear();
        }
    };
    std::size_t i = 0;
    while (i < t.size()) {
        TemplateField f;
        bool found = parse_number_field(t, i, f) || parse_text_field(t, i, f);
        if (!found && t[i] == '!') {
            f = TemplateField{};
            f.kind = TemplateField::first_char;
            f.width = 1;
            ++i;
            found = true;
        }
        if (found) {
            flush_literal();
            Piece p;
            p.is_field = true;
            p.field = f;
            pieces.push_back(p);
        } else {
            literal += t[i++];
        }
    }
    flush_literal();
    return pieces;
}

// ---------------------------------------------------------------------------
// Writing

// What one step of a statement writes: characters, a print-zone separator or a line end.
struct Step {
    enum Kind { text, item_text, zone, line_end } kind = text;
    std::string chars;
};

void write_zone_separator(PrintTarget& target, int line_width) {
    const int pos = target.position();
    const int blanks = zone_width - pos % zone_width;
    // On the console a zone that could not be filled on this line starts the next one.
    if (line_width > 0 && line_width - pos < blanks + zone_width) {
        target.line_end();
        return;
    }
    target.write_text(std::string(static_cast<std::size_t>(blanks), ' '));
}

void add_separator(std::vector<Step>& steps, Sep sep) {
    if (sep == Sep::comma) steps.push_back({Step::zone, {}});
    else if (sep == Sep::end) steps.push_back({Step::line_end, {}});
}

// Free-format statement: every item's text, then its separator.
std::vector<Step> free_format_steps(const std::vector<std::pair<Item, Sep>>& items) {
    std::vector<Step> steps;
    for (const auto& [item, sep] : items) {
        steps.push_back({Step::item_text, item.is_text ? item.text : free_format_number(item.number)});
        add_separator(steps, sep);
    }
    return steps;
}

// Template statement: leading literals, the field, the literals up to the next field
// (or to the end of the template), the separator; again from the start of the template
// when items remain and no field is left; nothing from the first unfilled field on.
std::vector<Step> template_steps(const std::string& tmpl,
                                 const std::vector<std::pair<Item, Sep>>& items) {
    const std::vector<Piece> pieces = parse_template(tmpl);
    if (std::none_of(pieces.begin(), pieces.end(), [](const Piece& p) { return p.is_field; }))
        fatal_error("Illegal function call");

    std::vector<Step> steps;
    std::size_t next = 0;  // next piece of the template to scan
    for (const auto& [item, sep] : items) {
        std::string chars;
        if (next >= pieces.size()) next = 0;
        while (!pieces[next].is_field) chars += pieces[next++].literal;
        chars += template_field_text(pieces[next++].field, item);
        while (next < pieces.size() && !pieces[next].is_field) chars += pieces[next++].literal;
        steps.push_back({Step::text, chars});
        add_separator(steps, sep);
    }
    return steps;
}

}  // namespace

// ---------------------------------------------------------------------------
// Public interface

ExactDecimal exact_decimal(float v) {
    if (!std::isfinite(v)) fatal_error("Overflow");
    ExactDecimal e;
    e.negative = v < 0.0f;  // a zero is never negative, whatever its sign bit
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    const int biased = static_cast<int>((bits >> 23) & 0xFFu);
    std::uint32_t mantissa = bits & 0x7FFFFFu;
    int power2 = 0;                               // value = mantissa * 2^power2
    if (biased == 0) {
        power2 = -149;                            // subnormal
    } else {
        mantissa |= 0x800000u;
        power2 = biased - 150;
    }
    if (mantissa == 0) {
        e.digits = "0";
        return e;
    }
    while ((mantissa & 1u) == 0) { mantissa >>= 1; ++power2; }
    if (power2 >= -44 && power2 <= 100) {
        // The common case: m * 2^p, or m * 5^n * 10^-n with n <= 44, fits in 128 bits.
        unsigned __int128 exact = mantissa;
        if (power2 >= 0) {
            exact <<= power2;
        } else {
            for (int i = 0; i < -power2; ++i) exact *= 5u;
            e.exp10 = power2;
        }
        // Written out 19 digits at a time: one 128-bit division per group.
        constexpr std::uint64_t group = 10000000000000000000ull;   // 10^19
        char text[48];
        int n = sizeof text;
        while (exact >= group) {
            std::uint64_t low = static_cast<std::uint64_t>(exact % group);
            exact /= group;
            for (int i = 0; i < 19; ++i, low /= 10) text[--n] = static_cast<char>('0' + low % 10);
        }
        for (std::uint64_t high = static_cast<std::uint64_t>(exact); high > 0; high /= 10)
            text[--n] = static_cast<char>('0' + high % 10);
        e.digits.assign(text + n, text + sizeof text);
    } else if (power2 >= 0) {
        e.digits = std::to_string(mantissa);
        multiply_power(e.digits, 2, 30, power2);
    } else {
        // m * 2^-n = m * 5^n * 10^-n: exact, and its last digit is not zero (m is odd).
        e.digits = std::to_string(mantissa);
        multiply_power(e.digits, 5, 13, -power2);
        e.exp10 = power2;
    }
    while (e.digits.size() > 1 && e.digits.back() == '0') {
        e.digits.pop_back();
        ++e.exp10;
    }
    return e;
}

std::string free_format_number(float v) {
    const std::string sign = is_negative(v) ? "-" : " ";
    const ExactDecimal exact = exact_decimal(v);
    if (exact.digits == "0") return " 0 ";
    Rounded r = round_at(exact, leading_power(exact) - 6);  // 7 significant digits
    while (r.digits.size() > 1 && r.digits.back() == '0') {  // trailing zeros dropped
        r.digits.pop_back();
        ++r.exp10;
    }
    const std::string& d = r.digits;
    const int n = static_cast<int>(d.size());
    const int e = r.exp10;
    std::string body;
    if (e >= -7 && e <= 7 && n + e <= 7) {
        const int before = n + e;
        if (before <= 0) {
            body = "." + std::string(static_cast<std::size_t>(-before), '0') + d;
        } else if (before >= n) {
            body = d + std::string(static_cast<std::size_t>(before - n), '0');
        } else {
            body = d.substr(0, static_cast<std::size_t>(before)) + "." +
                   d.substr(static_cast<std::size_t>(before));
        }
    } else {
        body = d.substr(0, 1);
        if (n > 1) body += "." + d.substr(1);
        body += power_text(n + e - 1);
    }
    return sign + body + " ";
}

std::string template_field_text(const TemplateField& field, const Item& item) {
    switch (field.kind) {
    case TemplateField::fixed:
    case TemplateField::exponent:
        if (field.width > widest_number_field) fatal_error("Illegal function call");
        if (item.is_text) fatal_error("Type mismatch");
        return field.kind == TemplateField::fixed
                   ? fixed_text(item.number, field.before, field.decimals, field.point)
                   : exponent_text(item.number, field.before, field.decimals, field.point);
    case TemplateField::text: {
        if (!item.is_text) fatal_error("Type mismatch");
        std::string t = item.text.substr(0, static_cast<std::size_t>(field.width));
        t.resize(static_cast<std::size_t>(field.width), ' ');
        return t;
    }
    case TemplateField::first_char:
        if (!item.is_text) fatal_error("Type mismatch");
        return item.text.empty() ? " " : item.text.substr(0, 1);
    }
    return {};
}

void PrintTarget::write_text(std::string_view cp437) {
    const int width = line_width();
    if (width <= 0) {
        emit(cp437);
        pos_ += static_cast<int>(cp437.size());
        return;
    }
    // A character written in the last column moves the cursor to the next line.
    while (!cp437.empty()) {
        const std::size_t room = static_cast<std::size_t>(std::max(width - pos_, 1));
        const std::string_view chunk = cp437.substr(0, room);
        emit(chunk);
        pos_ += static_cast<int>(chunk.size());
        cp437.remove_prefix(chunk.size());
        if (pos_ >= width) {
            emit_line_end();
            pos_ = 0;
        }
    }
}

void PrintTarget::line_end() {
    emit_line_end();
    pos_ = 0;
}

void print_statement(PrintTarget& target, const std::string* tmpl,
                     const std::vector<std::pair<Item, Sep>>& items) {
    check_break();
    // Every text is made before anything is written: a field that fails writes
    // nothing of its statement.
    const std::vector<Step> steps = tmpl ? template_steps(*tmpl, items) : free_format_steps(items);
    if (items.empty()) {
        target.line_end();
        return;
    }
    const int width = target.line_width();
    for (const Step& s : steps) {
        switch (s.kind) {
        case Step::item_text:
            // On the console an item that does not fit in the rest of the line starts
            // on the next one.
            if (width > 0 && target.position() > 0 &&
                target.position() + static_cast<int>(s.chars.size()) > width)
                target.line_end();
            target.write_text(s.chars);
            break;
        case Step::text: target.write_text(s.chars); break;
        case Step::zone: write_zone_separator(target, width); break;
        case Step::line_end: target.line_end(); break;
        }
    }
}

namespace {

std::vector<std::pair<Item, Sep>> with_separators(std::initializer_list<Item> items, Sep between,
                                                  Sep last) {
    std::vector<std::pair<Item, Sep>> list;
    for (const Item& item : items) list.emplace_back(item, between);
    if (!list.empty()) list.back().second = last;
    return list;
}

}  // namespace

void print(PrintTarget& target, std::initializer_list<Item> items, Sep last) {
    if (items.size() == 0 && last != Sep::end) return;
    print_statement(target, nullptr, with_separators(items, Sep::semicolon, last));
}

void print_zoned(PrintTarget& target, std::initializer_list<Item> items, Sep last) {
    if (items.size() == 0 && last != Sep::end) return;
    print_statement(target, nullptr, with_separators(items, Sep::comma, last));
}

void print_using(PrintTarget& target, const std::string& tmpl, std::initializer_list<Item> items,
                 Sep last) {
    print_using(target, tmpl, std::vector<Item>(items), last);
}

void print_using(PrintTarget& target, const std::string& tmpl, const std::vector<Item>& items,
                 Sep last) {
    std::vector<std::pair<Item, Sep>> list;
    for (const Item& item : items) list.emplace_back(item, Sep::semicolon);
    if (!list.empty()) list.back().second = last;
    print_statement(target, &tmpl, list);
}

void print_line(PrintTarget& target, const std::string& text) {
    print(target, {Item(text)});
}

void print_empty_lines(PrintTarget& target, int count) {
    for (int k = 0; k < count; ++k) print_line(target);
}

}  // namespace telai
