// The rows of the MDL formats: molfiles (format 2), SD files (8), which follow each molfile with
// the molecule's SD data and "$$$$", and RD files (17), which are read only.
#include <string>  // for std::string

#include "chem/formats/mdl/qzmdlflavors.h"      // for QZChem::QZIFlavor::MDL
#include "chem/formats/mdl/qzmdlread.h"         // for QZChem::QZReadMDLRecord
#include "chem/formats/mdl/qzmdlwrite.h"        // for QZChem::QZPrepareAndWriteMDL
#include "chem/formats/mdl/qzmdlwritefields.h"  // for QZChem::QZOFlavor::MDL
#include "chem/formats/mdl/qzsdftokenizer.h"    // for QZChem::QZSDFTokenizer
#include "chem/io/qzformatrow.h"                // for QZChem::QZFormatRow, QZRegisterFormatRow
#include "chem/io/qzmolstream.h"                // for QZChem::qzmolostream
#include "chem/io/qztokenizer.h"                // for QZChem::QZSDFTokenizer
#include "chem/model/qzmolbase.h"               // for QZChem::QZMolBase
#include "chem/model/qzsddata.h"                // for QZChem::QZGetSDDataPairs, QZSDDataPair
#include "foundation/qziterhandle.h"            // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

// Runs of line feeds become one, and line feeds at either end go: an empty line would end the SD
// data item early. A line that starts with "$$$$" would end the record, so it gets a leading blank.
std::string SDValueLines(const std::string& value) {
  std::string text;
  text.reserve(value.size());
  for (const char c : value) {
    if (c == '\n' && (text.empty() || text.back() == '\n')) continue;
    text += c;
  }
  while (!text.empty() && text.back() == '\n') text.pop_back();
  std::string lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    if (text.compare(start, 4, "$$$$") == 0) lines += ' ';
    lines.append(text, start, end - start);
    if (end < text.size()) lines += '\n';
    start = end + 1;
  }
  return lines;
}

// Each SD datum as "> <key>", its value and an empty line; then the record's end.
void WriteSDDataAndRecordEnd(qzmolostream& oms, const QZMolBase& mol) {
  for (QZSystem::QZIterHandle<QZSDDataPair> pair(QZGetSDDataPairs(mol)); pair; ++pair) {
    oms << "> <" << pair->key << ">" << QZPlatform::qzendl;
    const std::string lines = SDValueLines(pair->value);
    if (!lines.empty()) oms << lines << QZPlatform::qzendl;
    oms << QZPlatform::qzendl;
  }
  oms << "$$$$" << QZPlatform::qzendl;
}

bool AcceptsParityChoice(uint32_t flavor) { return (flavor & QZOFlavor::MDL::ParityChoices) != 0; }

// RD files are read with the same reader and never written.
constexpr QZFormatRow MDLRow(const char* name) {
  QZFormatRow row;
  row.name = name;
  row.acceptsInput = QZAcceptsFormatBits<QZIFlavor::MDL::All>;
  row.defaultInput = QZFlavor::PerceiveRings;
  row.read = QZReadMDLRecord;
  row.keepEmptyFlavor = QZIFlavor::MDL::KeepEmpty;
  row.noPerceptionFlavor = QZIFlavor::MDL::NoPerception;
  row.conformerWriting = QZConformerWriting::EachConformerWithSDData;
  return row;
}

constexpr QZFormatRow WritableMDLRow(const char* name) {
  QZFormatRow row = MDLRow(name);
  row.acceptsOutput = AcceptsParityChoice;
  // Charges, isotopes and R groups also on their own lines; parities derived; the drawing's stereo
  // checked.
  using namespace QZOFlavor::MDL;
  row.defaultOutput =
      QZFlavor::PerceiveRings | ChargeLines | IsotopeLines | RGroupLines | SetParities | Depict2D;
  row.write = QZPrepareAndWriteMDL;
  row.refusesRepeatedBonds = true;
  return row;
}

constexpr QZFormatRow kMolfileRow = WritableMDLRow("molfile");

constexpr QZFormatRow kSDFRow = [] {
  QZFormatRow row = WritableMDLRow("sdf");
  row.tokenizer = QZMakeTokenizer<QZSDFTokenizer>;
  row.endRecord = WriteSDDataAndRecordEnd;
  return row;
}();

constexpr QZFormatRow kRDFRow = MDLRow("rdf");

[[maybe_unused]] const bool kRegistered = [] {
  QZRegisterFormatRow(kMolfileRow);
  QZRegisterFormatRow(kSDFRow);
  return QZRegisterFormatRow(kRDFRow);
}();

}  // namespace

}  // namespace QZChem
