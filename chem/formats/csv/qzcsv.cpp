#include "chem/formats/csv/qzcsv.h"

#include <memory>  // for std::unique_ptr
#include <vector>  // for std::vector

#include "chem/formats/qzinputlines.h"   // for QZChem::QZInputLines
#include "chem/formats/qzwritestereo.h"  // for QZChem::QZPrepareStereoForWrite
#include "chem/formats/qzzeroorderloss.h"      // for QZChem::QZWarnZeroOrderBondsWrittenSingle
#include "chem/formats/smiles/qzsmilesline.h"  // for QZChem::QZSmilesToMolecule
#include "chem/io/qzformat.h"                  // for QZChem::QZGetFormatName
#include "chem/io/qzmolstream.h"         // for QZChem::qzmolistream
#include "chem/model/qzatombase.h"       // for QZChem::QZAtomBase
#include "chem/model/qzgroup.h"          // for QZChem::QZIsMDLStereoGroup
#include "chem/model/qzmolbase.h"        // for QZChem::QZMolBase
#include "chem/model/qzmolfactory.h"     // for QZChem::QZNewMolBase, QZMolType
#include "chem/model/qzmoltags.h"        // for QZChem::QZStereo
#include "chem/model/qzsddata.h"         // for QZChem::QZAddSDData, QZChem::QZMDLParityTag
#include "chem/perception/qzaromaticity.h"  // for QZChem::QZAssignAromaticFlags
#include "chem/perception/qzaromodel.h"  // for QZChem::QZAroModel
#include "chem/perception/qzcounters.h"  // for QZChem::QZCountGroups
#include "chem/smiles/qzsmilesflavor.h"  // for QZChem::QZOFlavor::SMILES
#include "chem/smiles/qzsmilesparse.h"   // for QZChem::QZParseSmiles
#include "chem/smiles/qzsmileswriter.h"  // for QZChem::QZCreateSmilesString
#include "chem/stereo/qzstereoperception.h"  // for QZChem::QZPerceiveStereocenters
#include "foundation/qzerrorhandler.h"   // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"     // for QZSystem::QZIterHandle
#include "foundation/qznumbertext.h"     // for QZSystem::QZUIntToString
#include "foundation/qzsplit.h"          // for QZSystem::QZSplitFields

namespace QZChem {

using QZSystem::QZErrorHandler;

namespace {

constexpr uint32_t kSmilesFlavor =
    QZOFlavor::SMILES::CanonicalIsomeric | QZOFlavor::SMILES::EnhancedStereoGroups;
constexpr const char* kInvalidColumn = "INVALID_FIELD_NAME";

using Fields = std::vector<std::string>;

// The first blank-separated word of text from offset start, a single-quoted run kept together.
std::string FirstWord(const std::string& text, size_t start) {
  std::string word;
  bool quoted = false;
  for (size_t i = start; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\'') quoted = !quoted;
    if (c == ' ' && !quoted) break;
    word += c;
  }
  return word;
}

// A second field that is itself a '|'-delimited word keeps every field of the line as it is.
bool KeepsPipes(const Fields& fields) {
  if (fields.size() < 2 || fields[1].size() < 2) return false;
  const std::string& second = fields[1];
  const size_t start = second[0] == '"' ? 1 : 0;
  if (second[start] != '|') return false;
  const std::string word = FirstWord(second, 0);
  return word.size() > start + 1 && word[start] == '|' && word.back() == '|';
}

void JoinPipePieces(std::string& field) {
  Fields pieces;
  if (!QZSystem::QZSplitFields(pieces, field, '|', '\'')) {
    QZErrorHandler::Warning("Unable to tokenize pipe separated field: %s", field.c_str());
    return;
  }
  field = QZSystem::QZJoin(pieces, "\n", QZSystem::QZSeparatorAfterLast::No);
}

// The next line's fields; false at the end of input, for an empty line, or a line the splitter
// refuses. The line read is counted when lines is given.
bool ReadFields(qzmolistream& ims, Fields& fields, QZInputLines* lines = nullptr) {
  fields.clear();
  std::string line;
  if (!ims.GetStream().GetLine(line)) return false;
  if (lines) lines->Count();
  if (!QZSystem::QZSplitFields(fields, line, ',', '"') || fields.empty()) return false;
  if (!KeepsPipes(fields)) {
    for (std::string& field : fields) JoinPipePieces(field);
  }
  return true;
}

bool ParsesAsSmiles(const std::string& text) {
  const std::unique_ptr<QZMolBase> scratch(QZNewMolBase(QZMolType::Graph));
  QZSmilesParseOptions quiet;
  quiet.quiet = 1;
  return QZParseSmiles(*scratch, text, quiet);
}

Fields GeneratedColumns(size_t count) {
  Fields columns = {"SMILES"};
  if (count >= 2) columns.push_back("TITLE");
  for (size_t p = 2; p < count; ++p) {
    columns.push_back("QZ_CSV_COLUMN_" + QZSystem::QZUIntToString(static_cast<uint32_t>(p - 1), 10));
  }
  return columns;
}

bool ReadHeader(qzmolistream& ims, uint32_t flavor) {
  Fields& columns = ims.GetCSVColumns();
  const int64_t saved = ims.CurrentPosition();
  if (saved != 0) ims.Seek(0);
  Fields fields;
  if (ReadFields(ims, fields)) {
    if ((flavor & QZIFlavor::CSV::Header) && !ParsesAsSmiles(fields[0])) {
      columns = fields;
    } else {
      columns = GeneratedColumns(fields.size());
      ims.Seek(0);
    }
  }
  if (saved != 0) ims.Seek(saved);
  if (columns.empty()) {
    columns = {kInvalidColumn};
    return false;
  }
  return true;
}

// A piece that holds '|' or starts with a single quote is single-quoted, so it reads back whole.
std::string PipeEncoded(const std::string& field) {
  if (field.find_first_of("\r\n|") == std::string::npos && (field.empty() || field[0] != '\'')) {
    return field;
  }
  Fields pieces;
  if (!QZSystem::QZSplit(pieces, field, "\r\n", QZSystem::QZDelimiterRuns::Collapse)) {
    QZErrorHandler::Warning("Unable to tokenize multi-line field: %s", field.c_str());
    return field;
  }
  return QZSystem::QZJoinQuoted(pieces.begin(), pieces.end(), '|', '\'');
}

// A chiral flag of 0 that the SMILES alone would not bring back: reading a stereo-group extension
// sets the flag, and so do the parities derived for stereocentres when the molecule is written as
// MDL. The extension's "r" keeps it.
bool NeedsRelativeStereoFlag(QZMolBase& mol) {
  if (!mol.HasData(QZMDLParityTag()) || mol.GetBoolData(QZMDLParityTag())) return false;
  if (QZCountGroups(mol, QZIsMDLStereoGroup()) > 0) return true;
  QZPerceiveStereocenters(mol, false);
  for (QZSystem::QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (atom->IsChiral() || atom->HasStereoSpecified(QZStereo::Tetrahedral)) return true;
  }
  return false;
}

// The first molecule fixes the columns, so an item of a later one (or a repeat of a key beyond its
// columns) has no cell; once per key and file, so that a long file does not repeat it per line.
void ReportItemWithoutColumn(qzmolostream& oms, const QZMolBase& mol, const std::string& key) {
  if (!oms.GetCSVKeysWithoutColumn().insert(key).second) return;
  QZErrorHandler::Warning("SD item \"%s\" of molecule \"%s\" has no column in CSV output %s (the "
                          "columns come from the first molecule); items of that key are not written",
                          key.c_str(), mol.GetTitle(), oms.GetStreamName().c_str());
}

bool WriteRow(qzmolostream& oms, const Fields& row) {
  Fields encoded;
  encoded.reserve(row.size());
  for (const std::string& field : row) encoded.push_back(PipeEncoded(field));
  oms << QZSystem::QZJoinQuoted(encoded.begin(), encoded.end(), ',', '"') << QZPlatform::qzendl;
  return oms.IsValid();
}

}  // namespace

std::string QZCSVSmilesOfMolecule(const QZMolBase& mol) {
  const std::unique_ptr<QZMolBase> copy(mol.CreateCopy());
  QZAssignAromaticFlags(*copy, QZAroModel::Quorvane);
  if (copy->GetDimension() == 3) QZPrepareStereoForWrite(*copy, false, "QZWriteCSV");
  std::string smiles;
  QZCreateSmilesString(smiles, *copy, kSmilesFlavor);
  if (!smiles.empty() && NeedsRelativeStereoFlag(*copy)) {
    // The writer's only extension is the stereo groups' " |...|".
    if (smiles.back() == '|') {
      smiles.insert(smiles.size() - 1, ",r");
    } else {
      smiles += " |r|";
    }
  }
  return smiles;
}

bool QZReadCSV(qzmolistream& ims, QZMolBase& mol, uint32_t flavor) {
  const int64_t start = ims.CurrentPosition();
  QZInputLines lines(ims.GetStream());
  // Columns set before the first read leave its header line to be passed over here.
  const bool headerRead = ims.GetCSVColumns().empty();
  if (headerRead && !ReadHeader(ims, flavor)) return false;
  if (ims.CurrentPosition() != start) lines.Count();
  Fields fields;
  if (!ReadFields(ims, fields, &lines)) return false;
  if (start == 0 && !headerRead && (flavor & QZIFlavor::CSV::Header) && !ParsesAsSmiles(fields[0]) &&
      !ReadFields(ims, fields, &lines)) {
    return false;
  }
  const Fields& columns = ims.GetCSVColumns();
  if (fields.size() < columns.size()) {
    QZErrorHandler::Warning("CSV %s has %zu of the %zu columns; the others are left empty",
                            lines.LastLine().c_str(), fields.size(), columns.size());
  }
  bool result = true;
  const bool parsed = QZSmilesToMolecule(mol, fields[0]);
  // The parser keeps what follows the SMILES and its enhanced-stereo extension as the title.
  if (*mol.GetTitle() != '\0') {
    QZErrorHandler::Warning("SMILES field in CSV file format contains a title that will be lost:");
    QZErrorHandler::Warning("'%s'", fields[0].c_str());
    result = false;
  }
  if (!parsed) return false;
  if (fields.size() >= 2 && !mol.SetTitle(fields[1])) return false;
  for (size_t i = 2; i < columns.size() && i < fields.size(); ++i) {
    // An empty cell is how the writer leaves a column that the molecule has no item for.
    if (fields[i].empty()) continue;
    if (!QZAddSDData(mol, columns[i].c_str(), fields[i])) return false;
  }
  return result;
}

bool QZWriteCSV(qzmolostream& oms, const QZMolBase& mol, uint32_t flavor) {
  Fields& columns = oms.GetCSVColumns();
  if (columns.empty()) {
    columns = {"SMILES", "TITLE"};
    for (QZSystem::QZIterHandle<QZSDDataPair> pair(QZGetSDDataPairs(mol)); pair; ++pair) {
      columns.push_back(pair->key);
    }
    if ((flavor & QZOFlavor::CSV::Header) && !WriteRow(oms, columns)) return false;
  }
  Fields row(columns.size());
  row[0] = QZCSVSmilesOfMolecule(mol);
  // The SMILES writer said why it gave nothing; an empty cell would read back as no molecule.
  if (row[0].empty() && mol.NumAtoms() > 0) return false;
  if (row.size() > 1) row[1] = mol.GetTitle();
  std::vector<QZSDDataPair> queue;
  for (QZSystem::QZIterHandle<QZSDDataPair> pair(QZGetSDDataPairs(mol)); pair; ++pair) {
    queue.push_back(**pair);
  }
  std::vector<bool> used(queue.size(), false);
  for (size_t column = 2; column < columns.size(); ++column) {
    for (size_t k = 0; k < queue.size(); ++k) {
      if (used[k] || queue[k].key != columns[column]) continue;
      row[column] = queue[k].value;
      used[k] = true;
      break;
    }
  }
  for (size_t k = 0; k < queue.size(); ++k) {
    if (!used[k]) ReportItemWithoutColumn(oms, mol, queue[k].key);
  }
  QZWarnZeroOrderBondsWrittenSingle(mol, QZGetFormatName(oms.GetFormat()));
  return WriteRow(oms, row);
}

}  // namespace QZChem
