#include "chain_fixture.h"

#include <filesystem>
#include <sstream>

#include <gtest/gtest.h>

#include "reading/reader.h"
#include "testing/json_document.h"
#include "testing/run_binary.h"

namespace catena::testing {

using telai::testing::read_file;
using telai::testing::run_binary;
using telai::testing::temp_dir;
using telai::testing::write_file;

std::string building_folder(const std::string& tag, const std::map<std::string, std::string>& files) {
    const std::string dir = temp_dir(tag);
    for (const auto& [name, contents] : files) {
        const std::filesystem::path path = std::filesystem::path(dir) / name;
        std::filesystem::create_directories(path.parent_path());
        write_file(path.string(), contents);
    }
    return dir;
}

ChainRun run_chain(const std::string& building_file, std::string folder, const std::vector<std::string>& options) {
    if (folder.empty()) folder = temp_dir("risultati") + "/risultati";
    std::vector<std::string> args = {building_file, "--output", folder};
    args.insert(args.end(), options.begin(), options.end());
    const telai::testing::RunResult r = run_binary("telai", args, "");
    if (r.status == 0) {
        const std::string faults = telai::testing::schema_faults(read_file(folder + "/edificio.json"));
        if (!faults.empty()) ADD_FAILURE() << building_file << ": edificio.json\n" << faults;
    }
    return {r.status, r.console, r.errors, folder};
}

telai::Json document(const std::string& path) { return telai::Json::parse(read_file(path)); }

std::vector<float> line_values(const std::string& path, int line) {
    std::vector<std::string> lines;
    std::istringstream in(read_file(path));
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    const std::size_t at = line > 0 ? static_cast<std::size_t>(line - 1) : lines.size() - static_cast<std::size_t>(-line);
    telai::DataReader reader;
    reader.open_text(lines.at(at) + "\n");
    std::vector<float> values;
    while (!reader.only_blanks_left()) values.push_back(reader.read_number());
    return values;
}

namespace {

std::string frame(const char* title, const char* column) {
    return std::string("\"") + title + "\"  2  2\r\n1  2  3  4  5  0\r\n3.20  3.50\r\n5  5  5  5\r\n300000\r\n"
           "0.30  0.60\r\n" + column + "\r\n1  1  1  1\r\n1  1  1  1\r\n2  2  2  2  2\r\n2  2  2  2  2\r\n";
}

std::string frame_entry(const char* name, const char* direction, float position, const char* file) {
    std::ostringstream s;
    s << "[[telaio]]\nnome = \"" << name << "\"\ndirezione = \"" << direction << "\"\nposizione = " << position
      << "\nprogramma = \"mistro\"\ndati = \"" << file << "\"\n";
    return s.str();
}

}  // namespace

std::string frame_a() { return frame("TELAIO A, 4 CAMPATE", "0.40  0.40"); }
std::string frame_b() { return frame("TELAIO B, 4 CAMPATE", "0.50  0.50"); }

std::string square_building_text(float y3_position, const std::string& top) {
    std::string toml = "titolo = \"EDIFICIO QUADRATO\"\n" + top + "\n[sisma]\ncoefficienti = [0.07, 1, 1, 1.2, 1]\n";
    for (const char* height : {"3.5", "3.2"})
        toml += std::string("[[piano]]\naltezza = ") + height +
                "\npianta = [[0, 0], [20, 0], [20, 20], [0, 20]]\ncarico = 0.9\n";
    return toml + frame_entry("X1", "x", 0, "a.dat") + frame_entry("X2", "x", 10, "b.dat") +
           frame_entry("X3", "x", 20, "a.dat") + frame_entry("Y1", "y", 0, "a.dat") +
           frame_entry("Y2", "y", 10, "a.dat") + frame_entry("Y3", "y", y3_position, "a.dat");
}

std::string building_with_frames(const std::string& text, std::map<std::string, std::string> files) {
    files.insert({"a.dat", frame_a()});
    files.insert({"b.dat", frame_b()});
    files["edificio.toml"] = text;
    return building_folder("edificio", files) + "/edificio.toml";
}

std::string square_building(float y3_position, const std::string& top) {
    return building_with_frames(square_building_text(y3_position, top));
}

}  // namespace catena::testing
