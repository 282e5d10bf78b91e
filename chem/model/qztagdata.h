// Tag data: the key-value holders (QZTagData) that keep SD data items, PDB records, CIF block text
// and the molecule model's internal stores on any QZBase, and the operations every store uses.
#ifndef QZ_CHEM_MODEL_QZTAGDATA_H
#define QZ_CHEM_MODEL_QZTAGDATA_H

#include <cstdint>  // for uint32_t, uint64_t
#include <vector>   // for std::vector

#include "chem/model/qzsddatapair.h"  // for QZChem::QZSDDataPair
#include "foundation/qzbase.h"        // for QZSystem::QZBase
#include "foundation/qzbasedata.h"    // for QZSystem::QZBaseData
#include "foundation/qziter.h"        // for QZSystem::QZIterBase
#include "foundation/qztypeid.h"      // for QZSystem::QZNameText

namespace QZChem {

// A holder's entries are its pairs, in the order they were added: the tag id of the key name and
// (for the text stores) a std::string value. Keys may repeat; nothing sorts or merges them.
class QZTagData : public QZSystem::QZBase {
 public:
  static constexpr auto QZTypeNameText = QZSystem::QZNameText("class QZChem::QZTagData");

  QZTagData() = default;
  QZTagData(const QZTagData&) = default;
  QZTagData& operator=(const QZTagData&) = default;
  ~QZTagData() override;

  uint64_t GetDataType() const override;
  bool IsDataType(uint64_t id) const override;
  QZTagData* CreateCopy() const override;
};

// A store is every QZBaseDataT<QZTagData> entry of an owner under one store tag, taken together
// in the owner's entry order: combining two owners' generic data leaves two holders under a tag.
// Entries of another type under the tag are not holders and are passed over. None of these
// operations reports a message of its own; a store tag whose first entry is not a holder makes
// QZSetTagData (and whatever attaches through it) warn that the data types do not match.

// The holders of the tag in the owner's entry order. The pointers stay valid until the owner's
// entries change.
std::vector<QZTagData*> QZGetTagDataHolders(const QZSystem::QZBase& owner, uint32_t tag);

// Attaches a copy of holder under tag: it replaces the contents of the owner's first entry of the
// tag when that is a holder, and is appended when the owner has no entry of the tag. False, with
// the generic-data mismatch warning, when the first entry of the tag holds another type.
bool QZSetTagData(QZSystem::QZBase& owner, uint32_t tag, const QZTagData& holder);

// Destroys every entry of the tag on the owner, holders or not; true when one was removed.
bool QZDeleteTagData(QZSystem::QZBase& owner, uint32_t tag);

// Appends copies of all the source's pairs of the tag to the destination's last holder, attaching
// an empty one first when there is none. True when the source has no holder of the tag (the
// destination is then left alone) or every copy was appended. Copying twice doubles every pair;
// an owner copied into itself doubles its pairs once.
bool QZCopyTagData(QZSystem::QZBase& destination, const QZSystem::QZBase& source, uint32_t tag);

// Deletes every entry of the key from every holder of the tag; when the store is made of two or
// more holders they are merged afterwards (even when nothing was deleted). True when an entry was
// removed.
bool QZDeleteTagDataKey(QZSystem::QZBase& owner, uint32_t key, uint32_t tag);

// Replaces the store by one holder with copies of all its entries, in order; duplicate keys stay.
// False when the owner had no entry of the tag (nothing is attached then) or the attach failed.
bool QZMergeTagData(QZSystem::QZBase& owner, uint32_t tag);

// A new iterator over the entries of every holder of the tag, holder after holder; empty when there
// is no store. The caller owns it. It reads the live holders, so it must not outlive a change of
// the store.
QZSystem::QZIterBase<QZSystem::QZBaseData>* QZGetTagDataEntries(const QZSystem::QZBase& owner,
                                                                uint32_t tag);

// The last holder of the tag, to which new pairs go, or null; the owner keeps it.
QZTagData* QZFindTagData(QZSystem::QZBase& owner, uint32_t tag);
const QZTagData* QZFindTagData(const QZSystem::QZBase& owner, uint32_t tag);

// A new iterator (the caller owns it) over copies of the pairs of every holder of the tag, holder
// after holder. Only text stores are listed this way: an entry that holds no text is reported as a
// generic-data type mismatch and listed with an empty value.
QZSystem::QZIterBase<QZSDDataPair>* QZGetTagDataPairs(const QZSystem::QZBase& owner, uint32_t tag);

// True when some holder of the tag holds an entry; an attached but empty holder does not count.
bool QZHasTagData(const QZSystem::QZBase& owner, uint32_t tag);

// True when some holder of the tag holds an entry of the key.
bool QZHasTagDataKey(const QZSystem::QZBase& owner, uint32_t key, uint32_t tag);

}  // namespace QZChem

#endif
