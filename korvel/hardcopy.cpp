#include "hardcopy.h"

#include "run/run.h"

namespace korvel {

namespace {

const std::string image_spacing = {27, 51, 24};   // ESC "3" 24: the height of 8 needles
const std::string text_spacing = {27, 51, 36};    // ESC "3" 36: 6 lines per inch

// ESC "K" n1 n2: a single-density bit-image line of n1 + 256 n2 dot columns.
std::string bit_image_header(int columns) {
    return {27, 75, static_cast<char>(columns % 256), static_cast<char>(columns / 256)};
}

}  // namespace

// Line h carries byte column h (screen pixels 8h..8h+7) of every pixel row, from
// the bottom row up; the top needle is the byte's top bit, the leftmost pixel.
std::string hard_copy_bytes(const telai::GraphicsScreen& screen) {
    std::string out;
    const int mode = screen.mode();
    if (mode == 12 || mode == 11) {
        out = image_spacing;
        for (std::size_t h = 0; h < 80; ++h) {
            out += bit_image_header(480);
            for (std::size_t r = 480; r-- > 0;) out += static_cast<char>(screen.video_byte(80 * r + h));
            out += "\r\n";
        }
        out += text_spacing;
    } else if (mode == 2) {
        // Odd rows lie in the second bank at 8192; each row is printed twice.
        out = image_spacing;
        for (std::size_t h = 0; h < 80; ++h) {
            out += bit_image_header(400);
            for (std::size_t k = 100; k-- > 0;) {
                const char odd = static_cast<char>(screen.video_byte(8192 + 80 * k + h));
                const char even = static_cast<char>(screen.video_byte(80 * k + h));
                out += odd;
                out += odd;
                out += even;
                out += even;
            }
            out += "\r\n";
        }
        out += text_spacing;
    }
    return out;
}

void print_hard_copy(const telai::GraphicsScreen& screen) {
    telai::OutputUnit& unit = telai::report();
    if (!unit.is_open() || !unit.is_printer()) return;
    const std::string bytes = hard_copy_bytes(screen);
    if (bytes.empty()) return;
    unit.write_raw(bytes);
    unit.flush();
}

}  // namespace korvel
