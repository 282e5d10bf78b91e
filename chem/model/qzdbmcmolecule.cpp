/*
 * Holds a multi-conformer molecule either expanded, as a graph and a conformer store, or packed
 * into a byte string, and moves between the two. Editing access expands a packed molecule and
 * marks it modified, while const views show an empty one instead of expanding. The modified mark
 * decides whether packing has to encode again or can reuse the bytes at hand. The molecule class
 * on top prepares this state before it lets its base class copy or clear, and the end of the file
 * instantiates the float version.
 */
#include "chem/model/qzdbmcmolecule.h"

#include "chem/model/qzdbmolcodec.h"      // for QZChem::QZGetDBMolCodec
#include "chem/model/qzdbmolecule.h"      // for QZChem::QZDropPackedData
#include "chem/model/qzmcmolslotsimpl.h"  // for the members of QZChem::QZMCMolSlots

namespace QZChem {

template <class R, class S>
QZDBMCMolState<R, S>::QZDBMCMolState(QZMCMolBase* owner)
    : owner_(owner), store_(std::make_unique<S>(owner)), graph_(std::make_unique<R>(owner)) {}

// The conformers go first: their groups point at the graph's atoms.
template <class R, class S>
QZDBMCMolState<R, S>::~QZDBMCMolState() {
  store_.reset();
}

// Marks the molecule even if the caller ends up changing nothing, so the next Compress encodes
// again. UnCompress creates graph_ before it decodes, so there is an object to return.
template <class R, class S>
R& QZDBMCMolState<R, S>::EditGraph() {
  if (!graph_) UnCompress();
  modified_ = true;
  return *graph_;
}

template <class R, class S>
S& QZDBMCMolState<R, S>::EditStore() {
  if (!store_) UnCompress();
  modified_ = true;
  return *store_;
}

// A packed molecule is not expanded for a const reader, who gets a shared empty graph without an
// owner. Code that needs the content has to call UnCompress beforehand.
template <class R, class S>
const R& QZDBMCMolState<R, S>::ViewGraph() const {
  if (graph_) return *graph_;
  static const R empty(nullptr);
  return empty;
}

template <class R, class S>
const S& QZDBMCMolState<R, S>::ViewStore() const {
  if (store_) return *store_;
  static const S empty(nullptr);
  return empty;
}

template <class R, class S>
bool QZDBMCMolState<R, S>::Compress() {
  if (!graph_) return true;
  // Bytes still matching the content are reused: UnCompress followed by Compress without an edit
  // encodes nothing. Missing bytes force an encoding only if there are atoms to save.
  if (modified_ || (bytes_.empty() && owner_->NumAtoms() != 0)) {
    const QZDBMolCodec& codec = QZGetDBMolCodec();
    std::string fresh;
    // Encoding needs the live graph and store, so it precedes the resets. It writes to a separate
    // string, so on failure bytes_ and the expanded molecule stay as they were.
    if (!codec.encodeMC || !codec.encodeMC(*owner_, fresh)) return false;
    bytes_.swap(fresh);
    modified_ = false;
  }
  QZDropPackedData(*owner_);
  store_.reset();
  graph_.reset();
  return true;
}

template <class R, class S>
bool QZDBMCMolState<R, S>::UnCompress() {
  if (graph_) return true;
  // The objects must exist before decoding starts: the decoder edits the molecule through
  // EditGraph and EditStore, which would call UnCompress again if they found null.
  ExpandEmpty();
  owner_->SetActive(owner_->NewConf());
  if (bytes_.empty()) return true;
  const QZDBMolCodec& codec = QZGetDBMolCodec();
  // Reading builds the molecule through its own slots, which mark it.
  if (!codec.decodeMC || !codec.decodeMC(bytes_, *owner_)) return false;
  // ExpandEmpty and the decoder's edits have set the mark, though the content equals bytes_. Left
  // set, it would make the next Compress encode for nothing.
  modified_ = false;
  return true;
}

// Provides empty objects without decoding bytes_, for callers about to replace the content. The
// mark is set even when the molecule is already expanded, since the bytes will no longer match.
template <class R, class S>
void QZDBMCMolState<R, S>::ExpandEmpty() {
  modified_ = true;
  if (graph_) return;
  store_ = std::make_unique<S>(owner_);
  graph_ = std::make_unique<R>(owner_);
}

// Copies only the packed side. For an expanded source the objects here stay, and the copy
// constructor fills them through CopyGraphAndConfs.
template <class R, class S>
void QZDBMCMolState<R, S>::CopyStateOf(const QZDBMCMolState& other) {
  if (other.IsCompressed()) {
    store_.reset();
    graph_.reset();
  }
  bytes_ = other.bytes_;
  modified_ = other.modified_;
}

template <class T, unsigned D, class R, class S, class C>
QZDBMCMolTmplt<T, D, R, S, C>::QZDBMCMolTmplt(const QZDBMCMolTmplt& other)
    : Slots(QZMCMolNoContent{}) {
  this->Parts().CopyStateOf(other.Parts());
  if (other.IsCompressed()) {
    // A packed source is copied as bytes without being expanded. CopyGraphAndConfs does not run in
    // this case, so the QZBase part is assigned here.
    static_cast<QZSystem::QZBase&>(*this) = other;
  } else {
    this->CopyGraphAndConfs(other, nullptr, nullptr);
  }
}

template <class T, unsigned D, class R, class S, class C>
uint64_t QZDBMCMolTmplt<T, D, R, S, C>::GetDataType() const {
  return QZSystem::QZTypeId<QZDBMCMolTmplt>;
}

template <class T, unsigned D, class R, class S, class C>
bool QZDBMCMolTmplt<T, D, R, S, C>::IsDataType(uint64_t id) const {
  return id == QZSystem::QZTypeId<QZDBMCMolTmplt> || QZMCMolBase::IsDataType(id);
}

template <class T, unsigned D, class R, class S, class C>
QZDBMCMolTmplt<T, D, R, S, C>* QZDBMCMolTmplt<T, D, R, S, C>::CreateMCMolCopy() const {
  return new QZDBMCMolTmplt(*this);
}

template <class T, unsigned D, class R, class S, class C>
void QZDBMCMolTmplt<T, D, R, S, C>::Clear() {
  this->Parts().ClearBytes();
  // Gives Slots::Clear live objects to work on without decoding content that is about to be
  // dropped.
  this->Parts().ExpandEmpty();
  Slots::Clear();
}

template <class T, unsigned D, class R, class S, class C>
void QZDBMCMolTmplt<T, D, R, S, C>::ClearData() {
  this->Parts().Mark();
  Slots::ClearData();
}

template <class T, unsigned D, class R, class S, class C>
bool QZDBMCMolTmplt<T, D, R, S, C>::CopyFrom(const QZMolBase& source) {
  // A packed molecule copied into itself needs its content back first.
  if (&source == this) {
    UnCompress();
  } else {
    this->Parts().ExpandEmpty();
  }
  return Slots::CopyFrom(source);
}

template <class T, unsigned D, class R, class S, class C>
bool QZDBMCMolTmplt<T, D, R, S, C>::CopyFrom(const QZMCMolBase& source, QZAtomBase** atomMap,
                                             QZBondBase** bondMap) {
  if (&source == this) {
    this->Parts().Mark();
  } else {
    this->Parts().ExpandEmpty();
  }
  return Slots::CopyFrom(source, atomMap, bondMap);
}

template <class T, unsigned D, class R, class S, class C>
bool QZDBMCMolTmplt<T, D, R, S, C>::SetEnergy(float energy) {
  QZConfBase* active = this->EditActive();
  return active && active->SetEnergy(energy);
}

// Answers 0.0 without an active conformer, which a caller cannot tell from a stored energy of
// zero.
template <class T, unsigned D, class R, class S, class C>
double QZDBMCMolTmplt<T, D, R, S, C>::GetEnergy() const {
  const QZConfBase* active = this->GetActive();
  return active ? active->GetEnergy() : 0.0;
}

template <class T, unsigned D, class R, class S, class C>
bool QZDBMCMolTmplt<T, D, R, S, C>::SetDimension(uint32_t dimension) {
  QZConfBase* active = this->EditActive();
  return active && active->SetDimension(dimension);
}

template <class T, unsigned D, class R, class S, class C>
uint32_t QZDBMCMolTmplt<T, D, R, S, C>::GetDimension() const {
  const QZConfBase* active = this->GetActive();
  return active ? active->GetDimension() : 0;
}

template <class T, unsigned D, class R, class S, class C>
bool QZDBMCMolTmplt<T, D, R, S, C>::Compress() {
  return this->Parts().Compress();
}

template <class T, unsigned D, class R, class S, class C>
bool QZDBMCMolTmplt<T, D, R, S, C>::UnCompress() {
  return this->Parts().UnCompress();
}

// The template members are defined in this source file, so other files can only link to
// combinations instantiated here; a new one needs its own set of lines.
template class QZDBMCMolState<QZGraphMolRecord, QZMCMolImpl<float, 3>>;
template class QZMCMolSlots<float, 3, QZGraphMolRecord, QZMCMolImpl<float, 3>, QZFloatConf,
                            QZDBMCMolState<QZGraphMolRecord, QZMCMolImpl<float, 3>>>;
template class QZDBMCMolTmplt<float, 3, QZGraphMolRecord, QZMCMolImpl<float, 3>, QZFloatConf>;

// The inline NewConf overloads call NewConfFromArray: one instance per coordinate type (see the
// other multi-conformer classes).
using QZDBMCMolSlots = QZMCMolSlots<float, 3, QZGraphMolRecord, QZMCMolImpl<float, 3>, QZFloatConf,
                                    QZDBMCMolState<QZGraphMolRecord, QZMCMolImpl<float, 3>>>;
// Instantiating the class does not instantiate its member templates, so each element type is named
// separately.
template QZConfBase* QZDBMCMolSlots::NewConfFromArray(const float*);
template QZConfBase* QZDBMCMolSlots::NewConfFromArray(const double*);
template QZConfBase* QZDBMCMolSlots::NewConfFromArray(const long double*);
template QZConfBase* QZDBMCMolSlots::NewConfFromArray(const QZPlatform::QZHalfFloat*);

}  // namespace QZChem
