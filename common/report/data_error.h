// Messages on wrong data, on the console, and the data-error stop that follows them.
#pragma once
#include <initializer_list>
#include <string>

#include "report/printer.h"

namespace telai {

// An Italian message on wrong data, on the console. The programs that report every
// error of a data group write each with this and stop after the group.
void data_error_message(const std::string& message);
// The same for a message with numbers, printed as a print statement of its items
// ("LUCE NULLA PER LA CAMPATA", 3).
void data_error_message(std::initializer_list<Item> items);
// One Italian message on wrong data, then the data-error stop noted with `where`.
[[noreturn]] void data_error(const std::string& message, const std::string& where);

}  // namespace telai
