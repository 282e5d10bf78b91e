// MaestroWriter: opening plain, gzip and appended files, writing blocks through maeparser and
// finding out whether the bytes reached the file.
#include "maestro/qzmaestroentrywriter.h"

#include <cerrno>     // for errno
#include <cstring>    // for std::strerror
#include <exception>  // for std::exception
#include <fstream>    // for std::ofstream
#include <utility>    // for std::move

#include <locale.h>  // for newlocale, uselocale, locale_t

#include <maeparser/MaeBlock.hpp>  // for schrodinger::mae::Block
#include <maeparser/Writer.hpp>    // for schrodinger::mae::Writer

#include "maestro/qzmaestroctblock.h"     // for QZMaestro::BuildMaestroCtBlock
#include "maestro/qzmaestroerrors.h"      // for QZMaestro::QZMaestroError, MaestroParseError
#include "maestro/qzmaestrogzip.h"        // for QZMaestro::IsCompressedMaestroName, ...
#include "maestro/qzmaestrogzipoutput.h"  // for QZMaestro::GzipOutputStream

namespace QZMaestro {

class MaestroWriterImpl {
 public:
  // Absent in append mode, where entries follow the existing text without an opening block.
  std::unique_ptr<schrodinger::mae::Writer> writer;
  // Held in every mode, so that the writer can examine and finish what it writes to.
  std::shared_ptr<std::ostream> stream;
  bool closed = false;
  QZMaestroWriteMode mode = WRITE_CREATE;
  std::string target;  // the file name, for messages
};

namespace {

// maeparser prints reals with snprintf, which follows the thread's LC_NUMERIC; the format wants a
// decimal point whatever the caller's locale.
class ClassicNumbers {
 public:
  ClassicNumbers() : previous_(c_locale_ ? uselocale(c_locale_) : nullptr) {}
  ~ClassicNumbers() {
    if (c_locale_) uselocale(previous_);
  }
  ClassicNumbers(const ClassicNumbers&) = delete;
  ClassicNumbers& operator=(const ClassicNumbers&) = delete;

 private:
  static inline const locale_t c_locale_ = newlocale(LC_ALL_MASK, "C", locale_t{});
  locale_t previous_;
};

std::string Cause() {
  return errno != 0 ? std::strerror(errno) : std::string("cannot be opened");
}

// The last owner closes the file, and only a close tells whether the final bytes were taken.
bool FinishStream(std::shared_ptr<std::ostream>& stream) {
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
  stream.reset();
  return ok;
}

std::unique_ptr<schrodinger::mae::Writer> MakeMaeparserWriter(std::shared_ptr<std::ostream> stream) {
  ClassicNumbers numbers;
  return std::make_unique<schrodinger::mae::Writer>(std::move(stream));
}

}  // namespace

MaestroWriter::MaestroWriter(const std::string& file_name, QZMaestroWriteMode mode)
    : impl_(std::make_unique<MaestroWriterImpl>()) {
  impl_->mode = mode;
  impl_->target = file_name;
  if (mode == WRITE_APPEND) {
    if (IsCompressedMaestroName(file_name))
      throw QZMaestroError("APPEND mode is not supported for compressed files");
    auto file = std::make_shared<std::ofstream>(file_name, std::ios::out | std::ios::app |
                                                               std::ios::binary);
    if (!file->is_open() || file->fail())
      throw MaestroParseError("Failed to open file for append: " + file_name);
    impl_->stream = std::move(file);
    return;
  }
  try {
    if (IsCompressedMaestroName(file_name)) {
      impl_->stream = MakeGzipOutputStream(file_name);
    } else {
      errno = 0;
      auto file = std::make_shared<std::ofstream>(file_name, std::ios::out | std::ios::trunc |
                                                                 std::ios::binary);
      if (!file->is_open()) throw std::runtime_error(Cause());
      impl_->stream = std::move(file);
    }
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
  FinishStream(impl_->stream);
}

bool MaestroWriter::Write(const MaestroMol& mol) {
  if (!impl_ || impl_->closed) throw QZMaestroError("Cannot write to closed MaestroWriter");
  const std::shared_ptr<schrodinger::mae::Block> block = BuildMaestroCtBlock(mol);
  {
    ClassicNumbers numbers;
    if (impl_->writer)
      impl_->writer->write(block);
    else
      block->write(*impl_->stream, 0);
  }
  // Passed on per entry, so that a refusal is seen at the entry that met it.
  impl_->stream->flush();
  return !impl_->stream->fail();
}

void MaestroWriter::Close() {
  if (!impl_ || impl_->closed) return;
  impl_->closed = true;
  impl_->writer.reset();
  if (!FinishStream(impl_->stream))
    throw MaestroParseError("Failed to write Maestro output: " + impl_->target);
}

}  // namespace QZMaestro
