// The entry points of the molecule JSON format: texts and parsed documents to molecules and back,
// and the record-at-a-time reads and the writes of molecule streams.
#include "chem/formats/json/qzjsontokenizer.h"  // for QZChem::QZJSONTokenizer
#include "chem/formats/json/qzmoljson.h"

#include <memory>  // for std::unique_ptr
#include <vector>  // for std::vector

#include <rapidjson/document.h>  // for rapidjson::Document

#include "chem/formats/json/qzmoljsonlimits.h"           // for QZChem::QZFindJSONRangeProblem
#include "chem/io/qzformat.h"                           // for QZChem::QZFormat
#include "chem/io/qzmolstream.h"                        // for QZChem::qzmolistream
#include "chem/model/qzbondbase.h"                      // for QZChem::QZBondBase
#include "chem/model/qzmcmolbase.h"                     // for QZChem::QZMCMolBase
#include "chem/model/qzringperception.h"                // for QZChem::QZPerceiveRings
#include "chem/perception/qzaromaticity.h"              // for QZChem::QZAssignAromaticFlags
#include "chem/perception/qzaromodel.h"                 // for QZChem::QZAroModel
#include "chem/stereo/qzstereoperception.h"             // for QZChem::QZ3DToBondStereo
#include "foundation/qzbaseimpl.h"                      // for QZSystem::QZBaseImpl
#include "foundation/qzerrorhandler.h"                  // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"                    // for QZSystem::QZIterHandle
#include "foundation/qzjsondocument.h"                  // for QZSystem::QZJSONParseDocument
#include "foundation/qzjsongetters.h"                   // for QZSystem::QZJSONGetString
#include "foundation/qztags.h"                          // for QZSystem::QZGetTag

namespace QZChem {

using QZSystem::QZErrorHandler;

namespace {

constexpr uint32_t kDoubleOrder = 2;

// The document's "type" must be "mol".
bool ParseMolDocument(rapidjson::Document& document, const std::string& text) {
  // A molecule is not touched here, so text that does not parse or has another "type" fails before
  // the reading step clears the caller's molecule, which then keeps its old content.
  if (!QZSystem::QZJSONParseDocument(document, text, QZSystem::QZJSONAnyDoubles)) return false;
  const QZSystem::QZJSONResult<std::string> type =
      QZSystem::QZJSONGetString(document, "type", QZSystem::QZJSONPresence::Required);
  if (!type.found || type.error) return false;
  if (type.value != "mol") {
    QZErrorHandler::Warning("JSON: Top level document must be \"type\":\"%s\"", "mol");
    return false;
  }
  return true;
}

// A bool datum of another type reads as false, after the type-mismatch warning.
bool IsMarkedMDLQuery(const QZMolBase& mol) {
  const QZSystem::QZBaseImpl* store = mol.GetImpl();
  const uint32_t tag = QZSystem::QZGetTag("MDLQuery");
  if (!store || !store->FindData(tag)) return false;
  const bool* value = store->FindValue<bool>(tag);
  return value && *value;
}

// Cis/trans stereo from the 2D drawing for the double bonds an MDL query marks as stereo-relevant.
void ApplyMDLQueryStereo(QZMolBase& mol) {
  // Both tests look at what the document has just put into the molecule, so this must run after a
  // successful read.
  if (mol.GetDimension() != 2 || !IsMarkedMDLQuery(mol)) return;
  const uint32_t careTag = QZSystem::QZGetTag("MDLQueryBondStereoCare");
  // One byte per bond index, 0 for a bond to leave alone. The size comes from GetMaxBondIdx()
  // because GetIdx() addresses the bytes below: marking the bond of index 4 sets mask[4].
  std::vector<uint8_t> mask(mol.GetMaxBondIdx(), 0);
  bool marked = false;
  for (QZSystem::QZIterHandle<QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    if (bond->GetOrder() != kDoubleOrder || !bond->GetImpl()) continue;
    const int* care = bond->GetImpl()->FindData(careTag) ? bond->GetImpl()->FindValue<int>(careTag)
                                                          : nullptr;
    if (care && *care == 1) {
      mask[bond->GetIdx()] = 1;
      marked = true;
    }
  }
  if (marked) QZ3DToBondStereo(mol, mask.data());
}

// Rings come first because aromaticity is a property of rings. A document restores just the
// perception flags it lists, which may be none, so the text entry point works them out anew.
void PerceiveAfterText(QZMolBase& mol) {
  QZPerceiveRings(mol);
  QZAssignAromaticFlags(mol, QZAroModel::Quorvane);
  QZPerceiveStereocenters(mol, false);
}

// A null result stands for an unusable stream, for the end of the input and for skipped text
// alike. The tokenizer lives for one call, so the place in the input has to be kept by the stream.
std::unique_ptr<std::string> NextRecord(qzmolistream& ims) {
  if (ims.GetFormat() == QZFormat::UNDEFINED || !ims.IsReadable()) return nullptr;
  QZJSONTokenizer tokenizer;
  return tokenizer.ReadRecord(ims.GetStream());
}

// A molecule with a value beyond the document's ranges would read back as another molecule.
bool FitsDocument(const QZMolBase& mol) {
  const std::string problem = QZFindJSONRangeProblem(mol);
  if (problem.empty()) return true;
  QZErrorHandler::Warning("JSON: '%s' is not written: %s, beyond what a JSON document holds",
                          mol.GetTitle(), problem.c_str());
  return false;
}

// Empty text counts as a failure. A short write also returns false, though part of the text may
// then be in the stream already.
bool WriteText(qzmolostream& oms, const std::string& text) {
  if (text.empty() || !oms.HasStream()) return false;
  return oms.GetStream().Write(text.data(), text.size()) == text.size();
}

// The static type of mol picks the QZMolToJSONValue overload, so a multi-conformer molecule must
// arrive here as QZMCMolBase to be written as one.
template <class Mol>
std::string ToString(const Mol& mol, uint32_t flags) {
  rapidjson::StringBuffer buffer;
  QZSystem::QZJSONWriter writer(buffer);
  QZMolToJSONValue(mol, writer, flags);
  return std::string(buffer.GetString(), buffer.GetSize());
}

}  // namespace

// The run-time type is tested because overloads are chosen at compile time: without the cast, a
// multi-conformer molecule held as QZMolBase would go to the single-conformer writer.
std::string QZMolToJSONString(const QZMolBase& mol, uint32_t flags) {
  if (mol.IsDataType(QZSystem::QZTypeId<QZMCMolBase>)) {
    return ToString(static_cast<const QZMCMolBase&>(mol), flags);
  }
  return ToString(mol, flags);
}

// The query stereo step comes last since it needs the bonds, their data and the 2D coordinates in
// place.
bool QZMolFromJSONDocument(QZMolBase& mol, const std::string& text) {
  rapidjson::Document document;
  if (!ParseMolDocument(document, text) || !QZMolFromJSONValue(mol, document)) return false;
  ApplyMDLQueryStereo(mol);
  return true;
}

bool QZMolFromJSONDocument(QZMCMolBase& mol, const std::string& text) {
  rapidjson::Document document;
  return ParseMolDocument(document, text) && QZMolFromJSONValue(mol, document);
}

// The molecule is cleared before parsing because the document reader clears it only once the text
// has parsed and its "type" is right. Bad text thus leaves an empty molecule here, not the
// previous one.
bool QZMolFromJSONText(QZMCMolBase& mol, const std::string& text) {
  mol.Clear();
  if (!QZMolFromJSONDocument(mol, text)) return false;
  PerceiveAfterText(mol);
  return true;
}

// Atom stereo is tried even when bond stereo failed. Nothing is returned, so QZMolToJSONText goes
// on to write the text after a warning.
void QZCheckJSON3DStereo(QZMolBase& mol) {
  if (mol.GetDimension() != 3) return;
  if (!QZ3DToBondStereo(mol)) {
    QZErrorHandler::Warning("JSON: QZ3DToBondStereo problem for: '%s'", mol.GetTitle());
  }
  if (!QZ3DToAtomStereo(mol)) {
    QZErrorHandler::Warning("JSON: QZ3DToAtomStereo problem for: '%s'", mol.GetTitle());
  }
}

std::string QZMolToJSONText(QZMCMolBase& mol, uint32_t flags) {
  QZAssignAromaticFlags(mol, QZAroModel::Quorvane);
  QZPerceiveStereocenters(mol, false);
  QZCheckJSON3DStereo(mol);
  return ToString(mol, flags);
}

// False does not prove the end of the stream: a skipped piece of text and an object that cannot be
// read give it too.
bool QZReadJSON(qzmolistream& ims, QZMolBase& mol) {
  const std::unique_ptr<std::string> record = NextRecord(ims);
  return record && QZMolFromJSONDocument(mol, *record);
}

bool QZReadJSONMC(qzmolistream& ims, QZMCMolBase& mol) {
  const std::unique_ptr<std::string> record = NextRecord(ims);
  return record && QZMolFromJSONDocument(mol, *record);
}

// The range test comes before the text is built, so a refused molecule leaves the stream as it
// was.
bool QZWriteJSON(qzmolostream& oms, const QZMolBase& mol, uint32_t flags) {
  return FitsDocument(mol) && WriteText(oms, QZMolToJSONString(mol, flags));
}

bool QZWriteJSONText(qzmolostream& oms, const QZMCMolBase& mol, uint32_t flags) {
  return FitsDocument(mol) && WriteText(oms, ToString(mol, flags));
}

}  // namespace QZChem
