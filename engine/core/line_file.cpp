/*
 * Appends text lines to one open descriptor and keeps the byte count that decides when to rotate.
 * Open refuses anything but a regular file, rotates one already at its cap and otherwise cuts a
 * torn tail. Append then refreshes the size, rotates if the line would not fit, checks the free
 * disk space and writes, in that order. A failed rotation leaves the descriptor closed, so later
 * appends return Failed until Open succeeds again.
 */
#include "engine/core/line_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace engine {
namespace {

std::string ErrorText(int error) {
    return std::strerror(error);
}

// A used-up quota or a file size limit counts as a full disk too, so the caller sees
// DiskNearlyFull rather than Failed.
bool IsFullDisk(int error) {
    return error == ENOSPC || error == EDQUOT || error == EFBIG;
}

// The offset just past the last line break at or before the end, or 0; reads backwards in blocks.
off_t EndOfLastWholeLine(int fd, off_t size) {
    std::vector<char> block(4096);
    off_t end = size;
    // For the five bytes "ab\ncd" the scan finds the break at offset 2 and returns 3, so Open
    // keeps "ab\n". With no break at all the result is 0 and the whole file is emptied.
    while (end > 0) {
        const off_t start = std::max<off_t>(0, end - static_cast<off_t>(block.size()));
        const ssize_t got = ::pread(fd, block.data(), static_cast<size_t>(end - start), start);
        if (got <= 0) {
            return size;  // unreadable: leave the file as it is rather than guess
        }
        for (ssize_t i = got - 1; i >= 0; --i) {
            if (block[static_cast<size_t>(i)] == '\n') {
                return start + i + 1;
            }
        }
        end = start;
    }
    return 0;
}

}  // namespace

LineFile::~LineFile() {
    Close();
}

void LineFile::Close() {
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
}

bool LineFile::Open(const std::string& filePath, std::uint64_t limit) {
    Close();
    path = filePath;
    maxBytes = limit;
    problem.clear();
    // O_NONBLOCK: opening a FIFO must not wait for a reader; the check below refuses it anyway.
    fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        problem = "cannot open it: " + ErrorText(errno);
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        problem = "it is not a regular file";
        Close();
        return false;
    }
    ::fcntl(fd, F_SETFL, O_APPEND);
    size = static_cast<std::uint64_t>(info.st_size);
    // A file exactly at its cap rotates here, and its tail is not examined because the new file
    // starts empty.
    if (size >= maxBytes) {
        return Rotate();
    }
    if (size > 0) {
        const off_t whole = EndOfLastWholeLine(fd, static_cast<off_t>(size));
        if (static_cast<std::uint64_t>(whole) < size && ::ftruncate(fd, whole) == 0) {
            size = static_cast<std::uint64_t>(whole);
        }
    }
    return true;
}

// Needs path and maxBytes as Open set them. On success the descriptor is open on an empty file.
bool LineFile::Rotate() {
    const std::string older = path + ".1";
    if (::rename(path.c_str(), older.c_str()) != 0) {
        // Something that is not ours stands at the older name: keep the cap by starting over.
        if (fd < 0 || ::ftruncate(fd, 0) != 0) {
            problem = "cannot rotate it to " + older + ": " + ErrorText(errno);
            Close();
            return false;
        }
        size = 0;
        return true;
    }
    const std::string samePath = path;
    const std::uint64_t limit = maxBytes;
    Close();
    // The rename has just freed the name, so O_EXCL makes this fail if another process has created
    // a file there meanwhile.
    fd = ::open(samePath.c_str(), O_RDWR | O_APPEND | O_CREAT | O_EXCL | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        problem = "cannot start it anew after rotating: " + ErrorText(errno);
        return false;
    }
    ::fcntl(fd, F_SETFL, O_APPEND);
    maxBytes = limit;
    size = 0;
    return true;
}

LineFile::Outcome LineFile::Append(std::string_view text) {
    if (fd < 0) {
        return Outcome::Failed;
    }
    std::string line(text);
    if (line.empty() || line.back() != '\n') {
        line += '\n';
    }
    struct stat info {};
    if (::fstat(fd, &info) == 0) {
        size = static_cast<std::uint64_t>(info.st_size);  // another writer may have appended
    }
    // An empty file takes even a line longer than the cap, since rotating would gain nothing. With
    // a cap of 100 and 90 bytes stored, a 10-byte line still fits and an 11-byte line rotates.
    if (size > 0 && size + line.size() > maxBytes && !Rotate()) {
        return Outcome::Failed;
    }
    struct statvfs disk {};
    if (::fstatvfs(fd, &disk) == 0) {
        const std::uint64_t block = disk.f_frsize > 0 ? disk.f_frsize : 4096;
        const std::uint64_t available = static_cast<std::uint64_t>(disk.f_bavail) * block;
        // With 4096-byte blocks a 100-byte line needs 100 + 4096 + 32768 = 36964 bytes: 9 free
        // blocks (36864) refuse it, 10 accept it.
        if (available < line.size() + block + StoreReserveBytes) {
            return Outcome::DiskNearlyFull;
        }
    }
    const char* data = line.data();
    size_t left = line.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            // Saved before ftruncate, which may overwrite errno.
            const int error = written == 0 ? ENOSPC : errno;
            // Take back the part that was written, so the file still ends with a whole line.
            if (::ftruncate(fd, static_cast<off_t>(size)) != 0) {
                problem = "a line was torn and could not be taken back: " + ErrorText(errno);
            } else {
                problem = "cannot write it: " + ErrorText(error);
            }
            return IsFullDisk(error) ? Outcome::DiskNearlyFull : Outcome::Failed;
        }
        // A write may take just part of the line; the loop goes on with the rest.
        data += written;
        left -= static_cast<size_t>(written);
    }
    size += line.size();
    return Outcome::Written;
}

}  // namespace engine
