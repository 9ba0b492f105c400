/*
 * Prints data values on the report as they are read, one switch silencing the printing but not the
 * reading.
 */
#include "run/echo.h"

#include "run/run.h"

namespace telai {

const std::string& echo_rule_text() {
    // Built on the first call and shared afterwards, so the reference returned stays valid between
    // calls.
    static const std::string rule(60, '-');
    return rule;
}

float DataEcho::read_number() const { return read_number(Meaning{}); }

float DataEcho::read_number(const Meaning& meaning) const {
    const float v = telai::read_number(meaning);
    value(v);
    return v;
}

void DataEcho::value(float v) const {
    if (on_) print(report(), {v}, Sep::semicolon);
}

void DataEcho::end_line() const {
    if (on_) print_line(report());
}

void DataEcho::line(std::initializer_list<Item> items) const {
    if (on_) print(report(), items);
}

void DataEcho::rule() const {
    if (on_) print_line(report(), echo_rule_text());
}

}  // namespace telai
