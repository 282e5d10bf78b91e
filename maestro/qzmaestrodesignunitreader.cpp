// Each entry is read as a record, converted into one molecule and copied out four times, once per
// part; an atom accepted by two predicates lies in both parts.
#include "maestro/qzmaestrodesignunitreader.h"

#include <memory>   // for std::unique_ptr
#include <string>   // for std::string
#include <utility>  // for std::move

#include "bio/qzdesignunit.h"                      // for QZBio::QZDesignUnit
#include "chem/model/qzgraphmol.h"                 // for QZChem::QZGraphMol
#include "chem/model/qzmolbase.h"                  // for QZChem::QZMolBase
#include "chem/model/qzsubsetmol.h"                // for QZChem::QZSubsetMol
#include "maestro/qzmaestrocomponentpredicates.h"  // for IsLigandAtom, IsSolventAtom, IsCofactorAtom
#include "maestro/qzmaestroentryreader.h"          // for QZMaestro::MaestroReader
#include "maestro/qzmaestrorecords.h"              // for QZMaestro::MaestroMol
#include "maestro/qzmolconverter.h"                // for QZMaestro::MolConverter

namespace QZMaestro {

namespace {

using QZChem::QZAtomBase;
using QZAtomPredicatePtr = std::unique_ptr<QZSystem::QZUnaryPredicate<QZAtomBase>>;

// The part of mol that accepts selects; the part has no title of its own.
QZChem::QZGraphMol ExtractPart(const QZChem::QZMolBase& mol,
                               const QZSystem::QZUnaryPredicate<QZAtomBase>& accepts) {
  QZChem::QZGraphMol part;
  // The copy holds just the atoms for which the predicate is true, and mol stays whole for the
  // next extraction.
  QZChem::QZSubsetMol(part, mol, accepts);
  // Clears whatever title the subset copy may have brought along; Read gives the entry's title
  // back to the protein part alone.
  static_cast<QZChem::QZMolBase&>(part).SetTitle("");
  return part;
}

}  // namespace

// Members are destroyed in reverse order: the predicates, the record, the converter, the entry
// reader.
class QZMaestroDesignUnitReaderImpl {
 public:
  // The entry reader is made first, so a file that cannot be opened ends construction before the
  // converter exists. Of the configuration only the tag format and the perception are used.
  QZMaestroDesignUnitReaderImpl(const std::string& file_name, const QZMaestroReaderConfig& config)
      : entries(file_name),
        converter(config.GetTags(), config.GetPerception()),
        ligand(new IsLigandAtom),
        solvent(new IsSolventAtom),
        cofactor(new IsCofactorAtom) {}

  MaestroReader entries;
  MolConverter converter;
  // Kept between calls: each read replaces its content, and the atom table can refill the atom
  // records in the storage they already have.
  MaestroMol record;
  // Held by pointer to the base type, since a setter may put in a predicate of another class at
  // run time.
  QZAtomPredicatePtr ligand;
  QZAtomPredicatePtr solvent;
  QZAtomPredicatePtr cofactor;
};

QZMaestroDesignUnitReader::QZMaestroDesignUnitReader(const std::string& file_name)
    : QZMaestroDesignUnitReader(file_name, QZMaestroReaderConfig()) {}

QZMaestroDesignUnitReader::QZMaestroDesignUnitReader(const std::string& file_name,
                                                     QZMaestroReaderConfig config)
    : impl_(new QZMaestroDesignUnitReaderImpl(file_name, config)) {}

// Defaulted here, where the implementation class is complete, as the unique_ptr needs in order to
// delete it. A moved-from reader holds no implementation and may only be assigned to or destroyed.
QZMaestroDesignUnitReader::QZMaestroDesignUnitReader(QZMaestroDesignUnitReader&& other) noexcept =
    default;
QZMaestroDesignUnitReader& QZMaestroDesignUnitReader::operator=(
    QZMaestroDesignUnitReader&& other) noexcept = default;
QZMaestroDesignUnitReader::~QZMaestroDesignUnitReader() = default;

// An error while reading the entry ends the input, so the next call returns false; an error in the
// conversion leaves the entry reader usable, and the next call goes on with the following entry.
bool QZMaestroDesignUnitReader::Read(QZBio::QZDesignUnit& du) {
  QZMaestroDesignUnitReaderImpl& impl = *impl_;
  if (!impl.entries.Read(impl.record)) return false;
  QZChem::QZGraphMol mol;
  impl.converter.ConvertToQZ(mol, impl.record);

  using Or = QZSystem::QZOr<QZAtomBase>;
  // Protein is whatever no other predicate accepts, so each atom reaches at least one part: one
  // accepted as both ligand and cofactor goes into those two but not into the protein. Built on
  // every call, so that replaced predicates count.
  const QZSystem::QZNot<QZAtomBase> isProtein(Or(Or(*impl.ligand, *impl.solvent), *impl.cofactor));
  QZChem::QZGraphMol protein = ExtractPart(mol, isProtein);
  static_cast<QZChem::QZMolBase&>(protein).SetTitle(static_cast<QZChem::QZMolBase&>(mol).GetTitle());
  const QZChem::QZGraphMol ligand = ExtractPart(mol, *impl.ligand);
  const QZChem::QZGraphMol solvent = ExtractPart(mol, *impl.solvent);
  const QZChem::QZGraphMol cofactors = ExtractPart(mol, *impl.cofactor);
  // Assigned last, so an exception from the conversion or an extraction leaves the caller's du as
  // it was.
  du = QZBio::QZDesignUnit(protein, ligand, solvent, cofactors, 1);
  return true;
}

// Takes effect at the next Read and shifts the protein part too, which is the complement of the
// three predicates. The copy is made before the old predicate is deleted.
void QZMaestroDesignUnitReader::SetLigandPredicate(
    const QZSystem::QZUnaryPredicate<QZAtomBase>& predicate) {
  impl_->ligand.reset(predicate.CreateCopy());
}

void QZMaestroDesignUnitReader::SetSolventPredicate(
    const QZSystem::QZUnaryPredicate<QZAtomBase>& predicate) {
  impl_->solvent.reset(predicate.CreateCopy());
}

void QZMaestroDesignUnitReader::SetCofactorPredicate(
    const QZSystem::QZUnaryPredicate<QZAtomBase>& predicate) {
  impl_->cofactor.reset(predicate.CreateCopy());
}

QZMaestroPerception QZMaestroDesignUnitReader::GetPerception() const {
  return impl_->converter.GetPerception();
}

QZMaestroTag QZMaestroDesignUnitReader::GetTagFormat() const {
  return impl_->converter.GetTagFormat();
}

QZMaestroReaderConfig QZMaestroDesignUnitReader::GetConfig() const {
  return QZMaestroReaderConfig(GetTagFormat(), GetPerception());
}

// The reader lives for this call only, so repeated calls give the first entry again; later entries
// need a QZMaestroDesignUnitReader that is kept.
bool QZReadMaestroDesignUnit(const std::string& file_name, QZBio::QZDesignUnit& du,
                             QZMaestroReaderConfig config) {
  QZMaestroDesignUnitReader reader(file_name, std::move(config));
  return reader.Read(du);
}

bool QZReadMaestroDesignUnit(const std::string& file_name, QZBio::QZDesignUnit& du) {
  return QZReadMaestroDesignUnit(file_name, du, QZMaestroReaderConfig());
}

}  // namespace QZMaestro
