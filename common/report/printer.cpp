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
#include <span>
#include <unordered_map>

#include "core/errors.h"
#include "report/fixed_field.h"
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
// Literal characters; a short run of them, up to 16, is kept with blanks after
// it in the literal itself, so that it goes into a statement in one 16-byte move.
struct Literal {
    std::string chars;
    std::size_t size = 0;
    char first_16[16] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    void add(char c) {
        if (size < 16) first_16[size] = c;
        chars += c;
        ++size;
    }
    // Written from `out` on (room for 16 more); returns where they end.
    char* write(char* out) const {
        if (size <= 16) std::memcpy(out, first_16, 16);
        else std::memcpy(out, chars.data(), size);
        return out + size;
    }
};

struct FieldPiece {
    TemplateField field;
    Literal after;
    bool plain_fixed = false;   // a fixed field no wider than a number field may be
    FixedLayout fixed;          // its layout
    std::size_t room = 0;       // the most characters its item writes, the 16-byte moves included
};

}  // namespace

struct ParsedTemplate {
    std::string text;           // the template as given
    Literal lead;
    std::vector<FieldPiece> fields;
    bool has_field() const { return !fields.empty(); }
};

namespace {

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

// The most characters write_field() writes for `field`.
std::size_t field_room(const TemplateField& field) {
    return field.kind == TemplateField::text ? static_cast<std::size_t>(field.width) : longest_number_text;
}

ParsedTemplate parse_template(std::string_view t) {
    ParsedTemplate parsed;
    parsed.text = std::string(t);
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
            FieldPiece& piece = parsed.fields.emplace_back();
            piece.field = f;
            piece.plain_fixed = f.kind == TemplateField::fixed && f.width <= widest_number_field;
            if (piece.plain_fixed) piece.fixed = fixed_layout(f.before, f.decimals, f.point);
        } else {
            (parsed.fields.empty() ? parsed.lead : parsed.fields.back().after).add(t[i++]);
        }
    }
    for (FieldPiece& piece : parsed.fields) piece.room = field_room(piece.field) + piece.after.size + 16;
    if (parsed.has_field()) parsed.fields.front().room += parsed.lead.size;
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

// ---------------------------------------------------------------------------
// Statements

// The characters of a statement, made in place: room is asked for, written into,
// then taken. They are made in the room the target lends while they fit there,
// else in a buffer kept from one statement to the next, so that its room stays.
// Short pieces (a few blanks, a unit, a field) are copied one by one rather than
// through a library call each.
class Chars {
public:
    Chars(std::span<char> lent, std::vector<char>& kept) : kept_(kept) {
        const std::span<char> first = lent.data() ? lent : std::span<char>(kept);
        begin_ = end_ = first.data();
        limit_ = first.data() + first.size();
    }
    std::size_t size() const { return static_cast<std::size_t>(end_ - begin_); }
    std::string_view view() const { return {begin_, size()}; }
    // Room for `count` more characters; write them, then take() the end.
    char* room(std::size_t count) {
        if (count > static_cast<std::size_t>(limit_ - end_)) move_to_larger_room(count);
        return end_;
    }
    void take(char* end) { end_ = end; }
    void append(std::string_view text) {
        char* out = room(text.size());
        if (text.size() <= 16) {
            for (char c : text) *out++ = c;
        } else {
            std::memcpy(out, text.data(), text.size());
        }
        end_ += text.size();
    }
    void append(std::size_t count, char c) {
        char* out = room(count);
        for (std::size_t i = 0; i < count; ++i) out[i] = c;
        end_ += count;
    }
private:
    // The characters so far into the kept buffer, grown to take `count` more.
    void move_to_larger_room(std::size_t count) {
        const std::size_t size = this->size();
        const bool in_kept = begin_ == kept_.data();
        if (kept_.size() < size + count) kept_.resize(std::max(2 * kept_.size(), size + count + 256));
        if (!in_kept && size > 0) std::memcpy(kept_.data(), begin_, size);
        begin_ = kept_.data();
        end_ = begin_ + size;
        limit_ = begin_ + kept_.size();
    }
    char* begin_;
    char* end_;
    char* limit_;
    std::vector<char>& kept_;
};

// What a statement keeps besides its characters: the steps that write them where
// they are not written as made. One statement is made at a time; the buffers are
// kept for the next, so their room stays.
struct Statement {
    enum Kind { text, item_text, zone, line_end };
    struct Step {
        Kind kind;
        std::size_t begin, end;   // the step's characters among the statement's
    };
    std::vector<char> kept;       // the characters, when the target lends no room for them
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

Statement statement_buffers;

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
void write_wrapping(PrintTarget& target, std::string_view chars, const std::vector<Statement::Step>& steps,
                    int width) {
    for (const Statement::Step& s : steps) {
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
void write_lines(PrintTarget& target, std::string_view chars, const std::vector<Statement::Step>& steps,
                 bool ends_with_line_end) {
    std::size_t line_begin = 0;
    for (const Statement::Step& s : steps) {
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
//
// The statement is made whole before any of it is written. On the console every
// step is kept for the wrapping. A target without line width gets the zone blanks
// among the characters, and the line ends either as steps or, in the room it
// lends, as CR LF among them: there the statement is taken in one piece.
template <class Items>
void print_items(PrintTarget& target, const ParsedTemplate* tmpl, const Items& items) {
    check_break();
    if (tmpl && !tmpl->has_field()) fatal_error("Illegal function call");
    if (items.size() == 0) {
        target.line_end();
        return;
    }
    const std::span<char> lent = target.lent_room();
    const bool in_lent_room = lent.data() != nullptr;   // a target that lends room has no line width
    const int width = in_lent_room ? 0 : target.line_width();
    const bool wraps = width > 0;
    Statement& st = statement_buffers;
    st.steps.clear();
    Chars chars(lent, st.kept);
    std::size_t line_begin = 0;   // where the current line starts among the characters
    int line_column = target.position();   // the column of that start
    // The template's fields, and the one for the next item.
    const FieldPiece* const first_field = tmpl ? tmpl->fields.data() : nullptr;
    const FieldPiece* const end_of_fields = tmpl ? first_field + tmpl->fields.size() : nullptr;
    const FieldPiece* piece = first_field;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& item = items.item(i);
        const std::size_t begin = chars.size();
        if (!tmpl) {
            if (item.is_text) chars.append(item.text);
            else chars.take(write_free_format(chars.room(longest_number_text), item.number));
            if (wraps) st.add_step(Statement::item_text, begin, chars.size());
        } else {
            char* out = chars.room(piece->room);
            if (piece == first_field) out = tmpl->lead.write(out);
            if (piece->plain_fixed && !item.is_text)   // the usual field of a report, straight
                out = write_fixed(out, item.number, piece->fixed);
            else
                out = write_field(out, piece->field, item);
            chars.take(piece->after.write(out));
            if (++piece == end_of_fields) piece = first_field;
            if (wraps) st.add_step(Statement::text, begin, chars.size());
        }
        const Sep sep = items.sep(i);
        const std::size_t at = chars.size();
        if (sep == Sep::comma) {
            if (wraps) {
                st.add_step(Statement::zone, at, at);
            } else {   // without line width the next zone is always filled with blanks
                const int column = line_column + static_cast<int>(at - line_begin);
                chars.append(static_cast<std::size_t>(zone_width - column % zone_width), ' ');
            }
        } else if (sep == Sep::end) {
            if (in_lent_room) chars.append("\r\n");
            else st.add_step(Statement::line_end, at, at);
            line_begin = chars.size();
            line_column = 0;
        }
    }
    const std::string_view made = chars.view();
    if (wraps) write_wrapping(target, made, st.steps, width);
    else if (in_lent_room) target.take_statement(made, line_column + static_cast<int>(made.size() - line_begin));
    else write_lines(target, made, st.steps, items.sep(items.size() - 1) == Sep::end);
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

void print_using(PrintTarget& target, const Template& tmpl, std::initializer_list<Item> items, Sep last) {
    print_items(target, &tmpl.parsed(), UniformItems{items.begin(), items.size(), Sep::semicolon, last});
}

Template::Template(std::string_view text) : parsed_(std::make_unique<const ParsedTemplate>(parse_template(text))) {}
Template::Template(Template&&) noexcept = default;
Template& Template::operator=(Template&&) noexcept = default;
Template::~Template() = default;

void print_line(PrintTarget& target, std::string_view text) {
    print(target, {Item(text)});
}

void print_empty_lines(PrintTarget& target, int count) {
    for (int k = 0; k < count; ++k) print_line(target);
}

}  // namespace telai
