// MaestroReader: the connection-table entries ("f_m_ct" blocks) of a Maestro text, one per call, as
// MaestroMol records; maeparser does the parsing.
#ifndef QZ_MAESTRO_QZMAESTROENTRYREADER_H
#define QZ_MAESTRO_QZMAESTROENTRYREADER_H

#include <istream>  // for std::istream
#include <memory>   // for std::shared_ptr, std::unique_ptr
#include <string>   // for std::string

#include "maestro/qzmaestroentryblock.h"     // for QZMaestro::MaestroEntryTables
#include "maestro/qzmaestroentrysplitter.h"  // for QZMaestro::MaestroRestOfText
#include "maestro/qzmaestrorecords.h"        // for QZMaestro::MaestroMol

namespace schrodinger::mae {
class Block;
}  // namespace schrodinger::mae

namespace QZMaestro {

class MaestroReaderImpl;

// Moved, never copied; a reader emptied by a move must not be read again.
class MaestroReader {
 public:
  // Plain or gzip by name; MaestroParseError "Failed to open Maestro file '<name>': <cause>", with
  // the system's error number and the name when the system refused the file.
  explicit MaestroReader(const std::string& file_name);
  // The reader shares the stream, so it stays alive as long as the reader; MaestroParseError
  // "Failed to create Maestro reader from stream: <cause>".
  explicit MaestroReader(std::shared_ptr<std::istream> stream);
  // The rest of the named file from rest.start on, read as that file's reader reads it there, with
  // the whole file's lines and columns. An error of the first read is raised here: as the file's
  // reader raises it when it is made (rest.start the file's start), else as Read raises it.
  MaestroReader(MaestroRestOfText rest, const std::string& file_name);
  MaestroReader(MaestroReader&& other) noexcept;
  MaestroReader& operator=(MaestroReader&& other) noexcept;
  MaestroReader(const MaestroReader&) = delete;
  MaestroReader& operator=(const MaestroReader&) = delete;
  ~MaestroReader();

  // The next entry into mol; false at the end of the input, with mol untouched. A text that
  // maeparser cannot parse raises MaestroParseError "Error reading CT block: <cause>", followed by
  // " (file '<name>')" for a reader opened by name. Text nested deeper
  // than kMaxMaestroNesting is a MaestroParseError. After a MaestroParseError the input has ended:
  // every later call returns false.
  bool Read(MaestroMol& mol);
  // As Read, for MolConverter::ConvertToQZ: the title and entry properties into entry, the tables
  // into tables (ReadMaestroEntryBlock).
  bool Read(MaestroMol& entry, MaestroEntryTables& tables);
  // The next entry as maeparser parsed it, for ReadMaestroEntryBlock on any thread (the block
  // shares nothing with the reader); null at the end of the input. maeparser converts the tables'
  // values only then, so their errors come from that call; the errors of the text come from here,
  // as from Read, and end the input as there.
  std::shared_ptr<schrodinger::mae::Block> ReadBlock();

 private:
  std::unique_ptr<MaestroReaderImpl> impl_;
};

}  // namespace QZMaestro

#endif
