// MaestroReader: maeparser's "f_m_ct" blocks as MaestroMol records, with maeparser's failures as
// MaestroParseError.
#include "maestro/qzmaestroentryreader.h"

#include <cstddef>    // for size_t
#include <exception>  // for std::exception
#include <memory>     // for std::shared_ptr, std::make_unique
#include <string>     // for std::string
#include <utility>    // for std::move

#include <maeparser/Reader.hpp>  // for schrodinger::mae::Reader, Block

#include "maestro/qzmaestroentryblock.h"  // for ReadMaestroEntryBlock
#include "maestro/qzmaestroerrors.h"     // for MaestroParseError, QZMaestroError
#include "maestro/qzmaestroinput.h"      // for OpenMaestroInput
#include "maestro/qzmaestronestinglimit.h"  // for MakeNestingLimitedStream

namespace QZMaestro {

namespace {

using schrodinger::mae::Block;
using schrodinger::mae::Reader;

// maeparser 1.3.0 reads fastest with 16 KiB; its default of 128 KiB costs 1.4 to 2.5 times the CPU.
constexpr size_t kReadBufferSize = 16384;

// The maeparser reader reads through the nesting guard.
Reader MakeGuardedReader(std::shared_ptr<std::istream> stream) {
  return Reader(MakeNestingLimitedStream(std::move(stream)), kReadBufferSize);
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
  MaestroReaderImpl(Reader reader, std::string file_name)
      : reader(std::move(reader)), file_name(std::move(file_name)) {}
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
    impl_ = std::make_unique<MaestroReaderImpl>(MakeGuardedReader(std::move(input)), file_name);
  } catch (const std::exception& cause) {
    ThrowWithContext("Failed to open Maestro file '" + file_name + "': ", cause);
  }
}

MaestroReader::MaestroReader(std::shared_ptr<std::istream> stream) {
  if (!stream) throw MaestroParseError("Failed to create Maestro reader from stream: no stream");
  try {
    impl_ = std::make_unique<MaestroReaderImpl>(MakeGuardedReader(std::move(stream)), "");
  } catch (const std::exception& cause) {
    ThrowWithContext("Failed to create Maestro reader from stream: ", cause);
  }
}

MaestroReader::MaestroReader(MaestroReader&& other) noexcept = default;
MaestroReader& MaestroReader::operator=(MaestroReader&& other) noexcept = default;
MaestroReader::~MaestroReader() = default;

bool MaestroReader::Read(MaestroMol& mol) {
  if (!impl_) throw QZMaestroError("Read on a MaestroReader that was moved from");
  if (impl_->failed) return false;
  std::shared_ptr<Block> block;
  try {
    block = impl_->reader.next("f_m_ct");
  } catch (const std::exception& cause) {
    impl_->failed = true;
    const std::string& name = impl_->file_name;
    ThrowWithContext("Error reading CT block: ", cause,
                     name.empty() ? std::string() : " (file '" + name + "')");
  }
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
