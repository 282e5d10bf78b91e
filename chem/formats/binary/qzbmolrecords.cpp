/*
 * Converts the parts of a molecule to tagged records and back. Except for the one-byte dimension,
 * a reader first loads the record into a payload, checks its size and only then changes the
 * molecule. Arrays and object references follow the sequence order given by QZBAtomsInSequence and
 * QZBBondsInSequence, not the molecule's own indices, so reader and writer must both go through
 * those functions. Writers leave out values that equal the default and still return true, so a
 * missing record is normal. No state is kept here between calls; what one record needs from
 * another, such as the atoms, it finds in the molecule.
 */
#include "chem/formats/binary/qzbmolrecords.h"

#include <cstring>  // for std::memcpy, std::memchr, std::strlen
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/formats/binary/qzbframing.h"      // for QZSystem::QZBReadDataLength, QZBWriteTag
#include "chem/formats/binary/qzbgenericdata.h"  // for QZSystem::QZBWriteGenericData
#include "chem/formats/binary/qzbmolsequence.h"  // for QZChem::QZBAtomsInSequence, QZBAtomAtPosition
#include "chem/formats/binary/qzbrecordio.h"     // for QZSystem::QZBPayload, QZBWriteRecord
#include "chem/formats/binary/qzbwords.h"        // for QZSystem::QZBReverseElements, QZBReadInt32Words
#include "chem/model/qzatombase.h"               // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"               // for QZChem::QZBondBase
#include "chem/model/qzgroup.h"                  // for QZChem::QZGroupBase, QZGetGroupTypeName
#include "chem/model/qzmcmolbase.h"              // for QZChem::QZMCMolBase
#include "foundation/qzerrorhandler.h"           // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"             // for QZSystem::QZIterHandle

namespace QZChem {

using QZSystem::QZBReturn;
using QZSystem::QZBPayload;

namespace {

// A marker byte and count 4-byte elements behind it, little-endian in the file; false (after the
// warning, when one is given) when the payload holds another number of elements.
template <class Element>
bool ReadMarkedArray(const QZBPayload& payload, uint64_t count, bool isFloat, const char* warning,
                     std::vector<Element>& values) {
  // The size check, the copy and the byte reversal below all count in steps of 4.
  static_assert(sizeof(Element) == 4, "4-byte elements");
  // The test for an empty payload comes first because the sizes are unsigned and 0 - 1 would wrap.
  // For two atoms' coordinates count is 6, so the payload must hold 1 + 24 = 25 bytes.
  if (payload.Size() < 1 || payload.Size() - 1 != 4 * count) {
    if (warning) QZSystem::QZErrorHandler::Warning("%s", warning);
    return false;
  }
  const auto marker = static_cast<uint8_t>(payload.Data()[0]);
  // Float and integer arrays have separate marker rules, so the caller has to say which kind it
  // expects.
  const bool swap = isFloat ? QZSystem::QZBFloatArrayNeedsSwap(marker)
                            : QZSystem::QZBIntArrayNeedsSwap(marker);
  values.resize(count);
  // The elements start one byte into the payload and may be unaligned, hence a byte copy instead
  // of a cast pointer. A count of 0 is skipped, since data() of an empty vector may be null.
  if (count) std::memcpy(values.data(), payload.Data() + 1, 4 * count);
  if (swap) QZSystem::QZBReverseElements(values.data(), 4 * count, 4);
  return true;
}

// Counterpart of ReadMarkedArray: the marker, then the elements' bytes as they lie in memory.
// Three values give 1 + 12 = 13 bytes.
template <class Element>
std::string MarkedArray(const std::vector<Element>& values, bool isFloat) {
  std::string bytes(1, static_cast<char>(isFloat ? QZSystem::QZBFloatArrayMarker()
                                                  : QZSystem::QZBIntArrayMarker));
  bytes.append(reinterpret_cast<const char*>(values.data()), 4 * values.size());
  return bytes;
}

// Both comparisons are false for NaN and for -0.0, so neither is a reason to write a record; a
// plain test against 0 would let NaN through.
bool NonZero(double value) { return value < 0 || value > 0; }

// A multi-conformer molecule's coordinates, energies and groups travel in the records of its
// conformers, not in its "QZMolBase" record.
bool IsMultiConformer(const QZMolBase& mol) { return mol.IsDataType(QZSystem::QZTypeId<QZMCMolBase>); }

// One zero-terminated text per atom, applied in atom order until texts or atoms run out.
QZBReturn ReadAtomTexts(QZPlatform::qzistream& stream, QZMolBase& mol, uint64_t length,
                        bool (QZAtomBase::*set)(const std::string&)) {
  if (length == 0) return QZBReturn::Success;
  QZBPayload payload;
  if (!payload.Read(stream, length)) return QZBReturn::IncorrectSize;
  const char* cursor = payload.Data();
  const char* end = cursor + payload.Size();
  for (QZAtomBase* atom : QZBAtomsInSequence(mol)) {
    if (cursor >= end) break;
    // The search is limited to the bytes that are left, so a last text without its zero runs to
    // the end of the payload. The bytes of "CA", zero, zero, "N", zero give three atoms the texts
    // "CA", "" and "N".
    const void* zero = std::memchr(cursor, '\0', static_cast<size_t>(end - cursor));
    const char* stop = zero ? static_cast<const char*>(zero) : end;
    (atom->*set)(std::string(cursor, stop));
    cursor = stop + 1;
  }
  return QZBReturn::Success;
}

// Collects the texts of all atoms first and decides about the record afterwards: when every text
// is null or empty, nothing is written and the result is still true.
bool WriteAtomTexts(QZPlatform::qzostream& stream, const QZMolBase& mol, const char* name,
                    const char* (QZAtomBase::*get)() const) {
  std::string payload;
  bool any = false;
  for (const QZAtomBase* atom : QZBAtomsInSequence(mol)) {
    const char* text = (atom->*get)();
    if (text && *text) {
      any = true;
      payload += text;
    }
    // An atom without a text still adds its zero. Texts carry no atom number, so leaving the zero
    // out would shift every later text to the wrong atom.
    payload += '\0';
  }
  return !any || QZSystem::QZBWriteRecord(stream, name, payload);
}

// A float marker and one float per atom, handed to set in atom order.
template <class Set>
QZBReturn ReadAtomFloats(QZPlatform::qzistream& stream, QZMolBase& mol, uint64_t length,
                         const char* warning, Set set) {
  if (length == 0) return QZBReturn::Success;
  QZBPayload payload;
  if (!payload.Read(stream, length)) return QZBReturn::IncorrectSize;
  std::vector<float> values;
  // The element count is checked before any atom is touched, so an array of the wrong size leaves
  // all atoms as they were.
  if (!ReadMarkedArray(payload, mol.NumAtoms(), true, warning, values)) {
    return QZBReturn::IncorrectSize;
  }
  const std::vector<QZAtomBase*> atoms = QZBAtomsInSequence(mol);
  for (size_t i = 0; i < atoms.size() && i < values.size(); ++i) set(*atoms[i], values[i]);
  return QZBReturn::Success;
}

// Every atom's value as a float, written when one of them is non-zero (NaN counts as zero).
bool WriteAtomFloats(QZPlatform::qzostream& stream, const QZMolBase& mol, const char* name,
                     double (QZAtomBase::*get)() const) {
  std::vector<float> values;
  bool any = false;
  for (const QZAtomBase* atom : QZBAtomsInSequence(mol)) {
    values.push_back(static_cast<float>((atom->*get)()));
    // The test looks at the value after narrowing to float, which is what the file would hold. A
    // double such as 1e-60 becomes 0 as a float and counts as zero.
    any = any || NonZero(values.back());
  }
  return !any || QZSystem::QZBWriteRecord(stream, name, MarkedArray(values, true));
}

// The generic data of the object at the position the record starts with, read through a handler
// of its own: records inside it that need the caller's registrations stay unknown data.
template <class Object>
QZBReturn ReadObjectData(QZPlatform::qzistream& stream, uint64_t length, const QZMolBase& mol,
                         Object* (*atPosition)(const QZMolBase&, uint64_t), QZBReturn missing) {
  // An empty record is accepted and changes nothing; it has no position to look up.
  if (length == 0) return QZBReturn::Success;
  QZBPayload payload;
  if (!payload.Read(stream, length)) return QZBReturn::IncorrectSize;
  const auto body = payload.OpenStream();
  Object* object = atPosition(mol, QZSystem::QZBReadDataLength(*body));
  // The caller chooses the result for a position without an object: IncorrectSize for atoms,
  // NoParentClass for bonds.
  if (!object) return missing;
  // The generic data has no length of its own here: whatever follows the position, up to the end
  // of the record, belongs to it.
  return QZSystem::QZBReadGenericDataWithoutHandler(*body, *object, QZSystem::QZBRemaining(*body));
}

// Writes a separate record for each object that has generic data. If one fails, the records
// already written stay in the stream and false is returned.
template <class Object>
bool WriteObjectData(QZPlatform::qzostream& stream, const char* name,
                     const std::vector<Object*>& objects, QZSystem::QZBinaryIOHandler& handler) {
  for (size_t position = 0; position < objects.size(); ++position) {
    // A new scratch stream for each object keeps the bytes of one object out of the next one's
    // record.
    const auto body = QZSystem::QZBScratchStream();
    if (!QZSystem::QZBWriteGenericData(*body, *objects[position], "", handler)) return false;
    const std::string bytes = body->Str();
    // Objects without data are skipped, but position still advances. With data on the third of
    // three atoms only, a single record is written and its position is 2.
    if (bytes.empty()) continue;
    if (!QZSystem::QZBWriteRecord(stream, name, QZBLengthBytes(position) + bytes)) return false;
  }
  return true;
}

}  // namespace

// A zero length leaves the present title alone. Otherwise the title ends at the first zero byte
// or, if there is none, at the end of the payload.
QZBReturn QZMolTitle::Read(QZPlatform::qzistream& stream, QZMolBase& mol, uint64_t length,
                           QZSystem::QZBinaryIOHandler&) {
  if (length == 0) return QZBReturn::Success;
  QZBPayload payload;
  if (!payload.Read(stream, length)) return QZBReturn::IncorrectSize;
  const char* text = payload.Data();
  const void* zero = std::memchr(text, '\0', payload.Size());
  mol.SetTitle(std::string(text, zero ? static_cast<const char*>(zero) : text + payload.Size()));
  return QZBReturn::Success;
}

bool QZMolTitle::Write(QZPlatform::qzostream& stream, const QZMolBase& mol,
                       QZSystem::QZBinaryIOHandler&) {
  // A multi-conformer molecule's GetTitle falls back on the active conformer's title, which
  // travels with that conformer's data; the molecule's own title is written even when the two are
  // equal, since conformers without a title of their own show it.
  const char* title = IsMultiConformer(mol) ? static_cast<const QZMCMolBase&>(mol).GetMolTitle()
                                            : mol.GetTitle();
  return !title || !*title || QZSystem::QZBWriteRecord(stream, Name, title);
}

QZBReturn QZMolEnergy::Read(QZPlatform::qzistream& stream, QZMolBase& mol, uint64_t length,
                            QZSystem::QZBinaryIOHandler&) {
  // The 5 bytes are one marker byte and one 4-byte float.
  if (length != 5) return QZBReturn::IncorrectSize;
  QZBPayload payload;
  std::vector<float> value;
  // No warning text is passed, so a bad size is reported by the result alone.
  if (!payload.Read(stream, length) || !ReadMarkedArray(payload, 1, true, nullptr, value)) {
    return QZBReturn::IncorrectSize;
  }
  mol.SetEnergy(value[0]);
  return QZBReturn::Success;
}

bool QZMolEnergy::Write(QZPlatform::qzostream& stream, const QZMolBase& mol,
                        QZSystem::QZBinaryIOHandler&) {
  // For a multi-conformer molecule there is nothing to write here, which counts as success.
  if (!mol || IsMultiConformer(mol)) return true;
  const auto energy = static_cast<float>(mol.GetEnergy());
  // The zero test is made on the float that would be stored, not on the molecule's double.
  return !NonZero(energy) ||
         QZSystem::QZBWriteRecord(stream, Name, MarkedArray(std::vector<float>{energy}, true));
}

QZBReturn QZMolDimension::Read(QZPlatform::qzistream& stream, QZMolBase& mol, uint64_t length,
                               QZSystem::QZBinaryIOHandler&) {
  if (length != 1) return QZBReturn::IncorrectSize;
  const int byte = stream.GetChar();
  // A negative value means that the stream had no byte left, although the length promised one.
  if (byte < 0) return QZBReturn::IncorrectSize;
  mol.SetDimension(static_cast<uint32_t>(byte));
  return QZBReturn::Success;
}

bool QZMolDimension::Write(QZPlatform::qzostream& stream, const QZMolBase& mol,
                           QZSystem::QZBinaryIOHandler&) {
  const uint32_t dimension = mol.GetDimension();
  return dimension == 3 ||
         QZSystem::QZBWriteRecord(stream, Name, std::string(1, static_cast<char>(dimension)));
}

QZBReturn QZMolFloatCoord::Read(QZPlatform::qzistream& stream, QZMolBase& mol, uint64_t length,
                                QZSystem::QZBinaryIOHandler&) {
  if (length == 0) return QZBReturn::Success;
  QZBPayload payload;
  if (!payload.Read(stream, length)) return QZBReturn::IncorrectSize;
  std::vector<float> coords;
  // Widening the atom count before multiplying keeps the product in 64 bits, so a large molecule
  // cannot wrap to a small element count that the size check would accept.
  if (!ReadMarkedArray(payload, 3 * uint64_t{mol.NumAtoms()}, true,
                       "size of coordinate array appears to be corrupt", coords)) {
    return QZBReturn::IncorrectSize;
  }
  // The array is per atom in atom order; the molecule takes it per atom index.
  const std::vector<QZAtomBase*> atoms = QZBAtomsInSequence(mol);
  // Atom i owns the elements 3 * i to 3 * i + 2, so the third atom takes elements 6, 7 and 8. The
  // loop is bounded by the atoms alone and relies on the sequence holding no more atoms than
  // NumAtoms counts.
  for (size_t i = 0; i < atoms.size(); ++i) mol.SetCoords(atoms[i], &coords[3 * i]);
  mol.SetDimension(3);
  return QZBReturn::Success;
}

bool QZMolFloatCoord::Write(QZPlatform::qzostream& stream, const QZMolBase& mol,
                            QZSystem::QZBinaryIOHandler&) {
  if (IsMultiConformer(mol)) return true;
  const std::vector<QZAtomBase*> atoms = QZBAtomsInSequence(mol);
  // Without atoms there is no first element to point at and nothing to store.
  if (atoms.empty()) return true;
  std::vector<float> coords(3 * atoms.size());
  bool allZero = true;
  for (size_t i = 0; i < atoms.size(); ++i) {
    mol.GetCoords(atoms[i], &coords[3 * i]);
    for (unsigned k = 0; k < 3; ++k) {
      uint32_t bits;
      std::memcpy(&bits, &coords[3 * i + k], 4);
      // The bit patterns are compared, not the values: -0.0 equals 0.0 as a number but has its
      // sign bit set, so a molecule with one such coordinate is still written and keeps the sign.
      // The copy into an integer is the well-defined way to get at the bits.
      allZero = allZero && bits == 0;
    }
  }
  return allZero || QZSystem::QZBWriteRecord(stream, Name, MarkedArray(coords, true));
}

// Charges are matched to atoms by place alone. Every atom has an element, zero or not, because
// WriteAtomFloats stores the full array as soon as one charge is non-zero.
QZBReturn QZMolPartialCharge::Read(QZPlatform::qzistream& stream, QZMolBase& mol, uint64_t length,
                                   QZSystem::QZBinaryIOHandler&) {
  return ReadAtomFloats(stream, mol, length, "size of partial charge array appears to be corrupt",
                        [](QZAtomBase& atom, float value) { atom.SetPartialCharge(value); });
}

bool QZMolPartialCharge::Write(QZPlatform::qzostream& stream, const QZMolBase& mol,
                               QZSystem::QZBinaryIOHandler&) {
  return WriteAtomFloats(stream, mol, Name, &QZAtomBase::GetPartialCharge);
}

// Handled like the partial charges; only the warning and the setter differ, and the lambda turns
// the float into whatever the setter takes.
QZBReturn QZMolRadii::Read(QZPlatform::qzistream& stream, QZMolBase& mol, uint64_t length,
                           QZSystem::QZBinaryIOHandler&) {
  return ReadAtomFloats(stream, mol, length, "size of radii array appears to be corrupt",
                        [](QZAtomBase& atom, float value) { atom.SetRadius(value); });
}

bool QZMolRadii::Write(QZPlatform::qzostream& stream, const QZMolBase& mol,
                       QZSystem::QZBinaryIOHandler&) {
  return WriteAtomFloats(stream, mol, Name, &QZAtomBase::GetRadius);
}

// The number of texts is not checked: with fewer texts than atoms the remaining atoms keep their
// names, and surplus texts are ignored, both with Success.
QZBReturn QZMolAtomNames::Read(QZPlatform::qzistream& stream, QZMolBase& mol, uint64_t length,
                               QZSystem::QZBinaryIOHandler&) {
  return ReadAtomTexts(stream, mol, length, &QZAtomBase::SetName);
}

bool QZMolAtomNames::Write(QZPlatform::qzostream& stream, const QZMolBase& mol,
                           QZSystem::QZBinaryIOHandler&) {
  return WriteAtomTexts(stream, mol, Name, &QZAtomBase::GetName);
}

QZBReturn QZMolAtomTypes::Read(QZPlatform::qzistream& stream, QZMolBase& mol, uint64_t length,
                               QZSystem::QZBinaryIOHandler&) {
  return ReadAtomTexts(stream, mol, length, &QZAtomBase::SetType);
}

// A molecule whose atoms all lack a type gets no record at all, and reading it back leaves the
// types untouched.
bool QZMolAtomTypes::Write(QZPlatform::qzostream& stream, const QZMolBase& mol,
                           QZSystem::QZBinaryIOHandler&) {
  return WriteAtomTexts(stream, mol, Name, &QZAtomBase::GetType);
}

QZBReturn QZMolAtomIntType::Read(QZPlatform::qzistream& stream, QZMolBase& mol, uint64_t length,
                                 QZSystem::QZBinaryIOHandler&) {
  if (length == 0) return QZBReturn::Success;
  QZBPayload payload;
  if (!payload.Read(stream, length)) return QZBReturn::IncorrectSize;
  std::vector<int32_t> types;
  // The false selects the integer marker rule; the size rule is the same as for floats, so 10
  // atoms need 41 bytes.
  if (!ReadMarkedArray(payload, mol.NumAtoms(), false,
                       "size of integer type array appears to be corrupt", types)) {
    return QZBReturn::IncorrectSize;
  }
  const std::vector<QZAtomBase*> atoms = QZBAtomsInSequence(mol);
  for (size_t i = 0; i < atoms.size() && i < types.size(); ++i) atoms[i]->SetIntType(types[i]);
  return QZBReturn::Success;
}

// Nothing is written when every type is 0. Whether this writer runs as part of the group at all is
// decided by the flag given to QZBMakeMolWriter.
bool QZMolAtomIntType::Write(QZPlatform::qzostream& stream, const QZMolBase& mol,
                             QZSystem::QZBinaryIOHandler&) {
  std::vector<int32_t> types;
  bool any = false;
  for (const QZAtomBase* atom : QZBAtomsInSequence(mol)) {
    types.push_back(atom->GetIntType());
    any = any || types.back() != 0;
  }
  return !any || QZSystem::QZBWriteRecord(stream, Name, MarkedArray(types, false));
}

QZBReturn QZMolBondIntType::Read(QZPlatform::qzistream& stream, QZMolBase& mol, uint64_t length,
                                 QZSystem::QZBinaryIOHandler&) {
  if (length == 0) return QZBReturn::Success;
  QZBPayload payload;
  if (!payload.Read(stream, length)) return QZBReturn::IncorrectSize;
  // Bond types are unsigned where atom types are signed; both take 4 bytes, so the layout in the
  // file is the same.
  std::vector<uint32_t> types;
  if (!ReadMarkedArray(payload, mol.NumBonds(), false,
                       "size of integer type array appears to be corrupt", types)) {
    return QZBReturn::IncorrectSize;
  }
  // Bonds are taken in sequence order, the same order in which Write collected them.
  const std::vector<QZBondBase*> bonds = QZBBondsInSequence(mol);
  for (size_t i = 0; i < bonds.size() && i < types.size(); ++i) bonds[i]->SetIntType(types[i]);
  return QZBReturn::Success;
}

bool QZMolBondIntType::Write(QZPlatform::qzostream& stream, const QZMolBase& mol,
                             QZSystem::QZBinaryIOHandler&) {
  if (!mol) return true;
  std::vector<uint32_t> types;
  bool any = false;
  for (const QZBondBase* bond : QZBBondsInSequence(mol)) {
    types.push_back(bond->GetIntType());
    any = any || types.back() != 0;
  }
  // One non-zero type is enough to store the whole array, zeros included, since the place in the
  // array is what identifies the bond.
  return !any || QZSystem::QZBWriteRecord(stream, Name, MarkedArray(types, false));
}

QZBReturn QZMolAtomPOD::Read(QZPlatform::qzistream& stream, QZMolBase& mol, uint64_t length,
                             QZSystem::QZBinaryIOHandler&) {
  // A position past the last atom makes the record IncorrectSize.
  return ReadObjectData(stream, length, mol, &QZBAtomAtPosition, QZBReturn::IncorrectSize);
}

bool QZMolAtomPOD::Write(QZPlatform::qzostream& stream, const QZMolBase& mol,
                         QZSystem::QZBinaryIOHandler& handler) {
  return WriteObjectData(stream, Name, QZBAtomsInSequence(mol), handler);
}

QZBReturn QZMolBondPOD::Read(QZPlatform::qzistream& stream, QZMolBase& mol, uint64_t length,
                             QZSystem::QZBinaryIOHandler&) {
  // Unlike the atom record, a position without a bond is reported as NoParentClass, so a caller
  // can tell it from a damaged size.
  return ReadObjectData(stream, length, mol, &QZBBondAtPosition, QZBReturn::NoParentClass);
}

bool QZMolBondPOD::Write(QZPlatform::qzostream& stream, const QZMolBase& mol,
                         QZSystem::QZBinaryIOHandler& handler) {
  return WriteObjectData(stream, Name, QZBBondsInSequence(mol), handler);
}

namespace {

// A length, then that many 4-byte positions, each mapped to the object at that position.
template <class Object>
bool ReadGroupMembers(QZPlatform::qzistream& body, bool swap, uint32_t limit,
                      const std::vector<Object*>& objects, std::vector<Object*>& members) {
  const uint64_t count = QZSystem::QZBReadDataLength(body);
  // The limit is tested before the vector is sized, so a damaged length ends here and not in a
  // huge allocation.
  if (count > limit) return false;
  std::vector<uint32_t> positions(static_cast<size_t>(count));
  if (count && !QZSystem::QZBReadInt32Words(body, positions.data(), 4 * count, swap)) return false;
  for (const uint32_t position : positions) {
    // Each position is checked before it is used as an index. Members found before a bad one
    // remain in the output vector, so the caller must discard it on false.
    if (position >= objects.size()) return false;
    members.push_back(objects[position]);
  }
  return true;
}

// Writes the layout that ReadGroupMembers reads. The sequence table translates a member's index
// into its position, as indices may have gaps that the file's numbering lacks.
template <class Object>
void AppendGroupMembers(std::string& bytes, QZSystem::QZIterBase<Object>* iter,
                        const std::vector<uint32_t>& sequence) {
  std::vector<int32_t> positions;
  for (QZSystem::QZIterHandle<Object> member(iter); member; ++member) {
    if (member->GetIdx() < sequence.size()) {
      positions.push_back(static_cast<int32_t>(sequence[member->GetIdx()]));
    }
  }
  // The length comes after the loop because members with an index outside the table are dropped
  // and must not be counted.
  bytes += QZBLengthBytes(positions.size());
  bytes.append(reinterpret_cast<const char*>(positions.data()), 4 * positions.size());
}

// Inverts the sequence: the result is looked up by object index and gives the position. Objects
// with the indices 0, 2 and 5 get positions 0, 1 and 2, so entry 5 of the table holds 2.
template <class Object>
std::vector<uint32_t> SequenceOf(const std::vector<Object*>& objects, uint32_t maxIdx) {
  std::vector<uint32_t> sequence(maxIdx, 0);
  for (size_t i = 0; i < objects.size(); ++i) {
    if (objects[i]->GetIdx() < maxIdx) sequence[objects[i]->GetIdx()] = static_cast<uint32_t>(i);
  }
  return sequence;
}

// The groups that "QZGroup" writes: those of a named type, in list order.
std::vector<QZGroupBase*> NamedGroupsOf(const QZMolBase& mol) {
  std::vector<QZGroupBase*> groups;
  if (!mol || IsMultiConformer(mol) || mol.NumGroups() == 0) return groups;
  for (QZSystem::QZIterHandle<QZGroupBase> group(mol.GetGroups()); group; ++group) {
    const char* name = QZGetGroupTypeName(group->GetGroupType());
    // A group is identified in the file by its type name, so one whose type has no name could not
    // be found again on reading and is left out. The list holds plain pointers to the molecule's
    // groups and owns nothing.
    if (name && *name) groups.push_back(group.operator->());
  }
  return groups;
}

}  // namespace

QZBReturn QZMolQZGroupBase::Read(QZPlatform::qzistream& stream, QZMolBase& mol, uint64_t length,
                                 QZSystem::QZBinaryIOHandler&) {
  if (length == 0) return QZBReturn::Success;
  QZBPayload payload;
  if (!payload.Read(stream, length)) return QZBReturn::IncorrectSize;
  const auto body = payload.OpenStream();
  const uint64_t groups = QZSystem::QZBReadDataLength(*body);
  // The marker is taken even when there are no groups, because the writer puts a single marker
  // right after the count. It governs the positions of all groups in the record.
  const int marker = body->GetChar();
  if (groups == 0) return QZBReturn::Success;
  // A negative marker means that the payload ended after the count; the loop's end test then
  // returns IncorrectSize before swap is used.
  const bool swap = marker < 0 || QZSystem::QZBIntArrayNeedsSwap(static_cast<uint8_t>(marker));
  const std::vector<QZAtomBase*> atoms = QZBAtomsInSequence(mol);
  const std::vector<QZBondBase*> bonds = QZBBondsInSequence(mol);
  for (uint64_t g = 0; g < groups; ++g) {
    // The group count is not trusted: if it promises more groups than the payload holds, reading
    // stops here.
    if (QZSystem::QZBAtEnd(*body)) return QZBReturn::IncorrectSize;
    const uint64_t nameLength = QZSystem::QZBReadDataLength(*body);
    std::string name;
    if (body->ReadString(name, nameLength) != nameLength) return QZBReturn::IncorrectSize;
    const uint32_t type = QZGetGroupTypeFromName(name.c_str());
    // Type 0 is the answer for a name that is not known, and it ends the whole record. Groups
    // created before that stay in the molecule.
    if (type == 0) return QZBReturn::IncorrectSize;
    std::vector<QZAtomBase*> groupAtoms;
    std::vector<QZBondBase*> groupBonds;
    // Atoms come before bonds, in the order in which Write appends them; nothing in the bytes
    // tells the two lists apart.
    if (!ReadGroupMembers(*body, swap, mol.GetMaxAtomIdx(), atoms, groupAtoms) ||
        !ReadGroupMembers(*body, swap, mol.GetMaxBondIdx(), bonds, groupBonds)) {
      return QZBReturn::IncorrectSize;
    }
    if (groupAtoms.empty() && groupBonds.empty()) continue;
    if (!mol.NewGroup(type, groupAtoms, groupBonds)) return QZBReturn::IncorrectSize;
  }
  return QZBReturn::Success;
}

bool QZMolQZGroupBase::Write(QZPlatform::qzostream& stream, const QZMolBase& mol,
                             QZSystem::QZBinaryIOHandler&) {
  const std::vector<QZGroupBase*> groups = NamedGroupsOf(mol);
  if (groups.empty()) return true;
  // Both tables are built once and shared by all groups, which saves a pass over the atoms and
  // bonds for each group.
  const std::vector<uint32_t> atomSequence = SequenceOf(QZBAtomsInSequence(mol), mol.GetMaxAtomIdx());
  const std::vector<uint32_t> bondSequence = SequenceOf(QZBBondsInSequence(mol), mol.GetMaxBondIdx());
  std::string payload =
      QZBLengthBytes(groups.size()) + std::string(1, static_cast<char>(QZSystem::QZBIntArrayMarker));
  for (const QZGroupBase* group : groups) {
    const char* name = QZGetGroupTypeName(group->GetGroupType());
    // The name is stored with its length and without a closing zero. It cannot be null here,
    // because NamedGroupsOf has already dropped the groups without a name.
    payload += QZBLengthBytes(std::strlen(name));
    payload += name;
    AppendGroupMembers(payload, group->GetAtoms(), atomSequence);
    AppendGroupMembers(payload, group->GetBonds(), bondSequence);
  }
  return QZSystem::QZBWriteRecord(stream, Name, payload);
}

QZBReturn QZMolQZGroupPOD::Read(QZPlatform::qzistream& stream, QZMolBase& mol, uint64_t length,
                                QZSystem::QZBinaryIOHandler&) {
  if (length == 0) return QZBReturn::Success;
  QZBPayload payload;
  if (!payload.Read(stream, length)) return QZBReturn::IncorrectSize;
  const auto body = payload.OpenStream();
  const uint64_t entries = QZSystem::QZBReadDataLength(*body);
  if (entries == 0) return QZBReturn::Success;
  std::vector<QZGroupBase*> groups;
  // Positions refer to the molecule's group list as it stands at this moment, so the "QZGroup"
  // record must have been read first.
  for (QZSystem::QZIterHandle<QZGroupBase> group(mol.GetGroups()); group; ++group) {
    groups.push_back(group.operator->());
  }
  for (uint64_t e = 0; e < entries; ++e) {
    if (QZSystem::QZBAtEnd(*body)) return QZBReturn::IncorrectSize;
    const uint64_t position = QZSystem::QZBReadDataLength(*body);
    if (position >= groups.size()) return QZBReturn::IncorrectSize;
    QZGroupBase& group = *groups[position];
    const char* name = QZGetGroupTypeName(group.GetGroupType());
    if (!name || !*name) return QZBReturn::NoParentClass;
    // Several entries share one record, so each carries its size. Reading it into a payload of its
    // own keeps the generic-data reader inside the entry, and the next entry starts right behind
    // it.
    const uint64_t size = QZSystem::QZBReadDataLength(*body);
    QZBPayload data;
    if (!data.Read(*body, size)) return QZBReturn::IncorrectSize;
    const QZBReturn result =
        QZSystem::QZBReadGenericDataWithoutHandler(*data.OpenStream(), group, size);
    // The first entry that fails ends the record; groups handled before it keep the data they
    // received.
    if (result != QZBReturn::Success) return result;
  }
  return QZBReturn::Success;
}

bool QZMolQZGroupPOD::Write(QZPlatform::qzostream& stream, const QZMolBase& mol,
                            QZSystem::QZBinaryIOHandler& handler) {
  const std::vector<QZGroupBase*> groups = NamedGroupsOf(mol);
  if (groups.empty()) return true;
  std::string entries;
  uint32_t written = 0;
  // The entries are gathered first because their number, which goes in front of them, is known
  // only at the end. With data on the first and third of three groups, the count is 2 and the
  // positions are 0 and 2.
  for (size_t position = 0; position < groups.size(); ++position) {
    const auto body = QZSystem::QZBScratchStream();
    if (!QZSystem::QZBWriteGenericData(*body, *groups[position], "", handler)) return false;
    const std::string bytes = body->Str();
    if (bytes.empty()) continue;
    entries += QZBLengthBytes(position) + QZBLengthBytes(bytes.size()) + bytes;
    ++written;
  }
  return QZSystem::QZBWriteRecord(stream, Name, QZBLengthBytes(written) + entries);
}

}  // namespace QZChem
