/*
 * Converts molecules, and vectors of optional molecules, between values in memory, stored bytes
 * and JSON text, and registers a handler for each of the two during static initialisation. A
 * single molecule is written in the zstd format and a vector element in the plain binary one, but
 * both are read back through the plain format. A vector is a count followed by one blob or null
 * per element, so QZDecodeMolVector has to read in the order VectorToBytes writes. Failed encoding
 * is reported as empty bytes.
 */
#include "dataflow/qzmolfieldtypes.h"

#include <memory>  // for std::make_unique
#include <string>  // for std::string

#include <rapidjson/document.h>  // for rapidjson::Document

#include "chem/formats/dispatch/qzmoleculebytes.h"  // for QZChem::QZMoleculeFromBytes
#include "chem/formats/json/qzmoljson.h"            // for QZChem::QZMolToJSONText
#include "chem/formats/json/qzmoljsonflavors.h"     // for QZChem::QZOFlavor::JSON
#include "chem/io/qzformat.h"                       // for QZChem::QZFormat
#include "dataflow/qzcompactcodec.h"                // for QZDataFlow::QZCompactWriter
#include "foundation/qzjsondata.h"                  // for QZSystem::QZJSONValueToText
#include "foundation/qzjsondocument.h"              // for QZSystem::QZJSONParseDocument
#include "foundation/qzjsongetters.h"               // for QZSystem::QZJSONGetArray

namespace QZDataFlow {

namespace {

using QZChem::QZMCMolBase;
using QZChem::QZMol;

namespace JSONFlag = QZChem::QZOFlavor::JSON;

constexpr uint32_t kBinaryFormat = QZChem::QZFormat::QZB;
constexpr uint32_t kZstdBinaryFormat = QZChem::QZFormat::QZZ;
// Everything the writer can say but the escaping of angle brackets; 0x40 and 0x1000 name no bit of
// the writer and are kept as the word has always been.
constexpr uint32_t kJSONOptions =
    JSONFlag::Atoms | JSONFlag::Coordinates | JSONFlag::Residues | JSONFlag::PartialCharges |
    JSONFlag::AtomNames | JSONFlag::Styles | JSONFlag::RGroups | JSONFlag::SDData |
    JSONFlag::GenericData | JSONFlag::SMILES | JSONFlag::Reaction | 0x1040;
// Pins the combined value, so a writer flag that moves to another bit stops the build instead of
// silently changing the JSON these fields produce.
static_assert(kJSONOptions == 0x57FF, "the molecule fields' JSON word");

QZBytes ToBytes(const QZMol& mol, uint32_t format) {
  std::string bytes;
  // A failed conversion drops whatever was written and gives empty bytes, which VectorToBytes then
  // stores as null.
  if (!QZChem::QZMoleculeToBytes(bytes, format, 0, true, mol)) return QZBytes();
  return QZBytes(bytes.begin(), bytes.end());
}

// Both kinds read back through the plain binary format, which also takes the zstd records.
bool FromBytes(QZMol& mol, const QZBytes& bytes) {
  return QZChem::QZMoleculeFromBytes(mol, kBinaryFormat, 0, true,
                                     std::string(bytes.begin(), bytes.end()));
}

std::string ToJSON(QZMol& mol) {
  return QZChem::QZMolToJSONText(static_cast<QZMCMolBase&>(mol), kJSONOptions);
}

QZBytes VectorToBytes(const QZOptionalVector<QZMol>& mols) {
  QZCompactWriter writer;
  // The count includes absent elements, and each element writes exactly one item, a null or a
  // blob, so positions survive the round trip.
  writer.WriteInteger(static_cast<int64_t>(mols.size()));
  for (const auto& element : mols) {
    const QZBytes bytes = element ? ToBytes(*element, kBinaryFormat) : QZBytes();
    if (bytes.empty()) {
      writer.WriteNull();
    } else {
      writer.WriteBlob(bytes);
    }
  }
  return writer.payload;
}

template <class Handler>
bool Register() {
  QZRegisterFieldTypeHandler(QZGetFieldTypeRegistry(), std::make_unique<Handler>(), 0);
  return true;
}

// The initialiser is run for its side effect, and nothing reads the constant. Register has to
// return true, as a false from the first call would make && skip the second registration.
[[maybe_unused]] const bool kRegistered =
    Register<QZFieldType<QZMol>>() && Register<QZVectorFieldType<QZMol>>();

}  // namespace

std::string QZFieldType<QZMol>::BytesToJSON(const QZBytes& bytes) const {
  QZMol mol(1);
  if (!bytes.empty()) FromBytes(mol, bytes);
  return ToJSON(mol);
}

QZBytes QZFieldType<QZMol>::JSONToBytes(const std::string& text) const {
  QZMol mol(1);
  if (!QZChem::QZMolFromJSONText(static_cast<QZMCMolBase&>(mol), text)) return QZBytes();
  return ToBytes(mol, kZstdBinaryFormat);
}

QZBytes QZFieldType<QZMol>::ValueToBytes(const void* value) const {
  // The pointer must be a non-null one to a QZMol: the void type hides a mismatch, and nothing
  // here can detect it.
  return ToBytes(*static_cast<const QZMol*>(value), kZstdBinaryFormat);
}

bool QZDecodeMolVector(const QZBytes& bytes, QZOptionalVector<QZMol>& mols) {
  if (bytes.empty()) return false;
  QZCompactReader reader = QZCompactReader::Init(bytes);
  // Elements are appended to mols without clearing it. A count of 5 over data that ends after 2
  // elements gives 2, a negative count gives none, and both still return true.
  const int64_t count = reader.ReadInt();
  // Every element takes at least one byte: a count the data cannot hold ends with the data.
  for (int64_t i = 0; i < count && reader.HasData(); ++i) {
    bool null = false;
    const QZBytes blob = reader.ReadBlob(&null);
    if (null) {
      mols.emplace_back();
      continue;
    }
    QZMol mol(1);
    // A failed read may leave the molecule partly filled, so it is replaced by a fresh one; the
    // element keeps its place instead of becoming null.
    if (!FromBytes(mol, blob)) mol = QZMol(1);
    mols.emplace_back(std::move(mol));
  }
  return true;
}

std::string QZVectorFieldType<QZMol>::BytesToJSON(const QZBytes& bytes) const {
  QZOptionalVector<QZMol> mols;
  // Only empty bytes end here; a stored count of 0 renders as "[]".
  if (!QZDecodeMolVector(bytes, mols)) return "null";
  std::string text = "[";
  for (size_t i = 0; i < mols.size(); ++i) {
    if (i != 0) text += ',';
    text += mols[i] ? ToJSON(*mols[i]) : "null";
  }
  return text + "]";
}

QZBytes QZVectorFieldType<QZMol>::JSONToBytes(const std::string& text) const {
  rapidjson::Document document;
  if (!QZSystem::QZJSONParseDocument(document, text, QZSystem::QZJSONAnyDoubles)) {
    return QZBytes();
  }
  // The array must sit under "value" in an object, whereas BytesToJSON gives a bare array, so its
  // output has to be wrapped before it can be passed in here.
  const auto array = QZSystem::QZJSONGetArray(document, "value", QZSystem::QZJSONPresence::Required);
  if (!array.found || array.error) return QZBytes();
  QZOptionalVector<QZMol> mols;
  mols.reserve(array.value->Size());
  for (const rapidjson::Value& element : array.value->GetArray()) {
    if (element.IsNull()) {
      // An absent element still takes a slot, which keeps the later molecules at their indexes.
      mols.emplace_back();
      continue;
    }
    QZMol mol(1);
    QZChem::QZMolFromJSONText(static_cast<QZMCMolBase&>(mol), QZSystem::QZJSONValueToText(element));
    mols.emplace_back(std::move(mol));
  }
  return VectorToBytes(mols);
}

QZBytes QZVectorFieldType<QZMol>::ValueToBytes(const void* value) const {
  // Here the pointer must be to the whole optional vector, not to a single molecule as in the
  // handler above.
  return VectorToBytes(*static_cast<const QZOptionalVector<QZMol>*>(value));
}

}  // namespace QZDataFlow
