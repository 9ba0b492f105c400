// The echo of the data on the output unit as they are read ("/C" in MISTRO, KORVEL
// and DULIK): each value printed as a number followed by ";", so that the values of
// a group stand on one line, and a rule of 60 dashes after each data group. With
// the echo off every call reads or does nothing, so the reading code is the same
// whether the switch is on or off.
#pragma once
#include <initializer_list>
#include <string>

#include "report/printer.h"
#include "reading/trace.h"

namespace telai {

class DataEcho {
public:
    explicit DataEcho(bool on) : on_(on) {}
    bool on() const { return on_; }
    // Read the next number from the data file and echo it, the line kept open.
    float read_number() const;
    float read_number(const Meaning& meaning) const;   // traced with its meaning
    // Echo a value already read, the line kept open.
    void value(float v) const;
    // End the line kept open by the values (an empty print).
    void end_line() const;
    // One whole echo line ("numero di piani: ", 3).
    void line(std::initializer_list<Item> items) const;
    // The rule of 60 dashes that closes a data group.
    void rule() const;
private:
    bool on_;
};

// The rule of 60 dashes between data groups of an echo.
const std::string& echo_rule_text();

}  // namespace telai
