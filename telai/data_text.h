// The text of a data file in the programs' free format: values separated by a
// comma and a blank, every line closed by CR LF, every number written as the
// shortest decimal that reads back to the same float.
#pragma once
#include <string>
#include <vector>

namespace catena {

// The shortest decimal that reads back to `v` ("3.2", "1.9199467", "300000",
// "1e-20").
std::string number_text(float v);

// The float nearest to a number of the building file, as if its decimal text had
// been read by the programs: through the shortest text of the double, never by
// rounding the double.
float float_of(double v);

class DataText {
public:
    // One value on the current line.
    DataText& number(float v);
    // A text value (title, constraint code) that reads back as it is: between
    // double quotes, or as it stands when it holds a double quote itself (a text
    // read so ends at a comma or a line end, so it holds neither).
    DataText& text(const std::string& t);
    // Whether `text` reads back as it is from a data file: on one line, and, when it
    // holds a double quote (written then as it stands), neither beginning with one
    // nor holding a comma.
    static bool reads_back(const std::string& text);
    // Close the current line. A line without values is never written: the
    // programs would read an empty line as a value 0.
    DataText& end_line();
    // A whole line of numbers (nothing for an empty list).
    DataText& line(const std::vector<float>& values);
    const std::string& str() const { return text_; }

private:
    void separate();
    std::string text_;
    bool line_open_ = false;
};

}  // namespace catena
