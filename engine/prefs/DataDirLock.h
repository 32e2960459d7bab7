#pragma once
// One running game per data folder: an advisory lock (flock) on the file
// "rearguard.lock" in the folder, held for the life of the object. A second
// game started on the same folder fails to take it and says so, instead of
// the two overwriting each other's progress. The kernel drops the lock when
// the process ends, however it ends, so a crash never leaves a stale lock.
#include <filesystem>
#include <string>

namespace rg {

class DataDirLock {
  public:
    static constexpr const char* kFileName = "rearguard.lock";

    enum class State { Held, HeldElsewhere, Unavailable };

    // Creates the folder when missing and tries the lock without waiting.
    explicit DataDirLock(const std::filesystem::path& dataDir);
    ~DataDirLock();
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

    // HeldElsewhere: another game runs on this folder. Unavailable: the lock
    // file cannot be made (a read-only folder); the store then only reads.
    State state() const { return state_; }
    const std::string& error() const { return error_; }

  private:
    int fd_ = -1;
    State state_ = State::Unavailable;
    std::string error_;
};

}  // namespace rg
