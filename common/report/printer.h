// Report printer: print statements with ";" / "," / line end, print zones of 14
// columns, the free-format number and templates with "#", "^^^^", "\ \" and "!"
// fields. Every text is code page 437; a target turns it into bytes. A template is
// read once and kept; a statement is made in buffers kept from one statement to
// the next, so that printing allocates nothing once they have grown.
#pragma once
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "report/decimal_digits.h"

namespace telai {

// Separator after an item: ";" the next item follows, "," the next print zone,
// `end` a line end (ends the statement).
enum class Sep { semicolon, comma, end };

// A print item: a stored single-precision number or a text. A text item refers
// to the caller's characters, which live until the statement is written (items
// are written inline in the call); a text made for the call is kept by the item.
struct Item {
    bool is_text = false;
    float number = 0.0f;
    std::string_view text;
    Item(float v) : number(v) {}                       // NOLINT: items are written inline
    Item(int v) : number(static_cast<float>(v)) {}     // NOLINT
    Item(long v) : number(static_cast<float>(v)) {}    // NOLINT
    Item(const char* t) : is_text(true), text(t) {}    // NOLINT
    Item(std::string_view t) : is_text(true), text(t) {}          // NOLINT
    Item(const std::string& t) : is_text(true), text(t) {}        // NOLINT
    Item(std::string&& t) : is_text(true), kept_(std::move(t)), keeps_text_(true) { text = kept_; }  // NOLINT
    Item(double) = delete;  // store to float first: a printed number is a stored quantity
    Item(const Item& other) { *this = other; }
    Item& operator=(const Item& other) {
        is_text = other.is_text;
        number = other.number;
        keeps_text_ = other.keeps_text_;
        if (keeps_text_) {
            kept_ = other.kept_;
            text = kept_;
        } else {
            text = other.text;
        }
        return *this;
    }
private:
    std::string kept_;          // a text made for the call
    bool keeps_text_ = false;
};

// Where a print statement writes: the console (80 columns, wrapping) or an output
// unit (no line width). The target counts the print position from 0.
class PrintTarget {
public:
    virtual ~PrintTarget() = default;
    int position() const { return pos_; }
    virtual bool is_console() const = 0;
    // Write code-page-437 characters (no line ends inside), advancing the position.
    void write_text(std::string_view cp437);
    // Write a line end (CR LF on an output unit) and set the position to 0.
    void line_end();
    // Flush buffered bytes to the device.
    virtual void flush() {}
    // On the console a character written at column 80 wraps to the next line.
    virtual int line_width() const { return 0; }   // 0: no width
    // A target without line width that sends its characters out as they are, with
    // CR LF line ends, may lend the room after the bytes it holds, so that a print
    // statement is made straight there (no data() when it does not lend).
    virtual std::span<char> lent_room() { return {}; }
    // A whole statement made for the lent room, line ends included, taken as
    // written: in place when it is still there, copied when it outgrew the room.
    // The print position after it is `position`. Only a target that lends room is
    // given statements this way.
    virtual void take_statement(std::string_view chars, int position) {
        (void)chars;
        pos_ = position;
    }
protected:
    virtual void emit(std::string_view cp437) = 0;  // characters, already positioned
    virtual void emit_line_end() = 0;
    int pos_ = 0;
};

struct ParsedTemplate;

// A template read into its fields once, by a report that prints it row after row:
// print_using() then takes it as it is, without looking it up by its text.
class Template {
public:
    explicit Template(std::string_view text);
    Template(Template&&) noexcept;
    Template& operator=(Template&&) noexcept;
    ~Template();
    const ParsedTemplate& parsed() const { return *parsed_; }
private:
    std::unique_ptr<const ParsedTemplate> parsed_;
};

// The general print statement: items each with its separator, through an optional
// template (nullptr for free format). All items are given already evaluated.
void print_statement(PrintTarget& target, const std::string* tmpl,
                     const std::vector<std::pair<Item, Sep>>& items);

// Convenience forms:
//   print(t, {a, b, c})               PRINT a; b; c
//   print(t, {a, b}, Sep::semicolon)  PRINT a; b;
//   print_zoned(t, {a, b})            PRINT a, b
//   print_using(t, "##.##", {a, b})   PRINT USING "##.##"; a; b   (or a Template of "##.##")
//   print_line(t, "text")             PRINT "text"      print_line(t) an empty line
void print(PrintTarget& target, std::initializer_list<Item> items, Sep last = Sep::end);
void print_zoned(PrintTarget& target, std::initializer_list<Item> items, Sep last = Sep::end);
void print_using(PrintTarget& target, std::string_view tmpl, std::initializer_list<Item> items,
                 Sep last = Sep::end);
void print_using(PrintTarget& target, std::string_view tmpl, const std::vector<Item>& items,
                 Sep last = Sep::end);
void print_using(PrintTarget& target, const Template& tmpl, std::initializer_list<Item> items,
                 Sep last = Sep::end);
void print_line(PrintTarget& target, std::string_view text = "");
// `count` empty lines (PRINT repeated).
void print_empty_lines(PrintTarget& target, int count);

// The text a number item writes without a template: sign position, up to 7
// significant digits, one trailing blank (" .5 ", "-12.345 ", " 1.234568E+07 ").
std::string free_format_number(float v);

// One field of a template.
struct TemplateField {
    enum Kind { fixed, exponent, text, first_char } kind = fixed;
    int before = 0;       // "#" positions before the point (fixed, exponent)
    int decimals = 0;     // "#" positions after the point
    bool point = false;   // the field has a decimal point
    int width = 0;        // positions of the field
};

// The number field that starts at `i` of a template: a run of "#", a point and "#"
// decimals, "^^^^" for the exponent form. True, with the field and `i` past it,
// when one starts there.
bool parse_number_field(std::string_view tmpl, std::size_t& i, TemplateField& field);

// The text that fills `field` with `item` ("Type mismatch" when the kinds differ).
std::string template_field_text(const TemplateField& field, const Item& item);

}  // namespace telai
