// The list of the files a run of the chain writes in its output folder
// (telai_elenco.txt), which also holds the folder for the run: an exclusive
// advisory lock on it, taken before anything is written and kept to the end, so
// that two chains never mix their files in one folder. A new run removes the
// files the earlier run listed, and only those, before its first step.
#pragma once
#include <set>
#include <string>
#include <vector>

#include "core/file_identity.h"

namespace catena {

class Manifest {
public:
    static constexpr const char* file_name = "telai_elenco.txt";
    // The subfolders the chain writes into: the storey-stiffness runs and the
    // frames' design runs.
    static constexpr const char* subfolders[] = {"rigidezze", "progetto"};

    // Holds the list of `folder` (made when missing). A folder held by another
    // chain, or a file of that name that is not such a list: StepStopped naming the
    // folder, and nothing written.
    explicit Manifest(const std::string& folder);
    ~Manifest();
    Manifest(const Manifest&) = delete;
    Manifest& operator=(const Manifest&) = delete;

    // Removes the files the earlier run listed, except any that is one of `inputs`
    // (by device and inode), and starts this run's list.
    void clear_earlier_run(const std::vector<telai::FileIdentity>& inputs);

    // Adds `name` to the list, before the file is written: a run stopped while
    // writing it still lists it.
    void add(const std::string& name);

private:
    std::string folder_;
    std::string path_;
    int fd_ = -1;
    std::vector<std::string> earlier_;
    std::set<std::string> listed_;
};

// The names the list in `folder` holds, read without holding it: what an earlier
// run left there.
std::vector<std::string> listed_in(const std::string& folder);

}  // namespace catena
