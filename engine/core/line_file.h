#pragma once
// An append-only file of whole text lines beside the preference store (the log, the analytics
// outbox): capped in size and rotated to "<path>.1", and yielding to the store, which shares its
// disk. A line is written whole or not at all, so the file never ends in a torn record; a torn
// last line left by an earlier run is cut off when the file is opened.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class LineFile {
public:
    // Room a line file leaves free on its disk for the preference store's next save.
    static constexpr std::uint64_t StoreReserveBytes = 32 * 1024;
    static constexpr std::uint64_t DefaultMaxBytes = 1024 * 1024;

    enum class Outcome { Written, DiskNearlyFull, Failed };

    LineFile() = default;
    ~LineFile();
    LineFile(const LineFile&) = delete;
    LineFile& operator=(const LineFile&) = delete;

    // Opens (creating) a regular file for appending; anything else standing at the path (a FIFO,
    // a folder, a device) is refused without blocking. Returns false with the reason in Problem().
    bool Open(const std::string& path, std::uint64_t maxBytes = DefaultMaxBytes);
    void Close();
    [[nodiscard]] bool IsOpen() const { return fd >= 0; }
    [[nodiscard]] const std::string& Path() const { return path; }
    [[nodiscard]] const std::string& Problem() const { return problem; }

    // Appends one line (a line break is added when it has none). Before the file would pass its
    // cap it moves to "<path>.1" (replacing the older one) and starts anew. DiskNearlyFull: the
    // line was not written because the disk would keep less than StoreReserveBytes free.
    Outcome Append(std::string_view line);

private:
    bool Rotate();

    int fd = -1;
    std::string path;
    std::string problem;
    std::uint64_t maxBytes = DefaultMaxBytes;
    std::uint64_t size = 0;
};

}  // namespace engine
