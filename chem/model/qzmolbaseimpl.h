// QZMolBaseImpl<A,B>: the molecule record of the graph molecule (and of the multi-conformer and
// query molecules): the record core plus the cells in which the atom objects of class A and the
// bond objects of class B live.
#ifndef QZ_CHEM_MODEL_QZMOLBASEIMPL_H
#define QZ_CHEM_MODEL_QZMOLBASEIMPL_H

#include <algorithm>         // for std::min
#include <cstddef>           // for size_t
#include <cstdint>           // for uint32_t
#include <initializer_list>  // for std::initializer_list
#include <new>               // for placement new
#include <type_traits>       // for std::false_type, std::true_type, std::void_t
#include <utility>           // for std::declval
#include <vector>            // for std::vector

#include "chem/model/qzmolbase.h"          // for QZChem::QZBondRequest
#include "chem/model/qzmolbaseimplcore.h"  // for QZChem::QZMolBaseImplCore
#include "foundation/qzcellstore.h"        // for QZSystem::QZCellStore
#include "foundation/qztypeid.h"           // for QZSystem::QZNameText, QZSystem::QZCloseTemplate

namespace QZChem {

// The size of a cell that holds one T and, while free, the free-list link.
template <class T>
constexpr size_t QZCellSizeOf() {
  constexpr size_t align = alignof(T) > alignof(void*) ? alignof(T) : alignof(void*);
  return (sizeof(T) + align - 1) / align * align;
}

// Whether atom objects of class A can be made new atoms again in place (A::Refill), keeping
// their storage: the graph atom can; the query atom, whose expressions would have to go as well,
// cannot.
template <class A, class = void>
struct QZRefillsAtoms : std::false_type {};
template <class A>
struct QZRefillsAtoms<A, std::void_t<decltype(std::declval<A&>().Refill(nullptr, 0u))>>
    : std::true_type {};

// A molecule of up to 32 atoms and 32 bonds needs no allocation for the objects themselves:
// each kind has an inline block of 32 cells; further blocks are taken when no cell is free and
// given back only by Clear and the destructor. Free heap cells are reused before the inline ones,
// the most recently freed first. The first further block has 32 cells and each after it twice as
// many, up to 64 KiB: a protein of 10^5 atoms takes about 140 blocks, each below the size from
// which the heap maps a block of its own (and unmaps it when it is freed), rather than 3,000.
// A is constructed as A(parent, index) or A(parent, index, source atom), B as
// B(parent, begin, end, index).
template <class A, class B>
class QZMolBaseImpl final : public QZMolBaseImplCore {
 public:
  static constexpr auto QZTypeNameText = QZSystem::QZCloseTemplate(
      QZSystem::QZNameText("class QZChem::QZMolBaseImpl<") + QZSystem::QZTypeName<A>::text +
      QZSystem::QZNameText(",") + QZSystem::QZTypeName<B>::text);
  static constexpr size_t CellsPerBlock = 32;
  static constexpr size_t LargestBlockBytes = size_t{64} << 10;

  explicit QZMolBaseImpl(QZMolBase* owner) : QZMolBaseImplCore(owner) {}
  ~QZMolBaseImpl() override {
    DestroyKeptAtoms();
    DestroyObjects();
  }

  // Extra blocks taken beyond the inline ones.
  size_t ExtraAtomBlocks() const { return atomCells_.BlockCount(); }
  size_t ExtraBondBlocks() const { return bondCells_.BlockCount(); }

  // Makes room in heap cells for atoms and bonds objects, so that the objects made next live
  // outside the molecule object (free heap cells are taken before the inline ones) and
  // SwapContent can hand them over. Atom objects kept for a refill and heap cells already free
  // (the cells of the bonds that a refill destroyed) count as room; blocks are added for the rest.
  void ReserveHeapCells(size_t atoms, size_t bonds) {
    atoms -= std::min(atoms, keptAtoms_.size());
    atoms -= std::min(atoms, atomCells_.FreeHeapCells());
    bonds -= std::min(bonds, bondCells_.FreeHeapCells());
    for (size_t room = 0; room < atoms;) room += atomCells_.AddBlock();
    for (size_t room = 0; room < bonds;) room += bondCells_.AddBlock();
  }

  // Exchanges the whole content with other's without copying it: the atom and bond objects stay
  // where they are and change molecule, told so as tells says. False, with both records unchanged,
  // when an object of either lives in the inline cells, which cannot change molecule; the owners'
  // generic data are not touched.
  bool SwapContent(QZMolBaseImpl& other, QZSwapTells tells = QZSwapTells::kBoth) {
    if (&other == this) return true;
    for (const QZMolBaseImpl* record : {this, &other}) {
      if (!record->atomCells_.EmbeddedCellsFree() || !record->bondCells_.EmbeddedCellsFree())
        return false;
    }
    atomCells_.SwapHeapBlocks(other.atomCells_);
    // Kept atoms live in the heap blocks too (the embedded cells are free) and go with them.
    keptAtoms_.swap(other.keptAtoms_);
    bondCells_.SwapHeapBlocks(other.bondCells_);
    SwapFields(other);
    if (tells != QZSwapTells::kNeither) NameOwner(Owner());
    if (tells == QZSwapTells::kBoth) other.NameOwner(other.Owner());
    return true;
  }

  // Makes every atom and bond name owner as its molecule; owner itself is neither told nor used.
  // For a content that is to be swapped into owner (SwapContent with QZSwapTells::kNeither) by
  // another thread: named here, while the objects are in this thread's cache. Until then this
  // record is fit only to be swapped, refilled or destroyed, or to be given back its own owner
  // (NameOwner(Owner())).
  void NameOwner(QZMolBase* owner) {
    for (QZAtomBase* atom : AtomObjects()) static_cast<A*>(atom)->SetParent(owner);
    for (QZBondBase* bond : BondObjects()) static_cast<B*>(bond)->SetParent(owner);
  }

 private:
  template <class Store>
  static void* TakeCell(Store& cells) {
    if (!cells.HasFree()) cells.AddBlock();
    return cells.Pop();
  }

  QZAtomBase* ConstructAtom(uint32_t index, uint32_t atomicNumber) override {
    A* atom = nullptr;
    if constexpr (QZRefillsAtoms<A>::value) {
      if (!keptAtoms_.empty()) {
        atom = keptAtoms_.back();
        keptAtoms_.pop_back();
        atom->Refill(Owner(), index);
      }
    }
    if (!atom) atom = new (TakeCell(atomCells_)) A(Owner(), index);
    atom->SetAtomicNumOfNew(atomicNumber);
    return atom;
  }
  QZAtomBase* ConstructAtom(uint32_t index, const QZAtomBase& source) override {
    return new (TakeCell(atomCells_)) A(Owner(), index, source);
  }
  QZBondBase* ConstructBond(QZAtomBase* begin, QZAtomBase* end, uint32_t index) override {
    return new (TakeCell(bondCells_)) B(Owner(), begin, end, index);
  }
  // The atoms that may be bonded are this record's, so exactly A; the calls need no dispatch.
  void ConstructBonds(const QZBondRequest* bonds, size_t count) override {
    for (size_t k = 0; k < count; ++k) {
      QZAtomBase* begin = bonds[k].begin;
      QZAtomBase* end = bonds[k].end;
      if (!MayBond(begin) || !MayBond(end)) continue;
      B* bond = new (TakeCell(bondCells_)) B(Owner(), begin, end, GetMaxBondIdx());
      // NewBonds clears the perceived flags and notes the change once for all the bonds.
      bond->SetOrderOfNew(bonds[k].order);
      if (begin) static_cast<A*>(begin)->ListNewBond(bond);
      if (end) static_cast<A*>(end)->ListNewBond(bond);
      AppendBond(bond);
    }
  }
  // The objects in the cells are exactly A and B, so the calls need no dispatch.
  void AttachCopiedEnd(QZBondBase* bond, QZAtomBase* atom, bool atBegin) override {
    static_cast<B*>(bond)->StoreEnd(atBegin, atom);
    static_cast<A*>(atom)->A::AddBond(bond);
  }
  void DestroyAtom(QZAtomBase* atom) override {
    A* object = static_cast<A*>(atom);
    object->~A();
    atomCells_.Push(object);
  }
  void DestroyBond(QZBondBase* bond) override {
    B* object = static_cast<B*>(bond);
    object->~B();
    bondCells_.Push(object);
  }
  void ResetAtomCells() override { atomCells_.Reset(); }
  void ResetBondCells() override { bondCells_.Reset(); }
  // Kept in reverse, so that atom 0 of the old content becomes atom 0 of the new one, with the
  // generic data in the order the new one is likely to set them.
  void KeepAtomsForRefill() override {
    const std::vector<QZAtomBase*>& atoms = AtomObjects();
    if constexpr (QZRefillsAtoms<A>::value) {
      for (auto atom = atoms.rbegin(); atom != atoms.rend(); ++atom)
        keptAtoms_.push_back(static_cast<A*>(*atom));
    } else {
      if (atoms.empty()) return;
      for (QZAtomBase* atom : atoms) DestroyAtom(atom);
      atomCells_.Reset();
    }
  }
  bool DestroyKeptAtoms() override {
    if (keptAtoms_.empty()) return false;
    for (A* atom : keptAtoms_) DestroyAtom(atom);
    keptAtoms_.clear();
    return true;
  }

  QZSystem::QZCellStore<QZCellSizeOf<A>(), CellsPerBlock, LargestBlockBytes> atomCells_;
  // Atom objects that ClearForRefill kept, in their cells, each still holding what it held; the
  // next one reused is at the back.
  std::vector<A*> keptAtoms_;
  QZSystem::QZCellStore<QZCellSizeOf<B>(), CellsPerBlock, LargestBlockBytes> bondCells_;
};

}  // namespace QZChem

#endif
