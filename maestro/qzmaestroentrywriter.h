// MaestroWriter: MaestroMol records written as connection-table entries ("f_m_ct" blocks) of a
// Maestro file or stream; maeparser writes the text.
#ifndef QZ_MAESTRO_QZMAESTROENTRYWRITER_H
#define QZ_MAESTRO_QZMAESTROENTRYWRITER_H

#include <memory>   // for std::shared_ptr, std::unique_ptr
#include <ostream>  // for std::ostream
#include <string>   // for std::string

#include "maestro/qzmaestroenums.h"    // for QZMaestro::QZMaestroWriteMode
#include "maestro/qzmaestrorecords.h"  // for QZMaestro::MaestroMol

namespace QZMaestro {

class MaestroWriterImpl;

// Moved, never copied; a writer emptied by a move counts as closed.
class MaestroWriter {
 public:
  // Plain or gzip by name. Create mode truncates and writes the format's opening block; append mode
  // adds entries after the existing text and is refused for compressed names (QZMaestroError).
  // MaestroParseError "Failed to open file for writing: <name>: <cause>" or "Failed to open file
  // for append: <name>".
  explicit MaestroWriter(const std::string& file_name, QZMaestroWriteMode mode = WRITE_CREATE);
  // The writer shares the stream (not null); in create mode it writes the opening block at once.
  // MaestroParseError "Failed to create writer from stream: <cause>".
  MaestroWriter(std::shared_ptr<std::ostream> stream, QZMaestroWriteMode mode);
  MaestroWriter(MaestroWriter&& other) noexcept;
  MaestroWriter& operator=(MaestroWriter&& other) noexcept;
  MaestroWriter(const MaestroWriter&) = delete;
  MaestroWriter& operator=(const MaestroWriter&) = delete;
  // Closes the output when Close was not called; errors then go unreported.
  ~MaestroWriter();

  // One entry, passed on to the file at once; false when the output refused it. The writer stays
  // usable after an exception: MaestroConvertError when the record cannot be written so that it
  // reads back (then nothing of it is written), QZMaestroError after Close.
  bool Write(const MaestroMol& mol);
  // Finishes the output; the last owner of the stream closes it. MaestroParseError "Failed to write
  // Maestro output: <name>" when some of it did not reach its place. Further writes are refused,
  // further closes do nothing.
  void Close();

 private:
  std::unique_ptr<MaestroWriterImpl> impl_;
};

}  // namespace QZMaestro

#endif
