// MaestroReader: maeparser's "f_m_ct" blocks as MaestroMol records, with maeparser's failures as
// MaestroParseError.
#include "maestro/qzmaestroentryreader.h"

#include <algorithm>  // for std::clamp
#include <cstddef>    // for size_t
#include <exception>  // for std::exception
#include <memory>     // for std::shared_ptr, std::make_unique
#include <string>     // for std::string
#include <utility>    // for std::move

#include <maeparser/Reader.hpp>  // for schrodinger::mae::Reader, Block

#include "maestro/qzmaestroentryblock.h"  // for ReadMaestroEntryBlock
#include "maestro/qzmaestroerrors.h"     // for MaestroParseError, QZMaestroError
#include "maestro/qzmaestroinput.h"      // for OpenMaestroInput
#include "maestro/qzmaestroparserinput.h"  // for MakeMaeparserInput, PeekMaestroTableRows

namespace QZMaestro {

namespace {

using schrodinger::mae::Block;
using schrodinger::mae::Reader;

// maeparser 1.3.0 reads small entries fastest with 16 KiB; its default of 128 KiB costs 1.4 to 2.5
// times the CPU.
constexpr size_t kReadBufferSize = 16384;

// maeparser keeps every read buffer that a table spans in a list that it walks from the front for
// each value, so a table over many buffers costs the square of its length. A table that the
// first entries announce large gets buffers of about an eighth of its text (rows of about 100
// bytes), which bounds the walk.
constexpr size_t kPreviewBytes = 65536;
constexpr size_t kBytesPerRow = 100;
constexpr size_t kBuffersPerTable = 8;
constexpr size_t kMaxReadBufferSize = size_t{64} << 20;

size_t ReadBufferBytes(size_t rows) {
  return std::clamp(rows / kBuffersPerTable * kBytesPerRow, kReadBufferSize, kMaxReadBufferSize);
}

// A MaestroParseError keeps its system error and file under the new message.
[[noreturn]] void ThrowWithContext(const std::string& context, const std::exception& cause,
                                   const std::string& suffix = std::string()) {
  const std::string message = context + cause.what() + suffix;
  if (const auto* parse = dynamic_cast<const MaestroParseError*>(&cause)) {
    throw MaestroParseError(message, *parse);
  }
  throw MaestroParseError(message);
}

}  // namespace

class MaestroReaderImpl {
 public:
  // The maeparser reader reads through the guard against its recursion and its escape assertion.
  // It loads its first buffer as it is made, so the buffers are sized from a look at the text
  // before.
  MaestroReaderImpl(std::shared_ptr<std::istream> source, std::string file_name)
      : input(MakeMaeparserInput(std::move(source))),
        reader(input, ReadBufferBytes(PeekMaestroTableRows(*input, kPreviewBytes))),
        file_name(std::move(file_name)) {}

  std::shared_ptr<std::istream> input;
  Reader reader;
  // Named in maeparser's errors, which tell only line and column; empty for a stream.
  std::string file_name;
  // Set by the first error of Read: maeparser's position after a failure is no place to go on
  // from (it may raise the same error for ever), so the input ends there.
  bool failed = false;
};

MaestroReader::MaestroReader(const std::string& file_name) {
  std::shared_ptr<std::istream> input = OpenMaestroInput(file_name);
  try {
    impl_ = std::make_unique<MaestroReaderImpl>(std::move(input), file_name);
  } catch (const std::exception& cause) {
    ThrowWithContext("Failed to open Maestro file '" + file_name + "': ", cause);
  }
}

MaestroReader::MaestroReader(std::shared_ptr<std::istream> stream) {
  if (!stream) throw MaestroParseError("Failed to create Maestro reader from stream: no stream");
  try {
    impl_ = std::make_unique<MaestroReaderImpl>(std::move(stream), "");
  } catch (const std::exception& cause) {
    ThrowWithContext("Failed to create Maestro reader from stream: ", cause);
  }
}

MaestroReader::MaestroReader(MaestroReader&& other) noexcept = default;
MaestroReader& MaestroReader::operator=(MaestroReader&& other) noexcept = default;
MaestroReader::~MaestroReader() = default;

std::shared_ptr<Block> MaestroReader::ReadBlock() {
  if (!impl_) throw QZMaestroError("Read on a MaestroReader that was moved from");
  if (impl_->failed) return nullptr;
  try {
    return impl_->reader.next("f_m_ct");
  } catch (const std::exception& cause) {
    impl_->failed = true;
    const std::string& name = impl_->file_name;
    ThrowWithContext("Error reading CT block: ", cause,
                     name.empty() ? std::string() : " (file '" + name + "')");
  }
}

bool MaestroReader::Read(MaestroMol& mol) {
  const std::shared_ptr<Block> block = ReadBlock();
  if (!block) return false;
  try {
    ReadMaestroEntryBlock(*block, mol);
  } catch (...) {
    impl_->failed = true;
    throw;
  }
  return true;
}

}  // namespace QZMaestro
