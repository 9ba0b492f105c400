// The records of one results list ("load_conditions", "plans"), kept as their JSON
// text from the moment each is computed to the end of the run, when the document is
// written around them. At the table limits they are most of the document (10 MB for
// KORVEL's 100 load conditions), so once the document's file is held they go, a
// block at a time, into a file of their own with no name beside it, and only the
// block being filled stays in memory.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace telai {

class RecordList {
public:
    RecordList() = default;
    RecordList(const RecordList&) = delete;
    RecordList& operator=(const RecordList&) = delete;
    RecordList(RecordList&& other) noexcept;
    RecordList& operator=(RecordList&& other) noexcept;
    ~RecordList();

    // The text kept so far, and all that follows, goes to an unnamed file in
    // `folder`; a folder that takes no such file leaves the list in memory.
    void keep_in_folder(const std::string& folder);
    // Bytes at the end of the list.
    void append(std::string_view text);
    bool empty() const { return size_ == 0; }
    // Every byte appended, in order, handed to `out` a block at a time. False, with
    // errno set, when the file of the list failed (a full disk): the list is then
    // incomplete and nothing is handed out.
    bool read_out(const std::function<void(std::string_view)>& out) const;
    // The same written to the file `fd` at its offset, copied within the kernel
    // where the two files allow it. False, with errno set, on a failure of either.
    bool write_into(int fd) const;

private:
    void write_block();
    std::string block_;          // not yet in the file (all of it without a file)
    int fd_ = -1;                // the unnamed file, -1 when kept in memory
    long long in_file_ = 0;      // bytes written to the file
    long long size_ = 0;         // bytes appended
    int error_ = 0;              // the first failure of the file
};

}  // namespace telai
