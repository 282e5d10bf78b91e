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

// Whether this thread's LastSet has been destroyed: entries that go after it, in objects that end
// with the thread or the program, drop their shares themselves.
thread_local bool lastSetGone = false;

// The record set or dropped last on this thread, with a share of its own, so that the next atom
// set with the same residue fields takes a share of it: the atoms of a residue come one after
// another from every reader, and go one after another with their molecule. The shares it hands
// out are taken from the record a batch at a time, and those the entries of the record give back
// join them, so that a residue's atoms take and drop their shares in an atomic step or two rather
// than one each; the shares not handed out are dropped with its own. Records are heap blocks, not
// pool cells, as these shares are dropped when the thread ends, after its pool caches may have
// gone.
class LastSet {
 public:
  LastSet() = default;
  LastSet(const LastSet&) = delete;
  LastSet& operator=(const LastSet&) = delete;
  ~LastSet() {
    Forget();
    lastSetGone = true;
  }
  const QZSharedResidue* Get() const { return record_; }
  // A share of the record remembered, which must be there.
  const QZSharedResidue* Share() {
    if (spare_ == 0) {
      record_->Share(kSharesTakenAtOnce);
      spare_ = kSharesTakenAtOnce;
    }
    --spare_;
    return record_;
  }
  // About the atoms of a residue with its hydrogens.
  static constexpr uint32_t kSharesTakenAtOnce = 16;
  // The shares a record made for the next atom is made with: that atom's, the record's own here
  // and a batch of spares, so that a new residue's record takes no atomic step of its own.
  static constexpr uint32_t kSharesOfNew = 2 + kSharesTakenAtOnce;

  // Remembers record, just made with kSharesOfNew shares.
  void RememberNew(const QZSharedResidue* record) {
    Forget();
    record_ = record;
    spare_ = kSharesTakenAtOnce;
  }
  // Takes over the share of record that an entry gives up: a share of the record remembered
  // joins the spares, one of another record becomes the share of its own of the record
  // remembered from now on.
  void TakeBack(const QZSharedResidue* record) {
    if (record == record_) {
      ++spare_;
      return;
    }
    Forget();
    record_ = record;
  }

 private:
  void Forget() {
    if (record_) record_->Drop(spare_ + 1);
    record_ = nullptr;
    spare_ = 0;
  }

  const QZSharedResidue* record_ = nullptr;
  uint32_t spare_ = 0;  // shares of record_ held for the atoms set next
};

thread_local LastSet lastSet;

// A share of a record that holds the residue fields of residue: the one set last when it does,
// else a new one.
const QZSharedResidue* ShareFor(const QZResidue& residue) {
  // The thread's record is found once: each access to it is a call.
  LastSet& lastOfThread = lastSet;
  const QZSharedResidue* last = lastOfThread.Get();
  if (last && last->Holds(residue)) return lastOfThread.Share();
  const QZSharedResidue* record = new QZSharedResidue(residue, LastSet::kSharesOfNew);
  lastOfThread.RememberNew(record);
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
  if (!shared_) return;
  if (lastSetGone) {
    shared_->Drop();
  } else {
    lastSet.TakeBack(shared_);
  }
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
