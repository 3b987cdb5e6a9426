// The real file calls, with chosen calls made to fail, a medium that can fill up, a count of
// descriptors left open, and the access mode each open got.
#pragma once

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "valuefile/osfiles.h"

namespace korvanti::testing {

enum class Call { Open, Read, Write, Sync, SetPermissions, Close, Rename, Remove, Status };

class FaultyFiles : public PosixFiles {
  public:
    // The `occurrence`-th such call (counting from 1) fails with `error` and does nothing.
    // For Open, only opens in `mode` count when a mode is given.
    void FailAt(Call call, int error, int occurrence = 1, std::optional<OpenMode> mode = {}) {
        faults_.push_back({call, error, occurrence, mode, 0});
    }
    // Writes store at most this many more bytes, then report ENOSPC, or, where `silently`,
    // success with nothing written.
    void LimitSpace(std::size_t bytes, bool silently = false) {
        spaceLeft_ = bytes;
        silentlyFull_ = silently;
    }

    const std::set<int>& OpenDescriptors() const { return open_; }
    // O_RDONLY, O_WRONLY or O_RDWR for each successful open, in order.
    const std::vector<int>& AccessModes() const { return accessModes_; }
    int Calls(Call call) const { return calls_[std::size_t(call)]; }

    int Open(const std::string& path, OpenMode mode, unsigned permissions, int& fd) override {
        if (const int error = Fault(Call::Open, mode)) return error;
        const int error = PosixFiles::Open(path, mode, permissions, fd);
        if (error == 0) {
            open_.insert(fd);
            accessModes_.push_back(::fcntl(fd, F_GETFL) & O_ACCMODE);
        }
        return error;
    }
    int Read(int fd, void* buffer, std::size_t size, std::size_t& done) override {
        done = 0;
        if (const int error = Fault(Call::Read)) return error;
        return PosixFiles::Read(fd, buffer, size, done);
    }
    int Write(int fd, const void* buffer, std::size_t size, std::size_t& done) override {
        done = 0;
        if (const int error = Fault(Call::Write)) return error;
        if (spaceLeft_) {
            if (*spaceLeft_ == 0) return silentlyFull_ ? 0 : ENOSPC;
            size = std::min(size, *spaceLeft_);
        }
        const int error = PosixFiles::Write(fd, buffer, size, done);
        if (spaceLeft_) *spaceLeft_ -= done;
        return error;
    }
    int Sync(int fd) override {
        if (const int error = Fault(Call::Sync)) return error;
        return PosixFiles::Sync(fd);
    }
    int SetPermissions(int fd, unsigned permissions) override {
        if (const int error = Fault(Call::SetPermissions)) return error;
        return PosixFiles::SetPermissions(fd, permissions);
    }
    // A failing close still releases the descriptor, as close(2) does.
    int Close(int fd) override {
        open_.erase(fd);
        const int real = PosixFiles::Close(fd);
        if (const int error = Fault(Call::Close)) return error;
        return real;
    }
    int Rename(const std::string& from, const std::string& to) override {
        if (const int error = Fault(Call::Rename)) return error;
        return PosixFiles::Rename(from, to);
    }
    int Remove(const std::string& path) override {
        if (const int error = Fault(Call::Remove)) return error;
        return PosixFiles::Remove(path);
    }
    int Status(const std::string& path, FileStatus& status) override {
        if (const int error = Fault(Call::Status)) return error;
        return PosixFiles::Status(path, status);
    }

  private:
    struct Planned {
        Call call;
        int error;
        int occurrence;
        std::optional<OpenMode> mode;
        int seen;
    };

    int Fault(Call call, std::optional<OpenMode> mode = {}) {
        ++calls_[std::size_t(call)];
        for (Planned& fault : faults_) {
            if (fault.call != call || (fault.mode && fault.mode != mode)) continue;
            if (++fault.seen == fault.occurrence) return fault.error;
        }
        return 0;
    }

    std::vector<Planned> faults_;
    std::optional<std::size_t> spaceLeft_;
    bool silentlyFull_ = false;
    std::set<int> open_;
    std::vector<int> accessModes_;
    int calls_[9] = {};
};

}  // namespace korvanti::testing
