// Residue entries of atoms and the records their residues share.
#include "chem/perception/residue/qzresidueentry.h"

#include "chem/model/qzatombase.h"  // for QZChem::QZAtomBase
#include "chem/model/qzmoltags.h"   // for QZChem::QZFixedTag::Residue
#include "foundation/qztypeid.h"    // for QZSystem::QZTypeId

namespace QZChem {

namespace {

// A field added to QZResidue is either the atom's own (kept in the entry) or the residue's
// (compared in Holds): both lists must learn it.
static_assert(sizeof(QZResidue) == 68, "a residue field is missing from the entry or Holds");

// The record set last on this thread, with a share of its own, so that the next atom set with
// the same residue fields takes a share of it: the atoms of a residue come one after another
// from every reader. Records are heap blocks, not pool cells, as this share is dropped when the
// thread ends, after its pool caches may have gone.
class LastSet {
 public:
  LastSet() = default;
  LastSet(const LastSet&) = delete;
  LastSet& operator=(const LastSet&) = delete;
  ~LastSet() {
    if (record_) record_->Drop();
    record_ = nullptr;
  }
  const QZSharedResidue* Get() const { return record_; }
  void Remember(const QZSharedResidue* record) {
    if (record == record_) return;
    record->Share();
    if (record_) record_->Drop();
    record_ = record;
  }

 private:
  const QZSharedResidue* record_ = nullptr;
};

thread_local LastSet lastSet;

// A share of a record that holds the residue fields of residue: the one set last when it does,
// else a new one.
const QZSharedResidue* ShareFor(const QZResidue& residue) {
  // The thread's record is found once: each access to it is a call.
  LastSet& lastOfThread = lastSet;
  const QZSharedResidue* last = lastOfThread.Get();
  if (last && last->Holds(residue)) return last->Share();
  const QZSharedResidue* record = new QZSharedResidue(residue);
  lastOfThread.Remember(record);
  return record;
}

}  // namespace

QZResidueEntry::QZResidueEntry(const QZResidueEntry& other)
    : QZBaseData(other),
      serialNumber_(other.serialNumber_),
      shared_(other.shared_ ? other.shared_->Share() : nullptr),
      occupancy_(other.occupancy_),
      bFactor_(other.bFactor_),
      alternateLocation_(other.alternateLocation_),
      hetAtom_(other.hetAtom_) {}

QZResidueEntry::~QZResidueEntry() {
  if (shared_) shared_->Drop();
}

uint64_t QZResidueEntry::GetDataType() const { return QZSystem::QZTypeId<QZResidue>; }

void QZResidueEntry::Set(const QZResidue& residue) {
  serialNumber_ = residue.SerialNumber;
  occupancy_ = residue.Occupancy;
  bFactor_ = residue.BFactor;
  alternateLocation_ = residue.AlternateLocation;
  hetAtom_ = residue.HetAtom;
  if (shared_ && shared_->Holds(residue)) return;
  const QZSharedResidue* record = ShareFor(residue);
  if (shared_) shared_->Drop();
  shared_ = record;
}

const QZResidue& QZAtomResidueFields(const QZAtomBase& atom) {
  static const QZResidue none;
  const QZResidueEntry* entry = QZFindResidueEntry(atom, QZFixedTag::Residue);
  return entry ? entry->ResidueFields() : none;
}

}  // namespace QZChem
