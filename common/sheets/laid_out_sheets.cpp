/*
 * Stores laid-out pages as bytes, one after another, and rebuilds them by index. add() turns a
 * page into bytes and appends them to a string in memory, or to a file if keep_in_folder() opened
 * one before the first page. read() finds the range from the recorded offsets, fetches it and
 * decodes it. A write error is remembered and makes later reads fail with the same errno.
 */
#include "sheets/laid_out_sheets.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <type_traits>
#include <utility>

#include "core/unnamed_file.h"

namespace telai::plot {

namespace {

// The bytes of a sheet: plain values as they lie in memory, each list after its
// length. Written and read back by the same program in the same run.
class Bytes {
public:
    template <class T>
    void put(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        text_.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    // Chosen over the template for strings, whose own bytes hold a pointer and not the text. With
    // an 8-byte size, "abc" takes 11 bytes.
    void put(const std::string& s) {
        put(s.size());
        text_ += s;
    }
    template <class T>
    void put(const std::vector<T>& list) {
        put(list.size());
        text_.append(reinterpret_cast<const char*>(list.data()), list.size() * sizeof(T));
    }
    std::string& text() { return text_; }
private:
    std::string text_;
};

// Walks over a text it does not own, which must outlive it. Errors are not reported by get(); the
// caller asks whole() at the end.
class Reader {
public:
    explicit Reader(const std::string& text) : at_(text.data()), end_(text.data() + text.size()) {}
    template <class T>
    void get(T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        take(&value, sizeof value);
    }
    void get(std::string& s) {
        // Starts at zero, so that a length that cannot be read leaves an empty string.
        std::size_t n = 0;
        get(n);
        s.resize(n);
        take(s.data(), n);
    }
    template <class T>
    void get(std::vector<T>& list) {
        std::size_t n = 0;
        get(n);
        list.resize(n);
        take(list.data(), n * sizeof(T));
    }
    // Bytes left over count as a failure too, since they mean that writer and reader disagree on
    // the fields.
    bool whole() const { return good_ && at_ == end_; }
private:
    void take(void* to, std::size_t n) {
        if (static_cast<std::size_t>(end_ - at_) < n) {
            good_ = false;
            return;
        }
        // An empty list may give a null data pointer, which memcpy must not receive even for zero
        // bytes.
        if (n > 0) std::memcpy(to, at_, n);
        at_ += n;
    }
    const char* at_;
    const char* end_;
    bool good_ = true;
};

enum class Kind : char { path, circle };

// The order and types of the fields here must match get_page() exactly: the bytes carry no names,
// only lengths and the kind of each shape.
void put_page(Bytes& b, const LaidOutPage& page) {
    b.put(page.width_mm);
    b.put(page.height_mm);
    b.put(page.mapping);
    b.put(page.info_texts);
    b.put(page.shapes.size());
    for (const PaperShape& shape : page.shapes) {
        if (const auto* p = std::get_if<PaperPath>(&shape)) {
            b.put(Kind::path);
            b.put(p->points);
            b.put(p->pen);
            b.put(p->closed);
            b.put(p->fill);
        } else {
            const auto& c = std::get<PaperCircle>(shape);
            b.put(Kind::circle);
            b.put(c.centre);
            b.put(c.radius);
            b.put(c.pen);
            b.put(c.fill);
        }
    }
    b.put(page.texts.size());
    for (const PaperText& t : page.texts) {
        b.put(t.baseline);
        b.put(t.em);
        b.put(t.face);
        b.put(t.colour);
        b.put(t.utf8);
        b.put(t.knockout);
        b.put(t.box);
    }
}

// On false the page may be partly filled and must not be used.
bool get_page(const std::string& bytes, LaidOutPage& page) {
    Reader r(bytes);
    page = LaidOutPage();
    r.get(page.width_mm);
    r.get(page.height_mm);
    r.get(page.mapping);
    r.get(page.info_texts);
    std::size_t shapes = 0;
    r.get(shapes);
    page.shapes.reserve(shapes);
    for (std::size_t i = 0; i < shapes; ++i) {
        Kind kind = Kind::path;
        r.get(kind);
        if (kind == Kind::path) {
            PaperPath p;
            r.get(p.points);
            r.get(p.pen);
            r.get(p.closed);
            r.get(p.fill);
            page.shapes.emplace_back(std::move(p));
        } else {
            PaperCircle c;
            r.get(c.centre);
            r.get(c.radius);
            r.get(c.pen);
            r.get(c.fill);
            page.shapes.emplace_back(c);
        }
    }
    std::size_t texts = 0;
    r.get(texts);
    page.texts.resize(texts);
    for (PaperText& t : page.texts) {
        r.get(t.baseline);
        r.get(t.em);
        r.get(t.face);
        r.get(t.colour);
        r.get(t.utf8);
        r.get(t.knockout);
        r.get(t.box);
    }
    return r.whole();
}

}  // namespace

// The assignment tests fd_ before replacing it, so a new object must already have a negative fd_,
// or a descriptor it does not own would be closed.
LaidOutSheets::LaidOutSheets(LaidOutSheets&& other) noexcept { *this = std::move(other); }

LaidOutSheets& LaidOutSheets::operator=(LaidOutSheets&& other) noexcept {
    if (this == &other) return *this;
    if (fd_ >= 0) ::close(fd_);
    offsets_ = std::move(other.offsets_);
    end_ = std::exchange(other.end_, 0);
    memory_ = std::move(other.memory_);
    // The source is left with -1, so only one object closes the descriptor.
    fd_ = std::exchange(other.fd_, -1);
    error_ = std::exchange(other.error_, 0);
    return *this;
}

LaidOutSheets::~LaidOutSheets() {
    if (fd_ >= 0) ::close(fd_);
}

void LaidOutSheets::keep_in_folder(const std::string& folder) {
    // No switch once a sheet is stored: its offset refers to memory, and read() looks in one place
    // for all sheets. If the file cannot be opened, fd_ stays negative and the sheets go to
    // memory.
    if (fd_ >= 0 || !offsets_.empty()) return;
    fd_ = open_unnamed_file(folder);
}

void LaidOutSheets::add(const LaidOutPage& page) {
    Bytes b;
    put_page(b, page);
    // Sheets of 300 and 500 bytes get offsets 0 and 300 and leave end_ at 800, so the second is
    // read from 300 up to 800.
    offsets_.push_back(end_);
    end_ += static_cast<long long>(b.text().size());
    if (fd_ < 0) {
        memory_ += b.text();
        return;
    }
    // Only the first error is kept, and nothing more is written after it.
    if (error_ == 0 && !write_all_bytes(fd_, b.text().data(), b.text().size())) error_ = errno != 0 ? errno : EIO;
}

bool LaidOutSheets::read(std::size_t i, LaidOutPage& page) const {
    if (error_ != 0) {
        errno = error_;
        return false;
    }
    // An index past the last sheet throws std::out_of_range here instead of returning false.
    const long long from = offsets_.at(i);
    const long long to = i + 1 < offsets_.size() ? offsets_[i + 1] : end_;
    std::string bytes;
    if (fd_ < 0) {
        bytes = memory_.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
    } else {
        bytes.resize(static_cast<std::size_t>(to - from));
        std::size_t done = 0;
        while (done < bytes.size()) {
            // pread leaves the descriptor's position alone, so reading a sheet does not move the
            // place where the next one is added. It may return fewer bytes than asked, hence the
            // loop.
            const ssize_t n = ::pread(fd_, bytes.data() + done, bytes.size() - done, from + static_cast<long long>(done));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                // An early end of file sets no errno, so one is supplied for the caller.
                if (n == 0) errno = EIO;
                return false;
            }
            done += static_cast<std::size_t>(n);
        }
    }
    if (!get_page(bytes, page)) {
        errno = EIO;
        return false;
    }
    return true;
}

}  // namespace telai::plot
