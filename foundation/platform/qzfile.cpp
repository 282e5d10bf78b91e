// POSIX file layer: UTF-8 checked paths, EINTR-safe reads and writes, positioned reads.
#include "foundation/platform/qzfile.h"

#include <cerrno>    // for errno, EINTR, EIO
#include <fcntl.h>   // for open, fallocate, O_CLOEXEC, FALLOC_FL_KEEP_SIZE
#include <sys/stat.h>  // for fstat, S_ISREG, S_ISDIR, S_ISFIFO
#include <sys/uio.h>   // for writev
#include <unistd.h>    // for read, write, pread, unlink, ftruncate

namespace QZPlatform {

namespace {

// Decodes one UTF-8 sequence at text; returns its length (1-4) and the code point, or 0 when the
// sequence is not well-formed.
int DecodeUTF8(const unsigned char* text, char32_t& codePoint) {
  const unsigned char lead = text[0];
  if (lead < 0x80) {
    codePoint = lead;
    return 1;
  }
  int length;
  // The smallest code point that needs this many bytes. A smaller result is an overlong form: C0
  // 80 passes the bit tests but decodes to 0, below 0x80, and is refused at the end.
  char32_t minimum;
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    codePoint = lead & 0x1F;
    minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    codePoint = lead & 0x0F;
    minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    codePoint = lead & 0x07;
    minimum = 0x10000;
  } else {
    return 0;
  }
  for (int i = 1; i < length; ++i) {
    // A zero byte fails this test too, so the scan never runs past the terminator.
    if ((text[i] & 0xC0) != 0x80) return 0;
    // Each continuation byte appends its low six bits. E2 82 AC starts as 0x2, becomes 0x82 and
    // ends as 0x20AC.
    codePoint = (codePoint << 6) | (text[i] & 0x3F);
  }
  if (codePoint < minimum || codePoint > 0x10FFFF) return 0;
  // Surrogates are halves of a UTF-16 pair and no characters of their own; letting them through
  // would make QZUTF8ToWide write unpaired halves.
  if (codePoint >= 0xD800 && codePoint <= 0xDFFF) return 0;
  return length;
}

}  // namespace

bool QZIsValidUTF8(const char* text) {
  if (!text) return false;
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  while (*p) {
    char32_t codePoint = 0;
    const int length = DecodeUTF8(p, codePoint);
    if (length == 0) return false;
    p += length;
  }
  return true;
}

char16_t* QZUTF8ToWide(const char* text) {
  if (!QZIsValidUTF8(text)) return nullptr;
  std::u16string wide;
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  while (*p) {
    char32_t codePoint = 0;
    // The whole text was checked above, so the length is never 0 here and the loop always moves
    // on.
    p += DecodeUTF8(p, codePoint);
    if (codePoint < 0x10000) {
      wide.push_back(static_cast<char16_t>(codePoint));
    } else {
      // Code points from 0x10000 up take two units, ten bits in each. U+1F600 leaves 0xF600, whose
      // upper bits 0x3D give 0xD83D and whose lower bits 0x200 give 0xDE00.
      codePoint -= 0x10000;
      wide.push_back(static_cast<char16_t>(0xD800 + (codePoint >> 10)));
      wide.push_back(static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF)));
    }
  }
  // One unit more than the text, because copy writes no terminator.
  auto* result = new char16_t[wide.size() + 1];
  wide.copy(result, wide.size());
  result[wide.size()] = u'\0';
  return result;
}

int QZOpenFileUTF8(const char* path, int flags, mode_t mode) {
  // This return comes before any system call, so errno keeps its earlier value and does not
  // explain the failure.
  if (!QZIsValidUTF8(path)) return -1;
  int fd;
  do {
    fd = ::open(path, flags | O_CLOEXEC, mode);
  } while (fd == -1 && errno == EINTR);
  return fd;
}

bool QZRemoveFile(const char* path) {
  return QZIsValidUTF8(path) && ::unlink(path) == 0;
}

bool QZRemoveFile(const std::string& path) {
  return QZRemoveFile(path.c_str());
}

ssize_t QZReadAt(int fd, void* dest, size_t count, uint64_t offset) {
  if (fd < 0) {
    // No system call is made on this path, so errno is set by hand.
    errno = EBADF;
    return -1;
  }
  auto* out = static_cast<char*>(dest);
  size_t done = 0;
  while (done < count) {
    const ssize_t n = ::pread(fd, out + done, count - done, static_cast<off_t>(offset + done));
    if (n > 0) {
      done += static_cast<size_t>(n);
    } else if (n == 0) {
      // The file ended: the bytes so far are returned, which is 0 when the offset lies at or past
      // the end.
      break;
    } else if (errno != EINTR) {
      // EBADF is kept and every other failure becomes EIO. Bytes that earlier rounds read are not
      // reported, though they are already in dest.
      if (errno != EBADF) errno = EIO;
      return -1;
    }
  }
  return static_cast<ssize_t>(done);
}

// One successful read is enough, so the result may be short before the end of the file, as with a
// pipe; QZReadAt is the one that fills the whole count.
ssize_t QZReadSome(int fd, void* dest, size_t count) {
  ssize_t n;
  do {
    n = ::read(fd, dest, count);
  } while (n == -1 && errno == EINTR);
  return n;
}

QZFileKind QZGetFileKind(int fd) {
  struct stat info;
  if (fd < 0 || ::fstat(fd, &info) != 0) return QZFileKind::Unknown;
  if (S_ISREG(info.st_mode)) return QZFileKind::Regular;
  if (S_ISDIR(info.st_mode)) return QZFileKind::Directory;
  if (S_ISFIFO(info.st_mode)) return QZFileKind::Pipe;
  return QZFileKind::Other;
}

bool QZIsSameFile(int fd, int otherFd) {
  struct stat info;
  struct stat other;
  if (fd < 0 || otherFd < 0 || ::fstat(fd, &info) != 0 || ::fstat(otherFd, &other) != 0) {
    return false;
  }
  // Inode numbers are unique only within one device, so both must agree.
  return info.st_dev == other.st_dev && info.st_ino == other.st_ino;
}

size_t QZWriteAll(int fd, const void* src, size_t count) {
  const auto* in = static_cast<const char*>(src);
  size_t done = 0;
  while (done < count) {
    const ssize_t n = ::write(fd, in + done, count - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
    } else if (n == -1 && errno == EINTR) {
      continue;
    } else {
      // A write that returns 0 also ends the loop, since repeating it could go on forever.
      break;
    }
  }
  return done;
}

size_t QZWriteAllPieces(int fd, iovec* pieces, int count) {
  size_t done = 0;
  while (count > 0) {
    const ssize_t n = ::writev(fd, pieces, count);
    if (n == -1 && errno == EINTR) continue;
    // Pieces that are all empty make writev return 0, which ends the loop here.
    if (n <= 0) break;
    done += static_cast<size_t>(n);
    // Past the pieces written whole, into the one written in part.
    size_t left = static_cast<size_t>(n);
    // With pieces of 10 and 20 bytes and 15 written, the first is passed, left drops to 5, and the
    // second then starts 5 bytes further on with 15 to go. The >= also passes empty pieces.
    while (count > 0 && left >= pieces->iov_len) {
      left -= pieces->iov_len;
      ++pieces;
      --count;
    }
    if (count > 0) {
      pieces->iov_base = static_cast<char*>(pieces->iov_base) + left;
      pieces->iov_len -= left;
    }
  }
  return done;
}

bool QZReserveFileSpace(int fd, uint64_t offset, uint64_t count) {
  // off_t is signed. Testing offset first keeps the subtraction from wrapping, and the second test
  // keeps offset + count within range without forming a sum that could overflow.
  if (offset > INT64_MAX || count > INT64_MAX - offset) return false;
  return ::fallocate(fd, FALLOC_FL_KEEP_SIZE, static_cast<off_t>(offset),
                     static_cast<off_t>(count)) == 0;
}

void QZReleaseSpaceBeyondEnd(int fd) {
  struct stat info;
  // Truncating to its own length frees what lies beyond it.
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
    while (::ftruncate(fd, info.st_size) == -1 && errno == EINTR) {
    }
  }
}

}  // namespace QZPlatform
