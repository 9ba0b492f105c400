// Report printer: print statements, print zones, free-format numbers and templates.
//
// A statement is made whole before anything of it is written: a field that fails
// (a type mismatch, an overflow) writes nothing of its statement. On an output
// unit, which has no line width, the print zones are known while the statement is
// made, and each line of it goes to the target in one piece.
#include "report/printer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <unordered_map>

#include "core/errors.h"
#include "report/number_text.h"

namespace telai {

namespace {

constexpr int zone_width = 14;
constexpr int widest_number_field = 24;

// ---------------------------------------------------------------------------
// Template scanning

// A template as its fields, each with the literal characters that follow it up
// to the next field or to the end; the literals before the first field lead.
// An item is written as the literals before its field when that field is the
// first, the field, the literals after it.
// Literal characters, kept with 16 blanks after them so that a short run of them
// goes into a statement in one 16-byte move.
struct Literal {
    std::string padded;
    std::size_t size = 0;
    void add(char c) { padded.insert(size++, 1, c); }
    // Written from `out` on (room for 16 more); returns where they end.
    char* write(char* out) const {
        if (size <= 16) std::memcpy(out, padded.data(), 16);
        else std::memcpy(out, padded.data(), size);
        return out + size;
    }
};

struct FieldPiece {
    TemplateField field;
    Literal after;
    bool plain_fixed = false;   // a fixed field no wider than a number field may be
};

struct ParsedTemplate {
    std::string text;           // the template as given
    Literal lead;
    std::vector<FieldPiece> fields;
    bool has_field() const { return !fields.empty(); }
};

// The text field "\ ... \" starting at `i` (blanks only between the backslashes).
bool parse_text_field(std::string_view t, std::size_t& i, TemplateField& f) {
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

ParsedTemplate parse_template(std::string_view t) {
    ParsedTemplate parsed;
    parsed.text = std::string(t);
    parsed.lead.padded = std::string(16, ' ');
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
        if (found)
            parsed.fields.push_back({f, Literal{std::string(16, ' ')},
                                     f.kind == TemplateField::fixed && f.width <= widest_number_field});
        else (parsed.fields.empty() ? parsed.lead : parsed.fields.back().after).add(t[i++]);
    }
    return parsed;
}

struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view t) const { return std::hash<std::string_view>{}(t); }
};

// The parsed form of a template, read the first time it is used. A report prints
// each of its templates thousands of times, mostly from the same literal, so the
// last template seen at each text address is tried first (its characters are
// compared, as another text may since stand at that address).
const ParsedTemplate& parsed_template(std::string_view text) {
    struct Recent {
        const char* data = nullptr;
        std::size_t size = 0;
        const ParsedTemplate* parsed = nullptr;
    };
    static std::unordered_map<std::string, ParsedTemplate, TextHash, std::equal_to<>> known;
    static std::array<Recent, 64> recent;
    constexpr std::size_t most_templates_kept = 4096;   // against templates made from data

    Recent& slot = recent[(reinterpret_cast<std::uintptr_t>(text.data()) >> 3) % recent.size()];
    if (slot.data == text.data() && slot.size == text.size() && slot.parsed->text == text)
        return *slot.parsed;
    auto it = known.find(text);
    if (it == known.end()) {
        if (known.size() >= most_templates_kept) {
            known.clear();
            recent.fill(Recent{});
        }
        it = known.emplace(std::string(text), parse_template(text)).first;
    }
    slot = {text.data(), text.size(), &it->second};
    return it->second;
}

// ---------------------------------------------------------------------------
// Fields

void check_field(const TemplateField& field, const Item& item) {
    switch (field.kind) {
    case TemplateField::fixed:
    case TemplateField::exponent:
        if (field.width > widest_number_field) fatal_error("Illegal function call");
        if (item.is_text) fatal_error("Type mismatch");
        return;
    case TemplateField::text:
    case TemplateField::first_char:
        if (!item.is_text) fatal_error("Type mismatch");
        return;
    }
}

// The field's characters from `out` on; returns where they end. A number field
// is at most widest_number_field positions, a text field as wide as it is.
char* write_field(char* out, const TemplateField& field, const Item& item) {
    check_field(field, item);
    switch (field.kind) {
    case TemplateField::fixed:
        return write_fixed(out, item.number, field.before, field.decimals, field.point);
    case TemplateField::exponent:
        return write_exponent(out, item.number, field.before, field.decimals, field.point);
    case TemplateField::text: {
        const std::string_view t = item.text.substr(0, static_cast<std::size_t>(field.width));
        for (char c : t) *out++ = c;
        for (std::size_t i = t.size(); i < static_cast<std::size_t>(field.width); ++i) *out++ = ' ';
        return out;
    }
    case TemplateField::first_char:
        *out++ = item.text.empty() ? ' ' : item.text[0];
        return out;
    }
    return out;
}

// The most characters write_field() writes for `field`.
std::size_t field_room(const TemplateField& field) {
    return field.kind == TemplateField::text ? static_cast<std::size_t>(field.width) : longest_number_text;
}

// ---------------------------------------------------------------------------
// Statements

// Characters made in place: room is asked for, written into, then taken. Short
// pieces (a few blanks, a unit, a field) are copied one by one rather than through
// a library call each.
class Chars {
public:
    void clear() { size_ = 0; }
    std::size_t size() const { return size_; }
    std::string_view view() const { return {data_.data(), size_}; }
    // Room for `count` more characters; write them, then take() the end.
    char* room(std::size_t count) {
        if (size_ + count > data_.size()) data_.resize(std::max(2 * data_.size(), size_ + count + 256));
        return data_.data() + size_;
    }
    void take(const char* end) { size_ = static_cast<std::size_t>(end - data_.data()); }
    void append(std::string_view text) {
        char* out = room(text.size());
        if (text.size() <= 16) {
            for (char c : text) *out++ = c;
        } else {
            std::memcpy(out, text.data(), text.size());
        }
        size_ += text.size();
    }
    void append(std::size_t count, char c) {
        char* out = room(count);
        for (std::size_t i = 0; i < count; ++i) out[i] = c;
        size_ += count;
    }
private:
    std::vector<char> data_;
    std::size_t size_ = 0;
};

// The characters of one statement and the steps that write them. One statement is
// made at a time; the buffers are kept for the next, so their room stays.
struct Statement {
    enum Kind { text, item_text, zone, line_end };
    struct Step {
        Kind kind;
        std::size_t begin, end;   // the step's characters in `chars`
    };
    Chars chars;
    std::vector<Step> steps;

    // Each field stored in place: a step made whole on the stack and copied costs a
    // stall of the store forwarding, once per item.
    void add_step(Kind kind, std::size_t begin, std::size_t end) {
        Step& s = steps.emplace_back();
        s.kind = kind;
        s.begin = begin;
        s.end = end;
    }
};

Statement& statement_buffer() {
    static Statement statement;
    return statement;
}

// The items of a statement each with its separator.
struct PairedItems {
    const std::vector<std::pair<Item, Sep>>& list;
    std::size_t size() const { return list.size(); }
    const Item& item(std::size_t i) const { return list[i].first; }
    Sep sep(std::size_t i) const { return list[i].second; }
};

// Items with one separator between them and another after the last.
struct UniformItems {
    const Item* first;
    std::size_t count;
    Sep between, last;
    std::size_t size() const { return count; }
    const Item& item(std::size_t i) const { return first[i]; }
    Sep sep(std::size_t i) const { return i + 1 == count ? last : between; }
};

// On the console a zone that could not be filled on this line starts the next one.
void write_zone_separator(PrintTarget& target, int line_width) {
    const int pos = target.position();
    const int blanks = zone_width - pos % zone_width;
    if (line_width - pos < blanks + zone_width) {
        target.line_end();
        return;
    }
    static const std::string all_blanks(zone_width, ' ');
    target.write_text(std::string_view(all_blanks).substr(0, static_cast<std::size_t>(blanks)));
}

// A target with a line width (the console): step by step, as an item that does not
// fit in the rest of the line starts on the next one and zones may wrap.
void write_wrapping(PrintTarget& target, const Statement& st, int width) {
    const std::string_view chars = st.chars.view();
    for (const Statement::Step& s : st.steps) {
        const std::string_view t = chars.substr(s.begin, s.end - s.begin);
        switch (s.kind) {
        case Statement::item_text:
            if (target.position() > 0 && target.position() + static_cast<int>(t.size()) > width)
                target.line_end();
            target.write_text(t);
            break;
        case Statement::text: target.write_text(t); break;
        case Statement::zone: write_zone_separator(target, width); break;
        case Statement::line_end: target.line_end(); break;
        }
    }
}

// A target without line width: the zone blanks are already among the characters,
// and the steps are the line ends alone; each line goes out in one piece.
void write_lines(PrintTarget& target, const Statement& st, bool ends_with_line_end) {
    const std::string_view chars = st.chars.view();
    std::size_t line_begin = 0;
    for (const Statement::Step& s : st.steps) {
        target.write_text(chars.substr(line_begin, s.begin - line_begin));
        target.line_end();
        line_begin = s.end;
    }
    if (!ends_with_line_end) target.write_text(chars.substr(line_begin));
}

// Free format: every item's text, then its separator. Through a template: leading
// literals, the field, the literals up to the next field (or to the end of the
// template), the separator; again from the start of the template when items
// remain and no field is left; nothing from the first unfilled field on.
template <class Items>
void print_items(PrintTarget& target, const ParsedTemplate* tmpl, const Items& items) {
    check_break();
    if (tmpl && !tmpl->has_field()) fatal_error("Illegal function call");
    if (items.size() == 0) {
        target.line_end();
        return;
    }
    const int width = target.line_width();
    const bool wraps = width > 0;   // the console: every step kept for the wrapping
    Statement& st = statement_buffer();
    st.chars.clear();
    st.steps.clear();
    std::size_t line_begin = 0;   // where the current line starts in `chars`
    int line_column = target.position();   // the column of that start
    std::size_t next = 0;         // the template's field for the next item
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& item = items.item(i);
        const std::size_t begin = st.chars.size();
        if (!tmpl) {
            if (item.is_text) st.chars.append(item.text);
            else st.chars.take(write_free_format(st.chars.room(longest_number_text), item.number));
            if (wraps) st.add_step(Statement::item_text, begin, st.chars.size());
        } else {
            const FieldPiece& piece = tmpl->fields[next];
            const Literal* lead = next == 0 ? &tmpl->lead : nullptr;
            char* out = st.chars.room((lead ? lead->size : 0) + field_room(piece.field) + piece.after.size + 16);
            if (lead) out = lead->write(out);
            if (piece.plain_fixed && !item.is_text)   // the usual field of a report, straight
                out = write_fixed(out, item.number, piece.field.before, piece.field.decimals, piece.field.point);
            else
                out = write_field(out, piece.field, item);
            st.chars.take(piece.after.write(out));
            next = next + 1 == tmpl->fields.size() ? 0 : next + 1;
            if (wraps) st.add_step(Statement::text, begin, st.chars.size());
        }
        const Sep sep = items.sep(i);
        const std::size_t at = st.chars.size();
        if (sep == Sep::comma) {
            if (wraps) {
                st.add_step(Statement::zone, at, at);
            } else {   // without line width the next zone is always filled with blanks
                const int column = line_column + static_cast<int>(at - line_begin);
                st.chars.append(static_cast<std::size_t>(zone_width - column % zone_width), ' ');
            }
        } else if (sep == Sep::end) {
            st.add_step(Statement::line_end, at, at);
            line_begin = at;
            line_column = 0;
        }
    }
    if (wraps) write_wrapping(target, st, width);
    else write_lines(target, st, items.sep(items.size() - 1) == Sep::end);
}

}  // namespace

// ---------------------------------------------------------------------------
// Public interface

bool parse_number_field(std::string_view t, std::size_t& i, TemplateField& f) {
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

std::string free_format_number(float v) {
    char text[longest_number_text];
    return std::string(text, write_free_format(text, v));
}

std::string template_field_text(const TemplateField& field, const Item& item) {
    check_field(field, item);
    std::string t(field_room(field), ' ');
    t.resize(static_cast<std::size_t>(write_field(t.data(), field, item) - t.data()));
    return t;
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
    print_items(target, tmpl ? &parsed_template(*tmpl) : nullptr, PairedItems{items});
}

void print(PrintTarget& target, std::initializer_list<Item> items, Sep last) {
    if (items.size() == 0 && last != Sep::end) return;
    print_items(target, nullptr, UniformItems{items.begin(), items.size(), Sep::semicolon, last});
}

void print_zoned(PrintTarget& target, std::initializer_list<Item> items, Sep last) {
    if (items.size() == 0 && last != Sep::end) return;
    print_items(target, nullptr, UniformItems{items.begin(), items.size(), Sep::comma, last});
}

void print_using(PrintTarget& target, std::string_view tmpl, std::initializer_list<Item> items,
                 Sep last) {
    print_items(target, &parsed_template(tmpl), UniformItems{items.begin(), items.size(), Sep::semicolon, last});
}

void print_using(PrintTarget& target, std::string_view tmpl, const std::vector<Item>& items,
                 Sep last) {
    print_items(target, &parsed_template(tmpl), UniformItems{items.data(), items.size(), Sep::semicolon, last});
}

void print_line(PrintTarget& target, std::string_view text) {
    print(target, {Item(text)});
}

void print_empty_lines(PrintTarget& target, int count) {
    for (int k = 0; k < count; ++k) print_line(target);
}

}  // namespace telai
