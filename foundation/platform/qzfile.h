// POSIX file layer: opening, positioned reads and deletion by UTF-8 path, what kind of file a
// descriptor refers to, and the UTF-16 conversion that platforms with wide file names need.
#ifndef QZ_FOUNDATION_PLATFORM_QZFILE_H
#define QZ_FOUNDATION_PLATFORM_QZFILE_H

#include <cstddef>  // for size_t
#include <cstdint>  // for uint64_t
#include <string>   // for std::string
#include <sys/types.h>  // for ssize_t, mode_t
#include <sys/uio.h>    // for iovec

namespace QZPlatform {

// A newly allocated, zero-terminated UTF-16 copy of a UTF-8 text, owned by the caller (delete[]).
// Null for a null text or a text that is not well-formed UTF-8 (overlong forms, surrogates and code
// points above U+10FFFF are rejected).
char16_t* QZUTF8ToWide(const char* text);

// True when the text is well-formed UTF-8 (the test that QZUTF8ToWide applies).
bool QZIsValidUTF8(const char* text);

// A descriptor for the path opened with the given open(2) flags and permission mode, or -1 when the
// path is not valid UTF-8 or the file cannot be opened. Linux file names are byte strings, so the
// checked UTF-8 text is used as it is. The descriptor is close-on-exec.
int QZOpenFileUTF8(const char* path, int flags, mode_t mode);

// What an open descriptor refers to (fstat(2)); Unknown for a descriptor fstat refuses.
enum class QZFileKind { Regular, Directory, Pipe, Other, Unknown };
QZFileKind QZGetFileKind(int fd);
// Both descriptors refer to the same file (device and inode), for example a path such as
// /dev/stdin opened anew; false when either cannot be examined.
bool QZIsSameFile(int fd, int otherFd);

// Deletes the file; false when the path is not valid UTF-8 or the deletion fails.
bool QZRemoveFile(const char* path);
bool QZRemoveFile(const std::string& path);

// Reads up to count bytes at the absolute offset without moving the descriptor's file position.
// Retries interrupted and short reads until count bytes came or the file ended. Returns the bytes
// read, or -1 with errno set (EBADF for a bad descriptor, EIO or the system's code for a failed read).
ssize_t QZReadAt(int fd, void* dest, size_t count, uint64_t offset);

// read(2) and write(2) that retry EINTR; QZWriteAll also retries short writes. QZReadSome returns
// the bytes read (0 at the end of the file) or -1 on an error; QZWriteAll returns the bytes written,
// which is fewer than count only when the device reported an error.
ssize_t QZReadSome(int fd, void* dest, size_t count);
size_t QZWriteAll(int fd, const void* src, size_t count);
// writev(2) of the count pieces, retrying EINTR and short writes as QZWriteAll does; the pieces
// are used up as they are written. Returns the bytes written, fewer than the pieces hold only when
// the device reported an error.
size_t QZWriteAllPieces(int fd, iovec* pieces, int count);

// Has the file system set aside room for count bytes at offset, the file's length unchanged
// (fallocate(2) with FALLOC_FL_KEEP_SIZE); false where it cannot (a device, a pipe, a file system
// without it, a full disk). Never writes zeros in place of the room.
bool QZReserveFileSpace(int fd, uint64_t offset, uint64_t count);
// Gives back room set aside beyond the end of a regular file.
void QZReleaseSpaceBeyondEnd(int fd);

}  // namespace QZPlatform

#endif
