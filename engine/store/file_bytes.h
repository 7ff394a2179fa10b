#pragma once
// Small file helpers shared by the code that checks SQLite files before opening them, so that a
// file is read without ever being changed.

#include <sys/types.h>

#include <cstddef>
#include <string>

namespace eng::filebytes {

// Whether anything (a file, folder or link, even a dangling one) is at the path.
bool exists(const std::string& path);
// The four bytes as a big-endian number (SQLite's header fields).
unsigned bigEndian32(const unsigned char* bytes);
// Reads up to `size` bytes from the start of the file; -1 with errno set on failure.
ssize_t readStart(const std::string& path, unsigned char* buffer, size_t size);

}  // namespace eng::filebytes
