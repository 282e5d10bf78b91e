// MaestroWriter: opening plain, gzip and appended files, writing blocks through maeparser and
// finding out whether the bytes reached the file.
#include "maestro/qzmaestroentrywriter.h"

#include <cerrno>     // for errno
#include <cstring>    // for std::strerror
#include <exception>  // for std::exception
#include <fstream>    // for std::ofstream
#include <locale>     // for std::locale
#include <sstream>    // for std::ostringstream
#include <utility>    // for std::move

#include <maeparser/MaeBlock.hpp>  // for schrodinger::mae::Block
#include <maeparser/Writer.hpp>    // for schrodinger::mae::Writer

#include "maestro/qzmaestroctblock.h"     // for QZMaestro::BuildMaestroCtBlock
#include "maestro/qzmaestroerrors.h"      // for QZMaestro::QZMaestroError, MaestroParseError
#include "maestro/qzmaestroquotedvalues.h"  // for QZMaestro::MaestroQuotedValues
#include "maestro/qzmaestrogzip.h"        // for QZMaestro::IsCompressedMaestroName, ...
#include "maestro/qzmaestrogzipoutput.h"  // for QZMaestro::GzipOutputStream

namespace QZMaestro {

class MaestroWriterImpl {
 public:
  // Writes the opening block when made; absent in append mode, where entries follow the existing
  // text. Entries are the blocks' own text, the same that this writer would give them.
  std::unique_ptr<schrodinger::mae::Writer> writer;
  // Held in every mode, so that the writer can examine and finish what it writes to.
  std::shared_ptr<std::ostream> stream;
  bool closed = false;
  QZMaestroWriteMode mode = WRITE_CREATE;
  std::string target;     // the file name or "output stream", for messages
  std::string file_name;  // empty when writing to a caller's stream
  int system_error = 0;   // errno of the first refused write, for the error at Close
  // maeparser ends every line with std::endl, a flush each; an entry is written here first and
  // then passed on in one piece.
  std::ostringstream entry;

  // maeparser writes integers through the stream, which would group digits under a caller's
  // global locale; reals it never formats (the block holds their text).
  MaestroWriterImpl() { entry.imbue(std::locale::classic()); }
};

namespace {

std::string Reason(int system_error) {
  return system_error != 0 ? std::strerror(system_error) : std::string("cannot be opened");
}

// The last owner closes the file, and only a close tells whether the final bytes were taken. errno
// of a refusal is left in *system_error (0 when the system gave none).
bool FinishStream(std::shared_ptr<std::ostream>& stream, int* system_error) {
  errno = 0;
  stream->flush();
  bool ok = !stream->fail();
  if (stream.use_count() == 1) {
    if (auto* gzip = dynamic_cast<GzipOutputStream*>(stream.get())) {
      ok = gzip->Close() && ok;
    } else if (auto* file = dynamic_cast<std::ofstream*>(stream.get())) {
      file->close();
      ok = ok && !file->fail();
    }
  }
  *system_error = ok ? 0 : errno;
  stream.reset();
  return ok;
}

std::unique_ptr<schrodinger::mae::Writer> MakeMaeparserWriter(std::shared_ptr<std::ostream> stream) {
  return std::make_unique<schrodinger::mae::Writer>(std::move(stream));
}

// The entry's text as maeparser writes the block, with the held string values put back in quotes.
// A value of the record that holds the marker byte spoils the placeholders; the entry is then
// built again with a byte that the text does not hold.
void WriteEntryText(const MaestroMol& mol, std::ostringstream& entry) {
  char marker = kFirstQuoteMarker;
  for (int attempt = 0; attempt < 2; ++attempt) {
    MaestroQuotedValues quoted(marker);
    const std::shared_ptr<schrodinger::mae::Block> block = BuildMaestroCtBlock(mol, quoted);
    entry.str(std::string());
    block->write(entry, 0);
    if (quoted.Empty()) return;
    std::string text = entry.str();
    if (quoted.Restore(text)) {
      entry.str(text);
      return;
    }
    marker = FindUnusedMarker(text);
    if (marker == '\0') break;
  }
  throw MaestroConvertError("Cannot write entry '" + mol.title +
                            "': its strings hold every control byte, none is left to mark the "
                            "values that need quotes");
}

}  // namespace

MaestroWriter::MaestroWriter(const std::string& file_name, QZMaestroWriteMode mode)
    : impl_(std::make_unique<MaestroWriterImpl>()) {
  impl_->mode = mode;
  impl_->target = file_name;
  impl_->file_name = file_name;
  if (mode == WRITE_APPEND) {
    if (IsCompressedMaestroName(file_name))
      throw QZMaestroError("APPEND mode is not supported for compressed files");
    errno = 0;
    auto file = std::make_shared<std::ofstream>(file_name, std::ios::out | std::ios::app |
                                                               std::ios::binary);
    if (!file->is_open() || file->fail())
      throw MaestroParseError("Failed to open file for append: " + file_name, errno, file_name);
    impl_->stream = std::move(file);
    return;
  }
  if (IsCompressedMaestroName(file_name)) {
    try {
      impl_->stream = MakeGzipOutputStream(file_name);
    } catch (const MaestroParseError& e) {
      throw MaestroParseError("Failed to open file for writing: " + file_name + ": " + e.what(), e);
    }
  } else {
    errno = 0;
    auto file = std::make_shared<std::ofstream>(file_name, std::ios::out | std::ios::trunc |
                                                               std::ios::binary);
    if (!file->is_open()) {
      const int system_error = errno;
      throw MaestroParseError(
          "Failed to open file for writing: " + file_name + ": " + Reason(system_error),
          system_error, file_name);
    }
    impl_->stream = std::move(file);
  }
  try {
    impl_->writer = MakeMaeparserWriter(impl_->stream);
  } catch (const std::exception& e) {
    throw MaestroParseError("Failed to open file for writing: " + file_name + ": " + e.what());
  }
}

MaestroWriter::MaestroWriter(std::shared_ptr<std::ostream> stream, QZMaestroWriteMode mode)
    : impl_(std::make_unique<MaestroWriterImpl>()) {
  if (!stream) throw QZMaestroError("MaestroWriter needs an output stream, got none");
  impl_->mode = mode;
  impl_->target = "output stream";
  impl_->stream = std::move(stream);
  if (mode != WRITE_CREATE) return;
  try {
    impl_->writer = MakeMaeparserWriter(impl_->stream);
  } catch (const std::exception& e) {
    throw MaestroParseError(std::string("Failed to create writer from stream: ") + e.what());
  }
}

MaestroWriter::MaestroWriter(MaestroWriter&& other) noexcept = default;
MaestroWriter& MaestroWriter::operator=(MaestroWriter&& other) noexcept = default;

MaestroWriter::~MaestroWriter() {
  if (!impl_ || impl_->closed) return;
  impl_->writer.reset();
  int ignored = 0;
  FinishStream(impl_->stream, &ignored);
}

bool MaestroWriter::Write(const MaestroMol& mol) {
  if (!impl_ || impl_->closed) throw QZMaestroError("Cannot write to closed MaestroWriter");
  WriteEntryText(mol, impl_->entry);
  const std::string& text = impl_->entry.str();
  errno = 0;
  impl_->stream->write(text.data(), static_cast<std::streamsize>(text.size()));
  // Passed on per entry, so that a refusal is seen at the entry that met it.
  impl_->stream->flush();
  if (!impl_->stream->fail()) return true;
  if (impl_->system_error == 0) impl_->system_error = errno;
  return false;
}

void MaestroWriter::Close() {
  if (!impl_ || impl_->closed) return;
  impl_->closed = true;
  impl_->writer.reset();
  int system_error = 0;
  if (!FinishStream(impl_->stream, &system_error)) {
    if (impl_->system_error != 0) system_error = impl_->system_error;
    throw MaestroParseError("Failed to write Maestro output: " + impl_->target, system_error,
                            impl_->file_name);
  }
}

}  // namespace QZMaestro
