// MolConverter: MaestroMol records to toolkit molecules (atoms, residues, typed properties and the
// selected perception steps) and molecules back to records.
#ifndef QZ_MAESTRO_QZMOLCONVERTER_H
#define QZ_MAESTRO_QZMOLCONVERTER_H

#include <string>  // for std::string
#include <vector>  // for std::vector

#include "maestro/qzmaestroconvertscratch.h"  // for QZMaestro::MaestroConvertScratch
#include "maestro/qzmaestroentryblock.h"    // for QZMaestro::MaestroEntryTables
#include "maestro/qzmaestroenums.h"         // for QZMaestro::QZMaestroTag, QZMaestroPerception
#include "maestro/qzmaestrorecords.h"       // for QZMaestro::MaestroMol
#include "maestro/qzmaestrotagconverter.h"  // for QZMaestro::QZMaestroTagConverter

namespace QZChem {
class QZMolBase;
}

namespace QZMaestro {

// Holds no mutable state: one converter may serve any number of records, and separate converters
// may convert into separate molecules on separate threads at once.
class MolConverter {
 public:
  MolConverter() = default;
  explicit MolConverter(QZMaestroTag tags) : tags_(tags) {}
  MolConverter(QZMaestroTag tags, QZMaestroPerception perception)
      : tags_(tags), perception_(perception) {}

  QZMaestroTag GetTagFormat() const { return tags_.GetTags(); }
  void SetTagFormat(QZMaestroTag tags) { tags_.SetTags(tags); }
  QZMaestroPerception GetPerception() const { return perception_; }
  void SetPerception(QZMaestroPerception perception) { perception_ = perception; }
  // The owner that keys built for records get when the molecule's name has none.
  const std::string& GetDefaultOwner() const { return tags_.GetDefaultOwner(); }
  void SetDefaultOwner(const std::string& owner) { tags_.SetDefaultOwner(owner); }

  // Replaces the content of mol by the record; MaestroConvertError on a bond index outside the
  // record's atoms, and on an atomic number outside 0 to 118 ("Entry '<title>': atom <n> has
  // atomic number <z>, not one of 0 to 118", n from 1) or one the file did not give ("... has no
  // atomic number ("i_m_atomic_number")"). Whenever it throws, mol is left cleared (no atoms,
  // bonds, title or data), never partly filled.
  void ConvertToQZ(QZChem::QZMolBase& mol, const MaestroMol& record) const;
  // As above, with the title and entry properties of entry and the atoms and bonds of tables (the
  // record's own atoms and bonds are not read): the molecule reader's way, which makes no record
  // per atom and no text of the atoms' own properties.
  void ConvertToQZ(QZChem::QZMolBase& mol, const MaestroMol& entry,
                   const MaestroEntryTables& tables) const;
  // As above, working in scratch, which a reader keeps for its next entry; one scratch per thread.
  void ConvertToQZ(QZChem::QZMolBase& mol, const MaestroMol& entry,
                   const MaestroEntryTables& tables, MaestroConvertScratch& scratch) const;
  // Replaces the content of record by the molecule, with the molecule's own coordinates.
  void ConvertToMaestro(MaestroMol& record, const QZChem::QZMolBase& mol) const;
  // One record per conformer of a multi-conformer molecule, else a single record.
  void ConvertConformersToMaestro(std::vector<MaestroMol>& records,
                                  const QZChem::QZMolBase& mol) const;

 private:
  QZMaestroTagConverter tags_;  // default owner "user"
  QZMaestroPerception perception_ = PERCEPTION_ALL;
};

}  // namespace QZMaestro

#endif
