// Residue entries of atoms and the records their residues share.
#include "chem/perception/residue/qzresidueentry.h"

#include "chem/model/qzatombase.h"  // for QZChem::QZAtomBase
#include "chem/model/qzmoltags.h"   // for QZChem::QZFixedTag::Residue
#include "foundation/qzmempool.h"   // for QZSystem::QZPoolSizeClassFor
#include "foundation/qztypeid.h"    // for QZSystem::QZTypeId

namespace QZChem {

namespace {

// A field added to QZResidue is either the atom's own (kept in the entry) or the residue's
// (compared in Holds): both lists must learn it.
static_assert(sizeof(QZResidue) == 68, "a residue field is missing from the entry or Holds");
static_assert(QZSystem::QZPoolSizeClassFor(sizeof(QZSharedResidue), alignof(QZSharedResidue)) != 0,
              "a residue record no longer fits a pool cell");

// The record set or dropped last on this thread, with a share of its own, so that the next atom
// set with the same residue fields takes a share of it: the atoms of a residue come one after
// another from every reader, and go one after another with their molecule. The shares it hands
// out are taken from the record a batch at a time, and those the entries of the record give back
// join them, so that a residue's atoms take and drop their shares in an atomic step or two rather
// than one each; the shares not handed out are dropped with its own when the thread ends (before
// its pool caches are parked). Plain data, so that each setting or dropping of an atom's record
// reaches it in one thread-local access, and it stays readable to the entries that go after the
// thread's end has dropped its shares.
struct LastSet {
  // About the atoms of a residue with its hydrogens.
  static constexpr uint32_t kSharesTakenAtOnce = 16;
  // The shares a record made for the next atom is made with: that atom's, the record's own here
  // and a batch of spares, so that a new residue's record takes no atomic step of its own.
  static constexpr uint32_t kSharesOfNew = 2 + kSharesTakenAtOnce;

  const QZSharedResidue* record = nullptr;
  uint32_t spare = 0;  // shares of record held for the atoms set next
  bool armed = false;  // the thread's end will drop the shares held (LastSetRelease)
  bool gone = false;   // the thread's end has dropped them: entries drop their own from then on
};

thread_local LastSet lastSet;

void Forget(LastSet& last) {
  if (last.record) last.record->Drop(last.spare + 1);
  last.record = nullptr;
  last.spare = 0;
}

struct LastSetRelease {
  ~LastSetRelease() {
    Forget(lastSet);
    lastSet.gone = true;
  }
};

// Made on the thread's first record, so that its end drops what LastSet holds.
[[gnu::noinline]] void Arm(LastSet& last) {
  thread_local LastSetRelease release;
  static_cast<void>(release);
  last.armed = true;
}

// Remembers record, whose share of its own becomes LastSet's.
void Remember(LastSet& last, const QZSharedResidue* record, uint32_t spare) {
  Forget(last);
  last.record = record;
  last.spare = spare;
  if (!last.armed) Arm(last);
}

// A share of the record remembered, which must be there.
const QZSharedResidue* Share(LastSet& last) {
  if (last.spare == 0) {
    last.record->Share(LastSet::kSharesTakenAtOnce);
    last.spare = LastSet::kSharesTakenAtOnce;
  }
  --last.spare;
  return last.record;
}

// A share of a record that holds the residue fields of residue: the one set last when it does,
// else a new one.
const QZSharedResidue* ShareFor(const QZResidue& residue) {
  LastSet& last = lastSet;
  if (last.record && last.record->Holds(residue)) return Share(last);
  if (last.gone) return new QZSharedResidue(residue, 1);
  const QZSharedResidue* record = new QZSharedResidue(residue, LastSet::kSharesOfNew);
  Remember(last, record, LastSet::kSharesTakenAtOnce);
  return record;
}

// Takes over the share of record that an entry gives up: a share of the record remembered joins
// the spares, one of another record becomes LastSet's own share of it.
void TakeBack(const QZSharedResidue* record) {
  LastSet& last = lastSet;
  if (last.gone) {
    record->Drop();
  } else if (record == last.record) {
    ++last.spare;
  } else {
    Remember(last, record, 0);
  }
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
  if (shared_) TakeBack(shared_);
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
