/*
 * Reads one frame file through the shared data channel and turns the reader's two stop exceptions
 * into an Italian message. Both public functions pass their reader as a lambda to one template,
 * which opens the channel, runs the lambda and closes the channel.
 */
#include "sisma/frame_files.h"

#include "core/errors.h"
#include "korvel/input.h"
#include "mistro/input.h"
#include "mistro/program.h"
#include "run/run.h"

namespace sisma {

namespace {

// Open the data channel on `path`, read with `read`, close it whatever happens.
template <class FrameTables, class Read>
FrameFile<FrameTables> read_with(const std::string& path, const std::string& program, Read read) {
    FrameFile<FrameTables> file;
    try {
        // Must precede read(): the readers receive no path and take their input from the open
        // channel. Inside the try, so a FatalError from opening also becomes a problem.
        telai::open_data_file(path);
        file.frame = read();
    } catch (const telai::FatalError& e) {
        file.problem = program + " non legge il file " + path + ": " + e.what() + (e.where.empty() ? "" : " (" + e.where + ")");
    } catch (const telai::DataErrorStop& e) {
        file.problem = program + " si ferma sui dati del file " + path + (e.where.empty() ? "" : " (" + e.where + ")");
    }
    telai::close_data_file();
    if (!file.problem.empty()) file.frame.reset();
    return file;
}

}  // namespace

FrameFile<mistro::FrameData> read_mistro_frame_file(const std::string& path, bool si_units) {
    return read_with<mistro::FrameData>(path, "MISTRO", [&] {
        // Owned locally while being filled: if read_frame throws, the half-filled tables are freed
        // and file.frame stays null.
        auto frame = std::make_unique<mistro::FrameData>();
        mistro::read_frame(*frame, mistro::unit_settings(si_units));
        return frame;
    });
}

FrameFile<korvel::Frame> read_korvel_frame_file(const std::string& path, bool si_units) {
    return read_with<korvel::Frame>(path, "KORVEL", [&] {
        korvel::Settings settings;
        settings.si_units = si_units;
        settings.modulus_factor = si_units ? 1000 : 10;
        return std::make_unique<korvel::Frame>(korvel::read_frame(settings));
    });
}

}  // namespace sisma
