/*
 * Opens the path once and makes each check on that descriptor, so the file that was checked is the
 * one that is read even if its name is given to another meanwhile. After a successful open the
 * branches meet at one close, and those that yield no bytes have set error.
 */
#include "engine/core/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

std::optional<std::string> ReadRegularFile(const std::string& path, std::uintmax_t maxBytes, std::string& error) {
    // Opened without waiting, so that a FIFO at the name cannot block; refused below as not regular.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        error = errno == ENOENT ? std::string("no such file") : std::strerror(errno);
        return std::nullopt;
    }
    std::optional<std::string> bytes;
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        error = std::strerror(errno);
    } else if (S_ISDIR(info.st_mode)) {
        error = "a folder stands at its name";
    } else if (!S_ISREG(info.st_mode)) {
        error = "not a regular file";
    } else if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        error = "the file holds " + std::to_string(info.st_size) + " bytes, more than " + std::to_string(maxBytes);
    } else {
        // The length is fixed here, so bytes appended later are not read. An empty file skips the
        // loop and gives an empty string, which is distinct from nothing.
        std::string read(static_cast<size_t>(info.st_size), '\0');
        size_t done = 0;
        errno = 0;
        while (done < read.size()) {
            const ssize_t got = ::read(fd, read.data() + done, read.size() - done);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got <= 0) {
                break;
            }
            done += static_cast<size_t>(got);
        }
        if (done == read.size()) {
            bytes = std::move(read);
        } else {
            error = errno != 0 ? std::strerror(errno) : "the file changed while it was read";
        }
    }
    ::close(fd);
    return bytes;
}

}  // namespace engine
