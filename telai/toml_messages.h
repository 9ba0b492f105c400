// The syntax errors of the building file in Italian. The TOML reader describes an
// error in English ("Error while parsing key-value pair: expected '=', saw 'à'");
// the user reads what is wrong in the words of the building file, and a comma in
// a number is named for what it is: a decimal comma.
#pragma once
#include <string>
#include <string_view>

namespace catena {

// The message for the reader's `description` of an error at `column` (from 1) of
// `line_text`, the line of the file where it stands (without its line end).
std::string toml_syntax_message(std::string_view description, std::string_view line_text, long column);

}  // namespace catena
