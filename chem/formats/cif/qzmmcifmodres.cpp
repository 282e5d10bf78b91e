/*
 * Turns the MODRES lines of a molecule's PDB data into rows of an mmCIF category. Reading slices
 * each line at fixed columns and keeps the fields as plain records, with no structure needed.
 * Writing then looks each record up in the gemmi structure, solely to fill the label columns; the
 * other columns come from the record itself, so an unmatched residue still gets its row.
 */
#include "chem/formats/cif/qzmmcifmodres.h"

#include <charconv>  // for std::from_chars

#include "chem/formats/cif/qzcifvalues.h"   // for QZChem::QZQuoteOrMissing
#include "chem/formats/qzmolannotations.h"  // for QZChem::QZGetPDBDataPairs
#include "chem/model/qzsddatapair.h"        // for QZChem::QZSDDataPair
#include "foundation/qziterhandle.h"        // for QZSystem::QZIterHandle
#include "foundation/qzstringutil.h"        // for QZSystem::QZTrim

namespace QZChem {

namespace {

// The PDB data value of a record is its line from column 7 on: column c is at c - 7.
std::string Columns(const std::string& value, size_t first, size_t last) {
  // Column first must exist, or substr could throw; a line ending before last just gives a shorter
  // field. Columns 19 to 22 are substr(12, 4).
  if (value.size() < first - 6) return std::string();
  return QZSystem::QZTrim(value.substr(first - 7, last - first + 1));
}

const gemmi::Residue* FindResidue(const gemmi::Structure& structure,
                                  const QZModifiedResidue& modified) {
  // Only the first model is searched, and front() needs one to exist.
  if (structure.models.empty()) return nullptr;
  // The structure names a blank chain "?".
  const std::string name = modified.chain.empty() ? "?" : modified.chain;
  for (const gemmi::Chain& chain : structure.models.front().chains) {
    // A chain without a match does not end the search, so a later chain of the same name is tried
    // too.
    if (chain.name != name) continue;
    for (const gemmi::Residue& residue : chain.residues) {
      if (residue.seqid == modified.seqid && residue.name == modified.name) return &residue;
    }
  }
  return nullptr;
}

}  // namespace

std::vector<QZModifiedResidue> QZModifiedResiduesFromPDBData(const QZMolBase& mol) {
  std::vector<QZModifiedResidue> residues;
  for (QZSystem::QZIterHandle<QZSDDataPair> pair(QZGetPDBDataPairs(mol)); pair; ++pair) {
    if (pair->key != "MODRES") continue;
    const std::string& value = pair->value;
    const std::string number = Columns(value, 19, 22);
    int parsed = 0;
    const auto read = std::from_chars(number.data(), number.data() + number.size(), parsed);
    // The whole field must be a number: "12A" stops at the A and the record is skipped, before
    // anything is appended to the result.
    if (number.empty() || read.ec != std::errc() || read.ptr != number.data() + number.size()) {
      continue;
    }
    QZModifiedResidue& residue = residues.emplace_back();
    residue.name = Columns(value, 13, 15);
    residue.chain = Columns(value, 17, 17);
    const std::string icode = Columns(value, 23, 23);
    // A blank column trims to empty, so icode[0] is read only when there is a character.
    residue.seqid = gemmi::SeqId(parsed, icode.empty() ? ' ' : icode[0]);
    residue.parent = Columns(value, 25, 27);
    residue.details = Columns(value, 30, 80);
  }
  return residues;
}

void QZWriteModifiedResidues(gemmi::cif::Block& block, const gemmi::Structure& structure,
                             const std::vector<QZModifiedResidue>& residues) {
  // The tags set the order in which add_row below must give its ten values.
  gemmi::cif::Loop& table = block.init_mmcif_loop(
      "_pdbx_struct_mod_residue.",
      {"id", "label_asym_id", "label_seq_id", "label_comp_id", "auth_asym_id", "auth_seq_id",
       "auth_comp_id", "PDB_ins_code", "parent_comp_id", "details"});
  int id = 0;
  for (const QZModifiedResidue& modified : residues) {
    const gemmi::Residue* residue = FindResidue(structure, modified);
    const char icode = modified.seqid.icode;
    // A residue without subchain has "?" for one.
    const bool labelled = residue && residue->subchain != "?";
    table.add_row({std::to_string(++id), labelled ? QZQuoteOrMissing(residue->subchain) : "?",
                   residue ? residue->label_seq.str('?') : "?", QZQuoteOrMissing(modified.name),
                   QZQuoteOrMissing(modified.chain), modified.seqid.num.str(),
                   QZQuoteOrMissing(modified.name),
                   icode == ' ' || icode == '\0' ? "?" : std::string(1, icode),
                   QZQuoteOrMissing(modified.parent), QZQuoteOrMissing(modified.details)});
  }
}

}  // namespace QZChem
