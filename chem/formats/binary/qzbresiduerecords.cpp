/*
 * Converts between the residue data of a molecule's atoms and the payload of one residue record. A
 * payload is two byte-order markers followed by one entry per atom in the molecule's order, with
 * no count or atom index, so position alone ties an entry to its atom. Reading takes the payload
 * whole and walks it with a bounded cursor, attaching each residue once its entry is complete.
 * Writing builds the whole payload in memory before a byte reaches the stream. The field order is
 * spelled out once for reading and once for writing, and the two must change together.
 */
#include "chem/formats/binary/qzbresiduerecords.h"

#include <cstring>  // for std::memcpy
#include <string>   // for std::string
#include <utility>  // for std::swap

#include "chem/formats/binary/qzbframing.h"     // for QZSystem::QZBAtEnd, QZBIntArrayNeedsSwap
#include "chem/formats/binary/qzbrecordio.h"    // for QZSystem::QZBPayload, QZBWriteRecord
#include "chem/formats/binary/qzbwords.h"       // for QZSystem::QZBCheckedCharFromInt
#include "chem/model/qzatombase.h"              // for QZChem::QZAtomBase
#include "chem/perception/residue/qzresidue.h"  // for QZChem::QZResidue, QZSetAtomResidue
#include "foundation/qzerrorhandler.h"          // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"            // for QZSystem::QZIterHandle

namespace QZChem {

using QZSystem::QZBReturn;

namespace {

// Shared by the reader and the writer, so that no text is written that reading would refuse; 256
// itself passes on both sides.
constexpr int32_t MaxTextLength = 256;

// The entry bytes of a payload, taken front to back; every take fails rather than pass the end.
class EntryCursor {
 public:
  // The bytes are borrowed, so the payload must outlive the cursor. Integers and floats have
  // separate swap flags because the payload marks their byte order separately.
  EntryCursor(const char* data, uint64_t size, bool swapInts, bool swapFloats)
      : next_(data), end_(data + size), swapInts_(swapInts), swapFloats_(swapFloats) {}

  // Byte() moves on without a check of its own, so its callers test this first.
  bool AtEnd() const { return next_ == end_; }
  // The next byte as 0 to 255.
  unsigned char Byte() { return static_cast<unsigned char>(*next_++); }
  bool Char(char& value) {
    if (AtEnd()) return false;
    value = static_cast<char>(Byte());
    return true;
  }
  bool Int32(int32_t& value) { return Word(&value, swapInts_); }
  bool Float32(float& value) { return Word(&value, swapFloats_); }
  // A length always stored least significant byte first, then that many bytes.
  bool Text(QZSystem::QZShortText& text) {
    int32_t length = 0;
    // A negative length must be refused here: the cast to size_t below would turn it into a huge
    // count.
    if (!Word(&length, false) || length < 0 || length > MaxTextLength) return false;
    if (end_ - next_ < length) return false;
    text.assign(next_, static_cast<size_t>(length));
    next_ += length;
    return true;
  }

 private:
  // Goes through a byte array because names and texts of varying length leave words at any
  // alignment. With swap, 01 00 00 00 becomes 00 00 00 01. On failure neither value nor the
  // position changes.
  bool Word(void* value, bool swap) {
    if (end_ - next_ < 4) return false;
    unsigned char bytes[4];
    std::memcpy(bytes, next_, 4);
    if (swap) {
      std::swap(bytes[0], bytes[3]);
      std::swap(bytes[1], bytes[2]);
    }
    std::memcpy(value, bytes, 4);
    next_ += 4;
    return true;
  }

  const char* next_;
  const char* end_;
  bool swapInts_;
  bool swapFloats_;
};

// The name up to its zero byte or the end of the body; false (with the warning) at a byte above
// 127, the name read so far kept.
bool ReadResidueName(EntryCursor& entry, std::string& name) {
  name.clear();
  while (!entry.AtEnd()) {
    const unsigned char byte = entry.Byte();
    if (byte == 0) return true;
    std::string error;
    if (!QZSystem::QZBCheckedCharFromInt(byte, error)) {
      QZSystem::QZErrorHandler::WarningStr("Error reading residue name from QZB: " + error);
      return false;
    }
    name += static_cast<char>(byte);
  }
  // A name cut off by the end of the body passes here, but the first field after it then fails, so
  // the caller answers IncorrectSize rather than CheckFailed.
  return true;
}

// The fields after the name, in the order of the version's entry.
bool ReadResidueFields(EntryCursor& entry, int version, QZResidue& residue) {
  // The || chain takes the fields strictly left to right and stops at the first that fails,
  // leaving residue partly filled; the caller then drops it.
  if (!entry.Float32(residue.Occupancy) || !entry.Float32(residue.BFactor) ||
      !entry.Int32(residue.ResidueNumber) || !entry.Int32(residue.SerialNumber) ||
      !entry.Int32(residue.ModelNumber) || !entry.Int32(residue.FragmentNumber) ||
      !entry.Int32(residue.SecondaryStructure) || !entry.Char(residue.AlternateLocation)) {
    return false;
  }
  if (version == 1) {
    char chain = ' ';
    if (!entry.Char(chain)) return false;
    residue.ChainId = std::string(1, chain);
  } else if (!entry.Int32(residue.SequenceId) || !entry.Text(residue.ChainId) ||
             !entry.Text(residue.SubChainId)) {
    return false;
  }
  char hetero = 0;
  if (!entry.Char(residue.InsertCode) || !entry.Char(hetero)) return false;
  residue.HetAtom = hetero != 0;
  // Versions 1 and 2 end at the hetero flag, so EntityId is left untouched for them.
  return version < 3 || entry.Text(residue.EntityId);
}

// A bad name byte ends every version at once: the fields after it would be read out of place.
QZBReturn ReadResidues(QZPlatform::qzistream& stream, QZMolBase& mol, uint64_t length,
                       int version) {
  if (length == 0) return QZBReturn::Success;
  QZSystem::QZBPayload payload;
  // The two marker bytes are the least a payload can hold; a length of 1 is refused before
  // anything is read.
  if (length < 2 || !payload.Read(stream, length)) return QZBReturn::IncorrectSize;
  if (length == 2 && QZSystem::QZBAtEnd(stream)) return QZBReturn::IncorrectSize;
  const char* data = payload.Data();
  EntryCursor entry(data + 2, payload.Size() - 2,
                    QZSystem::QZBIntArrayNeedsSwap(static_cast<uint8_t>(data[0])),
                    QZSystem::QZBFloatArrayNeedsSwap(static_cast<uint8_t>(data[1])));
  // One object serves all atoms: each entry overwrites every field its version carries, and the
  // others keep their initial values.
  QZResidue residue;
  std::string name;
  for (QZSystem::QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    // Stopping early leaves the stream in place for the next record, since the payload was already
    // read whole.
    if (QZAtomHasResidueData(**atom)) return QZBReturn::Success;
    if (!ReadResidueName(entry, name)) return QZBReturn::CheckFailed;
    residue.Name = name;
    if (!ReadResidueFields(entry, version, residue)) return QZBReturn::IncorrectSize;
    QZSetAtomResidue(**atom, residue);
  }
  // Bytes left over after the last atom's entry are ignored.
  return QZBReturn::Success;
}

bool FitsText(const std::string& text) { return text.size() <= MaxTextLength; }

// A zero byte ends the name on reading, so "A", zero, "B" would come back as "A" with "B" taken as
// the start of the occupancy.
bool FitsName(const std::string& name) {
  for (const char c : name) {
    if (c == '\0' || static_cast<unsigned char>(c) > 127) return false;
  }
  return true;
}

template <class Value>
void AppendWord(std::string& bytes, Value value) {
  // Keeps a wider field from being silently cut to its first four bytes.
  static_assert(sizeof(Value) == 4, "4-byte fields");
  char word[4];
  std::memcpy(word, &value, 4);
  bytes.append(word, 4);
}

// The length goes first, so unlike a name a text may hold zero bytes. Callers check FitsText
// beforehand, which keeps the size within int32_t.
void AppendText(std::string& bytes, const std::string& text) {
  AppendWord(bytes, static_cast<int32_t>(text.size()));
  bytes += text;
}

// The record of version 2 or 3 (3 adds the entity id), named after its version.
bool WriteResidues(QZPlatform::qzostream& stream, const QZMolBase& mol, int version) {
  if (!QZHasResidues(mol)) return true;
  std::string payload;
  payload += static_cast<char>(QZSystem::QZBIntArrayMarker);
  payload += static_cast<char>(QZSystem::QZBFloatArrayMarker());
  // Atoms without residue data of their own get an entry too; skipping one would shift every later
  // entry onto the wrong atom.
  for (QZSystem::QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    const QZResidue& residue = QZGetAtomResidue(**atom);
    // The residue readers refuse a name byte above 127, so such a name cannot be carried.
    if (!FitsName(residue.Name)) {
      QZSystem::QZErrorHandler::Warning(
          "QZB cannot write \"%s\": the residue name \"%s\" of atom %u holds a zero byte or a "
          "byte above 127",
          mol.GetTitle(), residue.Name.c_str(), (*atom)->GetIdx() + 1);
      return false;
    }
    if (!FitsText(residue.ChainId) || !FitsText(residue.SubChainId) ||
        (version >= 3 && !FitsText(residue.EntityId))) {
      QZSystem::QZErrorHandler::Warning(
          "QZB cannot write \"%s\": a chain or entity text of atom %u is longer than %d bytes",
          mol.GetTitle(), (*atom)->GetIdx() + 1, MaxTextLength);
      return false;
    }
    // For the name "ALA" and one-letter chain and sub-chain ids, a version 2 entry takes 49 bytes:
    // 4 for the name and its zero, 28 for seven words, 1, 4, 5 and 5 for the two texts, then 1 and
    // 1. An empty entity id in version 3 adds 4.
    payload += residue.Name;
    payload += '\0';
    AppendWord(payload, residue.Occupancy);
    AppendWord(payload, residue.BFactor);
    AppendWord(payload, residue.ResidueNumber);
    AppendWord(payload, residue.SerialNumber);
    AppendWord(payload, residue.ModelNumber);
    AppendWord(payload, residue.FragmentNumber);
    AppendWord(payload, residue.SecondaryStructure);
    payload += residue.AlternateLocation;
    AppendWord(payload, residue.SequenceId);
    AppendText(payload, residue.ChainId);
    AppendText(payload, residue.SubChainId);
    payload += residue.InsertCode;
    // Written as exactly 0 or 1, while reading takes any nonzero byte as true.
    payload += static_cast<char>(residue.HetAtom ? 1 : 0);
    if (version >= 3) AppendText(payload, residue.EntityId);
  }
  const char* name = version >= 3 ? QZMolResidueV3::Name : QZMolResidueV2::Name;
  return QZSystem::QZBWriteRecord(stream, name, payload);
}

}  // namespace

// Version 1 has no writer here; its entries are only read.
QZBReturn QZMolResidue::Read(QZPlatform::qzistream& stream, QZMolBase& mol, uint64_t length,
                             QZSystem::QZBinaryIOHandler&) {
  return ReadResidues(stream, mol, length, 1);
}

QZBReturn QZMolResidueV2::Read(QZPlatform::qzistream& stream, QZMolBase& mol, uint64_t length,
                               QZSystem::QZBinaryIOHandler&) {
  return ReadResidues(stream, mol, length, 2);
}

QZBReturn QZMolResidueV3::Read(QZPlatform::qzistream& stream, QZMolBase& mol, uint64_t length,
                               QZSystem::QZBinaryIOHandler&) {
  return ReadResidues(stream, mol, length, 3);
}

bool QZMolResidueV2::Write(QZPlatform::qzostream& stream, const QZMolBase& mol,
                           QZSystem::QZBinaryIOHandler&) {
  return WriteResidues(stream, mol, 2);
}

bool QZMolResidueV3::Write(QZPlatform::qzostream& stream, const QZMolBase& mol,
                           QZSystem::QZBinaryIOHandler&) {
  return WriteResidues(stream, mol, 3);
}

}  // namespace QZChem
