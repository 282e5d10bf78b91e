#include "chem/formats/cif/qzcifread.h"

#include <memory>  // for std::unique_ptr
#include <vector>  // for std::vector

#include "chem/formats/cif/qzchemcompreader.h"  // for QZChem::QZReadChemCompCIF
#include "chem/formats/cif/qzmmcifreader.h"     // for QZChem::QZReadMMCIF
#include "chem/formats/cif/qzsmallcifreader.h"  // for QZChem::QZReadSmallMoleculeCIF
#include "chem/io/qzconftest.h"                 // for QZChem::QZConfTestBase
#include "chem/io/qzformat.h"                   // for QZChem::QZFormat
#include "chem/io/qzmolstream.h"                // for QZChem::qzmolistream
#include "chem/model/qzmolbase.h"               // for QZChem::QZMolBase
#include "foundation/qzerrorhandler.h"          // for QZSystem::QZErrorHandler
#include "foundation/qzsplit.h"                 // for QZSystem::QZSplitQuoted
#include "foundation/qzstringutil.h"            // for QZSystem::QZStartsWith, QZStripQuotes

namespace QZChem {

namespace {

// The longest block name taken from a data_ line whose name runs to the line's end.
constexpr size_t kMaxOpenBlockName = 32;

// Items whose values writers often leave unquoted although they hold blanks ("P 21/c"). The
// shorter space-group names lie inside the longer ones, so a line may be rewritten by two passes.
const char* const kUnquotedItems[] = {
    "_database_code_depnum_ccdc_journal", "_symmetry_space_group_name_H-M",
    "_space_group_name_H-M_alt",          "_space_group_name_Hall",
    "_symmetry_space_group_name_Hall",
};

bool StartsBlock(const std::string& line) {
  using QZSystem::QZStartsWith;
  return QZStartsWith(line, "data_") && !QZStartsWith(line, "data_comp_list");
}

std::string BlockName(const std::string& line) {
  const size_t blank = line.find_first_of(" \t", 5);
  if (blank == std::string::npos) return line.substr(5, kMaxOpenBlockName);
  return line.substr(5, blank - 5);
}

bool Contains(const std::string& text, const char* part) {
  return text.find(part) != std::string::npos;
}

}  // namespace

std::string QZQuoteCIFItemValue(const std::string& line, const std::string& itemName) {
  if (line.empty() || line.find(itemName) == std::string::npos) return line;
  std::vector<std::string> words;
  QZSystem::QZSplitQuoted(words, line, " \t\n", "'\"", QZSystem::QZDelimiterRuns::Collapse);
  // One word: the value stands on the next line or the name heads a loop column; two: the value
  // is one word already.
  if (words.size() < 3) return line;
  const size_t last = line.size() - 1;
  const size_t start = line.find(words[1], words[0].size());
  if (start == std::string::npos) return line;
  size_t end = last;
  if (line.size() >= 2 && start < last) {
    end = line.find("  ", start);
    if (end == std::string::npos) end = last;
  }
  std::string value = line.substr(start, end - start + 1);
  if (!value.empty() && value.back() == ' ') value.pop_back();
  value = QZSystem::QZStripQuotes(QZSystem::QZStripQuotes(value, "\""), "'");
  return words[0] + " '" + value + "'";
}

bool QZScanCIFDataBlock(qzmolistream& ims, std::string& name, std::string& text) {
  text.clear();
  bool open = false;
  std::string line;
  for (;;) {
    const int64_t position = ims.CurrentPosition();
    if (!ims.GetStream().GetLine(line)) return !text.empty();
    if (StartsBlock(line)) {
      if (open) {
        // The next read begins with this line.
        ims.Seek(position);
        return true;
      }
      open = true;
      name = BlockName(line);
      line = "data_" + name;
    }
    if (!open) continue;
    // Most lines hold none of the items: they are not copied. Every item has an underscore, which
    // the rows of a loop's values mostly lack: one search for it spares them the item searches.
    if (line.find('_') != std::string::npos) {
      for (const char* item : kUnquotedItems) {
        if (Contains(line, item)) line = QZQuoteCIFItemValue(line, item);
      }
    }
    text += line;
    text += '\n';
  }
}

bool QZReadCIFBlock(qzmolistream& ims, QZMolBase& mol, uint32_t flavor) {
  if (ims.GetConfTest().JoinsRecords()) {
    QZSystem::QZErrorHandler::Warning("Unable to use ConfTest comparison with CIF and MMCIF formats");
    return false;
  }
  if (ims.HasQueuedRecords()) {
    const std::unique_ptr<QZMolBase> model = ims.TakeQueuedRecord();
    mol.CopyFrom(*model);
    return true;
  }
  std::string name;
  std::string text;
  if (!QZScanCIFDataBlock(ims, name, text)) return false;
  if (ims.GetFormat() != QZFormat::MMCIF && !Contains(text, "pdbx_") &&
      !Contains(text, "_chem_comp")) {
    return QZReadSmallMoleculeCIF(ims, mol, name, text, flavor);
  }
  ims.SetFormat(QZFormat::MMCIF);
  const uint32_t mmcifFlavor = ims.GetFlavor(QZFormat::MMCIF);
  if (Contains(text, "_atom_site")) return QZReadMMCIF(ims, mol, name, text, mmcifFlavor);
  return QZReadChemCompCIF(ims, mol, name, text);
}

bool QZReadCIF(qzmolistream& ims, QZMolBase& mol, uint32_t flavor) {
  return QZReadCIFBlock(ims, mol, flavor);
}

}  // namespace QZChem
