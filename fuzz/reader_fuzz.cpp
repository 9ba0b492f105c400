// Fuzz target: the data reader. The first byte says, value by value, whether the
// next read takes a number or a text (bit k for the k-th value of every eight); the
// rest is the data file. The reading must come to an end (every value takes at
// least one byte), and a file saved with line feeds alone must read exactly as the
// same file saved with carriage return and line feed.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/errors.h"
#include "reading/reader.h"

namespace {

struct Value {
    float number = 0.0f;
    std::string text;
    std::string stop;   // the fatal error that ended the reading
    bool operator==(const Value& o) const {
        return std::memcmp(&number, &o.number, sizeof number) == 0 && text == o.text && stop == o.stop;
    }
};

std::vector<Value> read_all(const std::string& file, std::uint8_t pattern) {
    telai::DataReader reader;
    reader.open_text(file);
    std::vector<Value> values;
    for (std::size_t k = 0; !reader.at_end_of_data(); ++k) {
        if (k > file.size()) __builtin_trap();   // a value that took no byte: a program reading on would never end
        Value v;
        try {
            if (pattern & (1u << (k % 8))) v.number = reader.read_number();
            else v.text = reader.read_text();
        } catch (const telai::FatalError& e) {
            v.stop = e.what();
            values.push_back(v);
            break;
        }
        values.push_back(v);
    }
    return values;
}

// Every line feed that does not follow a carriage return given one.
std::string with_cr_lf(const std::string& file) {
    std::string out;
    for (std::size_t i = 0; i < file.size(); ++i) {
        if (file[i] == '\n' && (i == 0 || file[i - 1] != '\r')) out += '\r';
        out += file[i];
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t pattern = data[0];
    const std::string file(reinterpret_cast<const char*>(data + 1), size - 1);
    if (read_all(file, pattern) != read_all(with_cr_lf(file), pattern)) __builtin_trap();
    return 0;
}
