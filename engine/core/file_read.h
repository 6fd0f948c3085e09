#pragma once
// Reading a whole file from outside input without surprises: the standard streams throw when
// asked to read a folder, block on a FIFO and grow without end on a device.

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// The bytes of a regular file of at most maxBytes. Nothing, with the reason in error ("no such
// file", "a folder stands at its name", "the file holds N bytes, more than M", the system's
// message), for anything else; never throws.
[[nodiscard]] std::optional<std::string> ReadRegularFile(const std::string& path, std::uintmax_t maxBytes,
                                                         std::string& error);

}  // namespace engine
