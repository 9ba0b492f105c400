// Code page 437, the character set of the reports and of the data files, turned
// into UTF-8 for the console, for reports written with --utf8 and for every text
// written beside the report (traces, JSON documents, CSV tables, drawings).
#pragma once
#include <string>
#include <string_view>

namespace telai {

// Code page 437 to UTF-8, one character at a time.
std::string cp437_to_utf8(std::string_view cp437);

}  // namespace telai
