// The row of the molecule JSON format (format 23): one JSON object per molecule, which holds all
// its conformers.
#include "chem/formats/json/qzjsontokenizer.h"          // for QZChem::QZJSONTokenizer
#include "chem/formats/json/qzmoljson.h"                // for QZChem::QZReadJSON, QZWriteJSON
#include "chem/formats/json/qzmoljsonflavors.h"         // for QZChem::QZOFlavor::JSON
#include "chem/formats/qzaromaticitystep.h"             // for QZChem::QZApplyAromaticityStep
#include "chem/formats/qzwritestereo.h"                 // for QZChem::QZPrepareStereoForWrite
#include "chem/io/qzformatrow.h"                        // for QZChem::QZFormatRow
#include "chem/io/qzmolstream.h"                        // for QZChem::qzmolistream
#include "chem/io/qztokenizer.h"                        // for QZChem::QZJSONTokenizer
#include "chem/model/qzmolbase.h"                       // for QZChem::QZMolBase
#include "chem/model/qzringperception.h"                // for QZChem::QZPerceiveRings
#include "chem/perception/qzaromaticity.h"              // for QZChem::QZAssignAromaticFlags
#include "chem/perception/qzaromodel.h"                 // for QZChem::QZAroModel
#include "chem/stereo/qzstereoperception.h"             // for QZChem::QZPerceiveStereocenters

namespace QZChem {

namespace {

bool IsJSONSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool ReadJSON(qzmolistream& ims, QZMolBase& mol, uint32_t) { return QZReadJSON(ims, mol); }

// Text other than white space, commas, closing brackets and empty arrays "[]", which surround or
// separate the objects; an opening bracket that does not close at once ("[", "[[") begins a
// record that will fail.
bool JSONObjectAhead(qzmolistream& ims) {
  QZPlatform::qzistream& stream = ims.GetStream();
  if (!stream.Refill()) return false;
  const char* end = stream.BufferEnd();
  for (const char* at = stream.BufferCurrent(); at != end; ++at) {
    if (IsJSONSpace(*at) || *at == ',' || *at == ']') continue;
    if (*at != '[') return true;
    const char* next = at + 1;
    while (next != end && IsJSONSpace(*next)) ++next;
    if (next == end || *next != ']') return true;
    at = next;
  }
  return false;
}

void PerceiveAfterRead(const qzmolistream&, QZMolBase& mol, uint32_t) {
  QZPerceiveRings(mol);
  QZAssignAromaticFlags(mol, QZAroModel::Quorvane, true);
  QZPerceiveStereocenters(mol, false);
}

uint32_t PrepareForWriter(qzmolostream&, QZMolBase& mol, uint32_t flavor) {
  QZApplyAromaticityStep(mol, flavor, QZAroModel::Quorvane);
  QZPerceiveStereocenters(mol, false);
  QZPrepareStereoForWrite(mol, false, "QZWriteMolecule");
  return flavor;
}

// A multi-conformer molecule comes here whole and is written with all its conformers.
bool WriteJSON(qzmolostream& oms, QZMolBase& mol, uint32_t flavor) {
  return QZWriteJSON(oms, mol, flavor);
}

constexpr QZFormatRow kJSONRow = [] {
  QZFormatRow row;
  row.name = "json";
  row.defaultInput = QZFlavor::PerceiveRings;
  row.defaultOutput = QZOFlavor::JSON::Default;
  row.acceptsInput = QZAcceptsAnyFlavor;
  row.acceptsOutput = QZAcceptsAnyFlavor;
  row.read = ReadJSON;
  row.recordAhead = JSONObjectAhead;
  row.perceive = PerceiveAfterRead;
  row.conformerReading = QZConformerReading::WholeRecords;
  row.readWhole = QZReadJSONMC;
  row.tokenizer = QZMakeTokenizer<QZJSONTokenizer>;
  row.prepare = PrepareForWriter;
  row.write = WriteJSON;
  row.holdsReactions = true;
  row.refusesRepeatedBonds = true;
  row.conformerWriting = QZConformerWriting::WholeMolecule;
  return row;
}();

[[maybe_unused]] const bool kRegistered = QZRegisterFormatRow(kJSONRow);

}  // namespace

}  // namespace QZChem
