// MaestroReader: maeparser's "f_m_ct" blocks as MaestroMol records, with the title rule, the entry
// properties as text and maeparser's failures as MaestroParseError.
#include "maestro/qzmaestroentryreader.h"

#include <cstddef>    // for size_t
#include <exception>  // for std::exception
#include <memory>     // for std::shared_ptr, std::make_unique
#include <string>     // for std::string
#include <utility>    // for std::move
#include <vector>     // for std::vector

#include <maeparser/Reader.hpp>  // for schrodinger::mae::Reader, Block

#include "maestro/qzmaestroatomtable.h"  // for ReadMaestroAtomTable
#include "maestro/qzmaestrobondtable.h"  // for ReadMaestroBondTable
#include "maestro/qzmaestroerrors.h"     // for MaestroParseError, QZMaestroError
#include "maestro/qzmaestroinput.h"      // for OpenMaestroInput
#include "maestro/qzmaestroparserinput.h"  // for MakeMaeparserInput
#include "maestro/qzmaestrovaluetext.h"  // for MaestroIntText, MaestroRealText, MaestroBoolText

namespace QZMaestro {

namespace {

using schrodinger::mae::Block;
using schrodinger::mae::Reader;

// maeparser 1.3.0 reads fastest with 16 KiB; its default of 128 KiB costs 1.4 to 2.5 times the CPU.
constexpr size_t kReadBufferSize = 16384;

bool IsReservedEntryKey(const std::string& key) {
  return key == "s_m_title" || key == "s_m_entry_name" || key == "s_m_entry_id";
}

// "s_m_title" wins even when empty; else "s_m_entry_name"; else no title.
void ReadTitle(const Block& block, MaestroMol& mol) {
  if (block.hasStringProperty("s_m_title")) {
    mol.title = block.getStringProperty("s_m_title");
  } else if (block.hasStringProperty("s_m_entry_name")) {
    mol.title = block.getStringProperty("s_m_entry_name");
  }
}

template <typename T, typename ToText>
void ReadEntryPropertiesOfKind(const Block& block, const ToText& to_text, MaestroMol& mol) {
  for (const auto& [key, value] : block.getProperties<T>()) {
    if (!IsReservedEntryKey(key)) mol.ct_properties[key] = to_text(value);
  }
}

void ReadEntryProperties(const Block& block, MaestroMol& mol) {
  ReadEntryPropertiesOfKind<std::string>(
      block, [](const std::string& value) { return value; }, mol);
  ReadEntryPropertiesOfKind<int>(block, MaestroIntText, mol);
  ReadEntryPropertiesOfKind<double>(block, MaestroRealText, mol);
  ReadEntryPropertiesOfKind<schrodinger::mae::BoolProperty>(block, MaestroBoolText, mol);
}

// maeparser converts a table's values only when the table is asked for (its messages then carry no
// line), and builds it anew on every request: each table is fetched once, inside this guard, and a
// failure names the table.
template <typename Record>
void ReadTable(Block& block, const char* name,
               void (*read)(const schrodinger::mae::IndexedBlock&, std::vector<Record>&),
               std::vector<Record>& records) {
  if (!block.hasIndexedBlock(name)) return;
  try {
    read(*block.getIndexedBlock(name), records);
  } catch (const MaestroParseError&) {
    throw;
  } catch (const std::exception& cause) {
    throw MaestroParseError(std::string("Error reading CT block: ") + name + ": " + cause.what());
  }
}

// The maeparser reader reads through the guard against its recursion and its escape assertion.
Reader MakeGuardedReader(std::shared_ptr<std::istream> stream) {
  return Reader(MakeMaeparserInput(std::move(stream)), kReadBufferSize);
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
  mol.Clear();
  ReadTitle(*block, mol);
  ReadEntryProperties(*block, mol);
  try {
    ReadTable(*block, "m_atom", ReadMaestroAtomTable, mol.atoms);
    ReadTable(*block, "m_bond", ReadMaestroBondTable, mol.bonds);
  } catch (...) {
    impl_->failed = true;
    throw;
  }
  return true;
}

}  // namespace QZMaestro
