/*
 * Turns a buffer of grey bytes into a PNG through libpng. The path is checked and the output
 * opened before libpng starts, and the file is committed and noted only once the image is
 * complete; a failure abandons it and ends in a fatal error.
 */
#include "screen/screen_png.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <vector>

#include "core/errors.h"
#include "core/files_written.h"
#include "report/output_file.h"

namespace telai {

void write_png(const std::vector<unsigned char>& pixels, int width, const std::string& path) {
    if (width <= 0) return;
    // Whole rows only: 128000 bytes at width 640 give 200 rows, and a partial last row would be
    // dropped.
    const int height = static_cast<int>(pixels.size() / static_cast<std::size_t>(width));
    std::vector<png_bytep> row_pointers;
    for (int r = 0; r < height; ++r)
        row_pointers.push_back(const_cast<png_bytep>(pixels.data()) + static_cast<std::size_t>(r * width));
    const std::string where = "immagine " + path;
    check_run_file(path, where);
    OutputFile file;
    try {
        file.open(path, where);
    } catch (const FatalError& error) {
        // The texts an image has always had: a missing folder, or no access.
        if (error.what() == std::string("Path not found")) throw;
        fatal_error("Path/File access error", error.where);
    }
    std::FILE* fp = file.stream();
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    volatile bool failed = png == nullptr || info == nullptr;
    if (!failed) {
        // libpng reports an error by jumping back here. The jump runs no destructors, so the row
        // pointers are built beforehand and no C++ object is created in the branch below.
        if (setjmp(png_jmpbuf(png))) {
            failed = true;
        } else {
            png_init_io(png, fp);
            png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height),
                         8, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                         PNG_FILTER_TYPE_DEFAULT);
            png_write_info(png, info);
            png_write_image(png, row_pointers.data());
            png_write_end(png, nullptr);
        }
    }
    // Reached on success and failure alike, so the libpng structures are freed before fatal_error
    // can leave.
    png_destroy_write_struct(png != nullptr ? &png : nullptr, info != nullptr ? &info : nullptr);
    if (failed) {
        file.abandon(true);
        fatal_error("Path/File access error", where);
    }
    file.commit();
    note_file_written(WrittenKind::screen_image, path);
}

}  // namespace telai
