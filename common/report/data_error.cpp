/*
 * Wrong-data messages go to the console's print target; the message functions return, so callers
 * can report several before stopping.
 */
#include "report/data_error.h"

#include "core/errors.h"
#include "report/console.h"

namespace telai {

void data_error_message(const std::string& message) { print_line(console(), message); }

void data_error_message(std::initializer_list<Item> items) { print(console(), items); }

void data_error(const std::string& message, const std::string& where) {
    data_error_message(message);
    // Must come last: control never returns from here, as [[noreturn]] promises.
    data_error_stop(where);
}

}  // namespace telai
