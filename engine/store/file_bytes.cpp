/*
 * Looks at files through plain system calls that only read, so a check leaves the file as it was;
 * a short file gives a short count, not an error.
 */
#include "engine/store/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace eng::filebytes {

bool exists(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0;
}

unsigned bigEndian32(const unsigned char* b) {
  return (unsigned{b[0]} << 24) | (unsigned{b[1]} << 16) | (unsigned{b[2]} << 8) | unsigned{b[3]};
}

ssize_t readStart(const std::string& path, unsigned char* buffer, size_t size) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  ssize_t total = 0;
  while (static_cast<size_t>(total) < size) {
    ssize_t n = ::read(fd, buffer + total, size - static_cast<size_t>(total));
    // A signal can interrupt the read before any byte arrives, so it is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) total = -1;
    if (n <= 0) break;
    total += n;
  }
  // close may overwrite errno, which callers need for their message.
  int saved = errno;
  ::close(fd);
  errno = saved;
  return total;
}

}  // namespace eng::filebytes
