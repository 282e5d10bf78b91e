// The database-backed multi-conformer molecule: a float multi-conformer molecule that can pack
// itself with all its conformers into the bytes of one compressed multi-conformer record
// (Compress), dropping its graph and conformers, and rebuild them from those bytes on demand
// (UnCompress). Type code 5 of the multi-conformer factory.
#ifndef QZ_CHEM_MODEL_QZDBMCMOLECULE_H
#define QZ_CHEM_MODEL_QZDBMCMOLECULE_H

#include <cstdint>  // for uint32_t, uint64_t
#include <memory>   // for std::unique_ptr
#include <string>   // for std::string

#include "chem/model/qzconftmplt.h"      // for QZChem::QZFloatConf
#include "chem/model/qzgraphmolecule.h"  // for QZChem::QZGraphMolRecord
#include "chem/model/qzmcmolbase.h"      // for QZChem::QZMCMolBase
#include "chem/model/qzmcmolimpl.h"      // for QZChem::QZMCMolImpl
#include "chem/model/qzmcmolslots.h"     // for QZChem::QZMCMolSlots
#include "foundation/qztypeid.h"         // for QZSystem::QZNameText, QZSystem::QZCloseTemplate

namespace QZChem {

// The state of the molecule: the graph record R and conformer store S while expanded (both null
// while packed), the bytes of the last packing, and whether the molecule changed since. Only the
// molecule's own slots that change it mark it; edits through its atoms, bonds, conformers, groups
// or generic data do not, so packing an unmarked molecule that holds bytes keeps the old bytes.
template <class R, class S>
class QZDBMCMolState {
 public:
  // Expanded, empty (no conformer yet) and not marked.
  explicit QZDBMCMolState(QZMCMolBase* owner);
  QZDBMCMolState(const QZDBMCMolState&) = delete;
  QZDBMCMolState& operator=(const QZDBMCMolState&) = delete;
  ~QZDBMCMolState();

  bool IsCompressed() const { return !graph_; }
  bool IsModified() const { return modified_; }
  void Mark() { modified_ = true; }
  // Empty until the first packing.
  const std::string& Bytes() const { return bytes_; }

  // The parts for the slots that change the molecule; mark it. A packed molecule is expanded
  // first rather than edited without its content.
  R& EditGraph();
  S& EditStore();
  // A packed molecule reads as an empty one without conformers.
  const R& ViewGraph() const;
  const S& ViewStore() const;

  // Encodes when the molecule is marked, or holds no bytes yet and has atoms (an empty molecule
  // that never held bytes stays without); then drops the conformers, the graph and the generic
  // data that the bytes carry (the entries under unnamed tags, which no record carries, stay). A
  // successful encoding clears the mark. False, with the molecule unchanged, when the encoding
  // fails or no codec is installed.
  bool Compress();
  // A new graph and store with one empty active conformer (which marks), then filled from the
  // bytes, which clears the mark after a whole read. False when the bytes cannot be read: the
  // molecule keeps what was read, its mark and its bytes.
  bool UnCompress();
  // Empty parts in place of packed ones, without reading the bytes: for content about to be
  // replaced. Marks.
  void ExpandEmpty();
  void ClearBytes() { bytes_.clear(); }
  // Another molecule's bytes and mark, and packed when it is packed: the start of a copy.
  void CopyStateOf(const QZDBMCMolState& other);

 private:
  QZMCMolBase* owner_;
  bool modified_ = false;
  std::string bytes_;
  std::unique_ptr<S> store_;
  std::unique_ptr<R> graph_;
};

// Every slot behaves as in the float multi-conformer molecule, except that the energy and
// dimension slots answer false or 0 silently without an active conformer and the energy is
// returned as stored (a NaN too). Clear, ClearData, the copies into it, the type identifiers and
// the packing work while packed; other slots see a packed molecule as empty (UnCompress first).
template <class T, unsigned Dimension, class R, class S, class C>
class QZDBMCMolTmplt final : public QZMCMolSlots<T, Dimension, R, S, C, QZDBMCMolState<R, S>> {
  using Slots = QZMCMolSlots<T, Dimension, R, S, C, QZDBMCMolState<R, S>>;

 public:
  static constexpr auto QZTypeNameText = QZSystem::QZCloseTemplate(
      QZSystem::QZNameText("class QZChem::QZDBMCMolTmplt<") + QZSystem::QZTypeName<T>::text +
      QZSystem::QZNameText(",3,") + QZSystem::QZTypeName<R>::text + QZSystem::QZNameText(",") +
      QZSystem::QZTypeName<S>::text + QZSystem::QZNameText(",") + QZSystem::QZTypeName<C>::text);

  // An empty graph with one empty active conformer; marked.
  QZDBMCMolTmplt() = default;
  // One conformer from any molecule; marked by the conformer's creation.
  explicit QZDBMCMolTmplt(const QZMolBase& source) : Slots(source) {}
  // Other's bytes and mark; packed when other is packed, else expanded with copies of its graph
  // and live conformers (which marks it).
  QZDBMCMolTmplt(const QZDBMCMolTmplt& other);
  QZDBMCMolTmplt& operator=(const QZDBMCMolTmplt&) = delete;

  uint64_t GetDataType() const override;
  bool IsDataType(uint64_t id) const override;
  QZDBMCMolTmplt* CreateMCMolCopy() const override;
  // Empties the bytes too; leaves the molecule expanded with one empty active conformer.
  void Clear() override;
  void ClearData() override;
  bool CopyFrom(const QZMolBase& source) override;
  bool CopyFrom(const QZMCMolBase& source, QZAtomBase** atomMap, QZBondBase** bondMap) override;
  using Slots::SetEnergy;
  bool SetEnergy(float energy) override;
  double GetEnergy() const override;
  bool SetDimension(uint32_t dimension) override;
  uint32_t GetDimension() const override;
  bool Compress() override;
  bool UnCompress() override;

  bool IsCompressed() const { return this->Parts().IsCompressed(); }
  bool IsModified() const { return this->Parts().IsModified(); }
  const std::string& Bytes() const { return this->Parts().Bytes(); }
};

using QZDBMCMolecule =
    QZDBMCMolTmplt<float, 3, QZGraphMolRecord, QZMCMolImpl<float, 3>, QZFloatConf>;

extern template class QZDBMCMolState<QZGraphMolRecord, QZMCMolImpl<float, 3>>;
extern template class QZMCMolSlots<float, 3, QZGraphMolRecord, QZMCMolImpl<float, 3>, QZFloatConf,
                                   QZDBMCMolState<QZGraphMolRecord, QZMCMolImpl<float, 3>>>;
extern template class QZDBMCMolTmplt<float, 3, QZGraphMolRecord, QZMCMolImpl<float, 3>,
                                     QZFloatConf>;

}  // namespace QZChem

#endif
