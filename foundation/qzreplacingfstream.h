// An output file stream that replaces an existing file whole: the new content goes to a temporary
// file beside it, which takes the old file's name only when the stream closes without an error.
#ifndef QZ_FOUNDATION_QZREPLACINGFSTREAM_H
#define QZ_FOUNDATION_QZREPLACINGFSTREAM_H

#include <string>  // for std::string

#include "foundation/qzfstream.h"  // for qzofstream

namespace QZPlatform {

// A regular file that exists when Open is called (also through a symbolic link, whose target is
// replaced) is written as a hidden temporary ".<name>.<number>.tmp" in its folder, with the old
// file's permission bits; Close renames it over the old file. So a writer that is killed midway
// leaves the old file as it was (and the temporary file), and one that failed or abandons its
// output removes the temporary file and leaves the old file as it was. A new file, a device or a
// pipe, and a file whose folder takes no new file, are written in place as qzofstream does.
class qzreplacingofstream : public qzofstream {
 public:
  qzreplacingofstream() = default;
  // Closes, replacing the old file as Close does.
  ~qzreplacingofstream() override;

  // Closes without replacing: the temporary file is removed and the old file keeps its content.
  // A file written in place is closed with what reached it.
  void Abandon();

 protected:
  bool OpenImpl(const char* path) override;
  // Renames the temporary file over the old one unless a write failed (HasError); a rename that
  // fails fails the stream with the system's reason.
  void CloseImpl() override;

 private:
  // The old file that the temporary file replaces; empty when the stream writes in place.
  std::string replaced_;
  std::string temporary_;
};

}  // namespace QZPlatform

#endif
