// MaestroReader: maeparser's "f_m_ct" blocks as MaestroMol records, with maeparser's failures as
// MaestroParseError.
#include "maestro/qzmaestroentryreader.h"

#include <algorithm>  // for std::clamp
#include <cstddef>    // for size_t
#include <exception>  // for std::exception
#include <memory>     // for std::shared_ptr, std::make_shared, std::make_unique
#include <string>     // for std::string
#include <utility>    // for std::move
#include <vector>     // for std::vector

#include <maeparser/MaeParser.hpp>  // for schrodinger::mae::MaeParser
#include <maeparser/Reader.hpp>     // for schrodinger::mae::Reader, Block

#include "maestro/qzmaestroentryblock.h"  // for ReadMaestroEntryBlock
#include "maestro/qzmaestroerrors.h"     // for MaestroParseError, QZMaestroError
#include "maestro/qzmaestroinput.h"      // for OpenMaestroInput
#include "maestro/qzmaestrojoinedtext.h"  // for MakeJoinedText
#include "maestro/qzmaestrotextbytes.h"   // for QZMaestro::MaestroTextBytes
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

std::string FileSuffix(const std::string& file_name) {
  return file_name.empty() ? std::string() : " (file '" + file_name + "')";
}

// maeparser counting lines from the line of its text's first byte in a larger text.
class MaeParserFromLine : public schrodinger::mae::MaeParser {
 public:
  MaeParserFromLine(const std::shared_ptr<std::istream>& stream, size_t buffer_size,
                    size_t first_line)
      : MaeParser(stream, buffer_size) {
    m_buffer.line_number = first_line;
  }
};

// A text that starts in the middle of its first line: spaces stand for the bytes before it on
// that line, so that maeparser counts that line's columns as in the whole text.
std::shared_ptr<std::istream> FromColumn(std::shared_ptr<std::istream> text, size_t column) {
  if (column <= 1) return text;
  std::vector<MaestroTextBytes> indent;
  indent.emplace_back(std::string(column - 1, ' '));
  return MakeJoinedText(std::move(indent), std::move(text));
}

}  // namespace

class MaestroReaderImpl {
 public:
  // The maeparser reader reads through the guard against its recursion and its escape assertion.
  // It loads its first buffer as it is made, so the buffers are sized from a look at the text
  // before.
  MaestroReaderImpl(std::shared_ptr<std::istream> source, std::string name,
                    MaestroTextPlace start = MaestroTextPlace())
      : input(MakeMaeparserInput(FromColumn(std::move(source), start.column), start.line)),
        reader(std::make_shared<MaeParserFromLine>(
            input, ReadBufferBytes(PeekMaestroTableRows(*input, kPreviewBytes)), start.line)),
        file_name(std::move(name)) {}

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

MaestroReader::MaestroReader(MaestroRestOfText rest, const std::string& file_name) {
  const bool at_start = rest.start.line == 1 && rest.start.column == 1;
  try {
    impl_ = std::make_unique<MaestroReaderImpl>(std::move(rest.text), file_name, rest.start);
  } catch (const std::exception& cause) {
    if (at_start) ThrowWithContext("Failed to open Maestro file '" + file_name + "': ", cause);
    // Further on, the file's reader made its first read long before: this is an error of reading.
    ThrowWithContext("Error reading CT block: ", cause, FileSuffix(file_name));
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
    ThrowWithContext("Error reading CT block: ", cause, FileSuffix(impl_->file_name));
  }
}

namespace {

// A table that cannot be read ends the input as a text that cannot be parsed does.
template <typename ReadEntry>
void ReadEntryOrFail(MaestroReaderImpl& impl, const ReadEntry& read_entry) {
  try {
    read_entry();
  } catch (...) {
    impl.failed = true;
    throw;
  }
}

}  // namespace

bool MaestroReader::Read(MaestroMol& mol) {
  const std::shared_ptr<Block> block = ReadBlock();
  if (!block) return false;
  ReadEntryOrFail(*impl_, [&] { ReadMaestroEntryBlock(*block, mol); });
  return true;
}

bool MaestroReader::Read(MaestroMol& entry, MaestroEntryTables& tables) {
  const std::shared_ptr<Block> block = ReadBlock();
  if (!block) return false;
  ReadEntryOrFail(*impl_, [&] { ReadMaestroEntryBlock(*block, entry, tables); });
  return true;
}

}  // namespace QZMaestro
