/*
 * Runs one of the six programs again in a forked child and brings its report lines and laid-out
 * sheets back to the parent as one string of bytes. In the child, run_in_child registers a
 * callback that packs the pages, runs the program and writes the bytes to a pipe; in the parent,
 * program_pages reads the pipe to its end, waits for the child and unpacks. Writer with put_page
 * and Reader with get_page must handle the same fields in the same order and types, since the
 * bytes carry no names. A failure along the way yields a ProgramPages whose made is false.
 */
#include "program_pages.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>

#include "program/run_program.h"
#include "sheets/run_sheets.h"
#include "dulik/program.h"
#include "duraz/program.h"
#include "korvel/program.h"
#include "mistro/program.h"
#include "quarne/program.h"
#include "zento/program.h"

namespace catena {

namespace plot = telai::plot;

namespace {

// Ties the name the chain uses for a program to what run_program needs to start it. The name also
// becomes the first word of the child's argument list.
struct Entry {
    const char* name;
    const telai::ProgramDescriptor* descriptor;
    void (*run)();
};

// The table is static, so the pointer returned stays valid after the call; an unknown name gives
// nullptr.
const Entry* entry_of(const std::string& program) {
    static const Entry entries[] = {
        {"zento", &zento::descriptor, zento::run},   {"duraz", &duraz::descriptor, duraz::run},
        {"mistro", &mistro::descriptor, mistro::run}, {"korvel", &korvel::descriptor, korvel::run},
        {"quarne", &quarne::descriptor, quarne::run}, {"dulik", &dulik::descriptor, dulik::run},
    };
    for (const Entry& e : entries)
        if (program == e.name) return &e;
    return nullptr;
}

// The bytes that carry the report and the sheets from the child: numbers as their
// bytes, texts with their length first. Both ends are this one program.
class Writer {
public:
    // Copies the value's memory as it stands, which suits only plain values: a type holding
    // pointers needs an overload of its own, as strings have. Callers spell out the type so that
    // its width matches the get at the other end.
    template <class T> void put(T value) { bytes.append(reinterpret_cast<const char*>(&value), sizeof value); }
    void put(const std::string& text) {
        // The length takes eight bytes, so "abc" becomes 11 bytes and an empty text 8.
        put<std::uint64_t>(text.size());
        bytes += text;
    }
    void put(const plot::Colour& c) { for (double v : {c.red, c.green, c.blue, c.alpha}) put<double>(v); }
    void put(const plot::Pen& p) {
        put(p.colour);
        put<double>(p.width_mm);
        put<bool>(p.dashed);
    }
    void put(const std::optional<plot::Colour>& fill) {
        // The flag tells the reader whether a colour follows; without a fill nothing more is
        // written.
        put<bool>(fill.has_value());
        if (fill) put(*fill);
    }
    std::string bytes;
};

class Reader {
public:
    // Keeps a reference, not a copy: the string must outlive the Reader.
    explicit Reader(const std::string& bytes) : bytes_(bytes) {}
    template <class T> T get() {
        T value{};
        // Checked before the copy, so a stream cut short throws instead of reading past the end.
        if (at_ + sizeof value > bytes_.size()) throw std::runtime_error("dati troncati");
        // memcpy because the value may start at any offset, aligned or not.
        std::memcpy(&value, bytes_.data() + at_, sizeof value);
        at_ += sizeof value;
        return value;
    }
    std::string text() {
        const auto size = get<std::uint64_t>();
        // The length is compared with what is left rather than added to at_, where a huge value
        // could wrap round. at_ is never beyond the size, so the subtraction cannot go below zero.
        if (size > bytes_.size() - at_) throw std::runtime_error("dati troncati");
        std::string t = bytes_.substr(at_, size);
        at_ += size;
        return t;
    }
    plot::Colour colour() {
        plot::Colour c;
        // One statement per component fixes the order of the reads to the order in which Writer
        // puts them.
        c.red = get<double>();
        c.green = get<double>();
        c.blue = get<double>();
        c.alpha = get<double>();
        return c;
    }
    plot::Pen pen() {
        plot::Pen p;
        p.colour = colour();
        p.width_mm = get<double>();
        p.dashed = get<bool>();
        return p;
    }
    std::optional<plot::Colour> fill() {
        if (!get<bool>()) return std::nullopt;
        return colour();
    }
    bool done() const { return at_ == bytes_.size(); }
private:
    const std::string& bytes_;
    std::size_t at_ = 0;
};

// Each shape starts with a byte for its kind, 0 for a path and 1 for a circle, and each list with
// its count. A field added here must be added at the same place in get_page, or everything after
// it is misread.
void put_page(Writer& w, const plot::LaidOutPage& page) {
    w.put<double>(page.width_mm);
    w.put<double>(page.height_mm);
    w.put<std::uint64_t>(page.shapes.size());
    for (const plot::PaperShape& shape : page.shapes) {
        if (const auto* path = std::get_if<plot::PaperPath>(&shape)) {
            w.put<std::uint8_t>(0);
            w.put<std::uint64_t>(path->points.size());
            for (const plot::PaperPoint& p : path->points) {
                w.put<double>(p.x);
                w.put<double>(p.y);
            }
            w.put(path->pen);
            w.put<bool>(path->closed);
            w.put(path->fill);
        } else {
            const auto& circle = std::get<plot::PaperCircle>(shape);
            w.put<std::uint8_t>(1);
            w.put<double>(circle.centre.x);
            w.put<double>(circle.centre.y);
            w.put<double>(circle.radius);
            w.put(circle.pen);
            w.put(circle.fill);
        }
    }
    w.put<std::uint64_t>(page.texts.size());
    for (const plot::PaperText& t : page.texts) {
        w.put<double>(t.baseline.x);
        w.put<double>(t.baseline.y);
        w.put<double>(t.em);
        // The face travels as an int and is cast back by get_page.
        w.put<int>(static_cast<int>(t.face));
        w.put(t.colour);
        w.put(t.utf8);
        w.put<bool>(t.knockout);
        for (double v : {t.box.left, t.box.top, t.box.right, t.box.bottom}) w.put<double>(v);
    }
}

plot::LaidOutPage get_page(Reader& r) {
    plot::LaidOutPage page;
    page.width_mm = r.get<double>();
    page.height_mm = r.get<double>();
    for (auto n = r.get<std::uint64_t>(); n > 0; --n) {
        // The kind byte decides which fields follow; whatever is not 0 is read as a circle.
        if (r.get<std::uint8_t>() == 0) {
            plot::PaperPath path;
            for (auto k = r.get<std::uint64_t>(); k > 0; --k) {
                // x is taken into a local first, since put_page writes it before y.
                const double x = r.get<double>();
                path.points.push_back({x, r.get<double>()});
            }
            path.pen = r.pen();
            path.closed = r.get<bool>();
            path.fill = r.fill();
            page.shapes.push_back(std::move(path));
        } else {
            plot::PaperCircle circle;
            circle.centre.x = r.get<double>();
            circle.centre.y = r.get<double>();
            circle.radius = r.get<double>();
            circle.pen = r.pen();
            circle.fill = r.fill();
            page.shapes.push_back(circle);
        }
    }
    for (auto n = r.get<std::uint64_t>(); n > 0; --n) {
        plot::PaperText t;
        t.baseline.x = r.get<double>();
        t.baseline.y = r.get<double>();
        t.em = r.get<double>();
        t.face = static_cast<plot::Face>(r.get<int>());
        t.colour = r.colour();
        t.utf8 = r.text();
        t.knockout = r.get<bool>();
        t.box.left = r.get<double>();
        t.box.top = r.get<double>();
        t.box.right = r.get<double>();
        t.box.bottom = r.get<double>();
        page.texts.push_back(std::move(t));
    }
    return page;
}

// Runs in the child, inside the callback. The order is lines, inserts, then sheets, and unpack
// relies on it.
std::string pack(const telai::ReportTranscript& report, const plot::PageSource& sheets) {
    Writer w;
    w.put<std::uint64_t>(report.lines().size());
    for (const std::string& line : report.lines()) w.put(line);
    w.put<std::uint64_t>(report.inserts().size());
    for (const telai::ReportTranscript::Insert& i : report.inserts()) {
        w.put<std::uint64_t>(i.after_lines);
        w.put<std::uint64_t>(i.first_page);
        w.put<std::uint64_t>(i.page_count);
    }
    w.put<std::uint64_t>(sheets.count);
    for (std::size_t i = 0; i < sheets.count; ++i) {
        // A fresh page for each sheet, so that nothing of the previous one is carried over; each
        // is written before the next is laid out.
        plot::LaidOutPage page;
        sheets.page(i, page);
        put_page(w, page);
    }
    // The move is spelled out because a member of a local object would otherwise be copied on
    // return.
    return std::move(w.bytes);
}

// The transcript is rebuilt as the output unit built it: the lines, then the
// places of the sheets after the lines written so far.
ProgramPages unpack(const std::string& bytes) {
    Reader r(bytes);
    ProgramPages pages;
    std::vector<std::string> lines;
    for (auto n = r.get<std::uint64_t>(); n > 0; --n) lines.push_back(r.text());
    std::vector<telai::ReportTranscript::Insert> inserts;
    for (auto n = r.get<std::uint64_t>(); n > 0; --n) {
        telai::ReportTranscript::Insert i;
        i.after_lines = r.get<std::uint64_t>();
        i.first_page = r.get<std::uint64_t>();
        i.page_count = r.get<std::uint64_t>();
        inserts.push_back(i);
    }
    std::size_t line = 0;
    auto add_lines_up_to = [&](std::size_t count) {
        for (; line < count && line < lines.size(); ++line) {
            pages.report.add_text(lines[line]);
            pages.report.end_line();
        }
    };
    for (const telai::ReportTranscript::Insert& i : inserts) {
        add_lines_up_to(i.after_lines);
        pages.report.place_pages(i.first_page, i.page_count);
    }
    add_lines_up_to(lines.size());
    for (auto n = r.get<std::uint64_t>(); n > 0; --n) pages.sheets.push_back(get_page(r));
    // Bytes left over mean that the two ends disagree on the layout, so the pages are refused as a
    // whole.
    if (!r.done()) throw std::runtime_error("dati in pi\u00f9");
    // Set last, once everything has been read.
    pages.made = true;
    return pages;
}

void write_all(int fd, const std::string& bytes) {
    for (std::size_t written = 0; written < bytes.size();) {
        // write may take only part of the bytes, so the loop goes on from where it stopped. An
        // interrupted call is repeated; on another error the rest is given up, and the parent
        // finds the data too short when it unpacks.
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        written += static_cast<std::size_t>(n);
    }
}

// In the child: the program's run on /dev/null, its pages into `fd`. The child
// ends without the parent's clean-up (its held files, its folder's lock).
[[noreturn]] void run_in_child(const Entry& entry, const std::vector<std::string>& args, const std::string& folder,
                               int fd) {
    // A forked child inherits the parent's signal handlers; with the defaults back, these signals
    // simply end it.
    for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) std::signal(s, SIG_DFL);
    // Opened for reading and writing because the one descriptor stands in for input, output and
    // error alike.
    const int null = ::open("/dev/null", O_RDWR);
    if (null < 0 || ::chdir(folder.c_str()) != 0) ::_exit(2);
    for (int d : {0, 1, 2}) ::dup2(null, d);
    std::vector<std::string> words = {entry.name};
    words.insert(words.end(), args.begin(), args.end());
    // The pointers lead into the strings of words, which must not be changed or resized from here
    // until the run is over. The closing null pointer is the usual end of an argv.
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    std::string bytes;
    // Registered before the run, since the program hands over its sheets during it. The callback
    // fills bytes in this function, which is therefore still alive when it is called.
    telai::hand_sheets_to([&](const telai::ReportTranscript& report, const plot::PageSource& sheets) {
        bytes = pack(report, sheets);
    });
    telai::run_program(*entry.descriptor, static_cast<int>(words.size()), argv.data(), entry.run);
    // If the callback was never called, bytes is empty and the exit code 1 tells the parent that
    // there are no pages. _exit skips the exit handlers and stream flushing that the child shares
    // with the parent.
    write_all(fd, bytes);
    ::_exit(bytes.empty() ? 1 : 0);
}

}  // namespace

ProgramPages program_pages(const std::string& program, const std::vector<std::string>& args,
                           const std::string& folder) {
    const Entry* entry = entry_of(program);
    int ends[2];
    // The name is checked first, so an unknown program opens no pipe.
    if (!entry || ::pipe2(ends, O_CLOEXEC) != 0) return {};
    // Output still buffered at the fork would exist in both processes and could come out twice.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(ends[0]);
        ::close(ends[1]);
        return {};
    }
    if (child == 0) {
        ::close(ends[0]);
        // Does not return: the child never reaches the parent's code below.
        run_in_child(*entry, args, folder, ends[1]);
    }
    ::close(ends[1]);
    // The parent has closed its own writing end by now; while it stayed open, read would never
    // report the end of the data.
    std::string bytes;
    char buffer[65536];
    // The pipe is emptied before waiting for the child. A pipe holds a limited amount, so a child
    // with many sheets would block in write while the parent blocked in waitpid.
    for (;;) {
        const ssize_t n = ::read(ends[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(ends[0]);
    int status = 0;
    // Repeated when a signal interrupts it; the wait also keeps the ended child from staying
    // behind as a zombie.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A child ended by a signal or with a code other than 0 gives no pages, whatever bytes it had
    // sent.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    // Data cut short or in excess makes unpack throw; the caller then gets an empty result, not an
    // exception.
    try {
        return unpack(bytes);
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace catena
