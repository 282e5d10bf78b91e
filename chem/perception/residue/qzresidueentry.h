// QZResidueEntry: the generic-data entry in which an atom keeps its residue record. The fields that
// all atoms of a residue have alike are kept once per residue, in a record the atoms share; the
// entry holds the atom's own fields and its share.
#ifndef QZ_CHEM_PERCEPTION_RESIDUE_QZRESIDUEENTRY_H
#define QZ_CHEM_PERCEPTION_RESIDUE_QZRESIDUEENTRY_H

#include <atomic>    // for std::atomic
#include <cstddef>   // for size_t
#include <cstdint>   // for uint32_t, int32_t
#include <typeinfo>  // for typeid

#include "chem/perception/residue/qzresidue.h"  // for QZChem::QZResidue
#include "foundation/qzbase.h"                  // for QZSystem::QZBase
#include "foundation/qzbasedata.h"              // for QZSystem::QZBaseData
#include "foundation/qzbaseimpl.h"              // for QZSystem::QZBaseImpl
#include "foundation/qzpooled.h"                // for QZSystem::QZPoolFitting
#include "foundation/qztypeid.h"                // for QZSystem::QZTypeId

namespace QZChem {

class QZAtomBase;

// A record of a residue's fields; the fields that are an atom's own keep their defaults. Made with
// the shares asked for, deleted when the last share is dropped. A water's atoms make one record per
// three atoms, so records are pool cells, which the last share may free on any thread, also while
// its thread ends.
class QZSharedResidue {
 public:
  static void* operator new(size_t size) {
    return QZSystem::QZPoolFitting<QZSharedResidue>::New(size);
  }
  static void operator delete(void* record, size_t size) {
    QZSystem::QZPoolFitting<QZSharedResidue>::Delete(record, size);
  }

  QZSharedResidue(const QZResidue& residue, uint32_t shares) : fields_(residue), shares_(shares) {
    // Made once: a record is made for every residue read, and a default record takes four texts.
    static const QZResidue unset;
    fields_.SerialNumber = unset.SerialNumber;
    fields_.Occupancy = unset.Occupancy;
    fields_.BFactor = unset.BFactor;
    fields_.AlternateLocation = unset.AlternateLocation;
    fields_.HetAtom = unset.HetAtom;
  }
  QZSharedResidue(const QZSharedResidue&) = delete;
  QZSharedResidue& operator=(const QZSharedResidue&) = delete;

  const QZResidue& Fields() const { return fields_; }

  // New shares are taken from one already held, so no ordering is needed; the last drop must see
  // every use the other holders made before theirs.
  const QZSharedResidue* Share(uint32_t count = 1) const {
    shares_.fetch_add(count, std::memory_order_relaxed);
    return this;
  }
  void Drop(uint32_t count = 1) const {
    if (shares_.fetch_sub(count, std::memory_order_acq_rel) == count) delete this;
  }
  // Whether the residue fields of residue are this record's. In line: every atom set compares its
  // record with the one set before.
  bool Holds(const QZResidue& residue) const {
    const QZResidue& own = fields_;
    return own.ResidueNumber == residue.ResidueNumber && own.ModelNumber == residue.ModelNumber &&
           own.FragmentNumber == residue.FragmentNumber &&
           own.SecondaryStructure == residue.SecondaryStructure &&
           own.SequenceId == residue.SequenceId && own.InsertCode == residue.InsertCode &&
           own.Name == residue.Name && own.ChainId == residue.ChainId &&
           own.SubChainId == residue.SubChainId && own.EntityId == residue.EntityId;
  }

 private:
  ~QZSharedResidue() = default;

  QZResidue fields_;
  mutable std::atomic<uint32_t> shares_;
};

// Every atom of a macromolecule carries a residue record, and a residue has a dozen atoms or so:
// a full record per atom would take an 80-byte cell, an entry takes a 40-byte one and its residue a
// share of one record. The entry reports the identifier of QZResidue, so a typed access of
// another type under the tag is a type mismatch, as with any entry.
//
// A record is shared by the atoms set with the same residue fields one after another, as readers
// set them, and by copies of their entries. Once shared it is never changed: setting an atom's
// residue to other fields makes (or finds) another record, so no other atom's changes. The counts
// of the shares are atomic, as copies of one molecule may be used and freed on several threads.
class QZResidueEntry final : public QZSystem::QZBaseData {
 public:
  // An entry that holds no record until Set, which must come next.
  explicit QZResidueEntry(uint32_t tag) : QZBaseData(tag) {}
  QZResidueEntry(const QZResidueEntry& other);
  QZResidueEntry& operator=(const QZResidueEntry&) = delete;
  ~QZResidueEntry() override;

  static void* operator new(size_t size) {
    return QZSystem::QZPoolFitting<QZResidueEntry>::New(size);
  }
  static void operator delete(void* entry, size_t size) {
    QZSystem::QZPoolFitting<QZResidueEntry>::Delete(entry, size);
  }

  uint64_t GetDataType() const override;
  uint32_t GetSize() const override { return 1; }
  QZResidueEntry* CreateCopy() const override { return new QZResidueEntry(*this); }

  // The whole record: the residue's fields with the atom's own.
  QZResidue Get() const {
    QZResidue residue = shared_->Fields();
    residue.SerialNumber = serialNumber_;
    residue.Occupancy = occupancy_;
    residue.BFactor = bFactor_;
    residue.AlternateLocation = alternateLocation_;
    residue.HetAtom = hetAtom_;
    return residue;
  }
  void Set(const QZResidue& residue);
  // The record's residue fields in place, with the atom's own at their defaults, and the atom's
  // own that loops over many atoms or pairs read: the reads of a record without its copy.
  const QZResidue& ResidueFields() const { return shared_->Fields(); }
  char AlternateLocation() const { return alternateLocation_; }
  bool HetAtom() const { return hetAtom_; }
  int32_t SerialNumber() const { return serialNumber_; }
  float Occupancy() const { return occupancy_; }
  float BFactor() const { return bFactor_; }
  // Whether both atoms' records share their residue fields, which makes them one residue.
  bool SharesResidueWith(const QZResidueEntry& other) const { return shared_ == other.shared_; }

 private:
  // The record's fields that belong to the atom rather than its residue; the rest are shared.
  int32_t serialNumber_ = 0;
  const QZSharedResidue* shared_ = nullptr;  // one share held; null only before the first Set
  float occupancy_ = 0.0f;
  float bFactor_ = 0.0f;
  char alternateLocation_ = ' ';
  bool hetAtom_ = false;
};

// The entry of the atom's (or any holder's) residue under the tag (QZFixedTag::Residue for an
// atom's own); null when there is none, and
// null with a reported type mismatch when the tag holds another type. In line, as every read of
// a residue field passes here; the class is final, so its type identity alone decides.
inline const QZResidueEntry* QZFindResidueEntry(const QZSystem::QZBase& object, uint32_t tag) {
  const QZSystem::QZBaseImpl* store = object.GetImpl();
  const QZSystem::QZBaseData* entry = store ? store->FindData(tag) : nullptr;
  if (!entry) return nullptr;
  if (typeid(*entry) == typeid(QZResidueEntry)) return static_cast<const QZResidueEntry*>(entry);
  return QZSystem::QZBaseImpl::Typed<QZResidueEntry>(*entry, QZSystem::QZTypeId<QZResidue>);
}

// The residue fields of the atom's record in place (QZResidueEntry::ResidueFields); the default
// record's for an atom without one, or (reported) with an entry of another type.
const QZResidue& QZAtomResidueFields(const QZAtomBase& atom);

}  // namespace QZChem

#endif
