/*
 * Describes the chemistry classes to the Python runtime: a name, a C++ type text and a destroy
 * function for each, plus the casts that let a derived object stand in for an interface. Type is
 * the index shared by both static arrays, so a value cast to std::size_t finds its slot in either.
 * The first call of ChemTypeTable runs MakeTable, which points resolved at descriptors and then
 * adds the casts. TypeOf goes through that table, so asking for a descriptor is enough to get it
 * built.
 */
#include "python/qzchem/qzchemtypes.h"

#include "bio/qzdesignunit.h"
#include "bio/qzresiduepredicates.h"
#include "chem/model/qzgraphmol.h"
#include "chem/model/qzmol.h"
#include "chem/perception/qzatomfunctors.h"
#include "foundation/qzfunctors.h"

namespace QZPyChem {

namespace {

using AtomPredicate = QZSystem::QZUnaryPredicate<QZChem::QZAtomBase>;
using IsTrueAtom = QZSystem::QZIsTrue<QZChem::QZAtomBase>;

// The void pointer must be exactly the T* that was wrapped, because the cast back adjusts nothing.
template <class T>
void Destroy(void* pointer) {
  delete static_cast<T*>(pointer);
}

// The handles are not molecules themselves: they convert to the molecule they hold.
template <class Handle, class Held>
void* HeldMolecule(void* pointer) {
  // Binding to Held& invokes the handle's own conversion, so held refers to the molecule inside
  // the handle and not to the handle's address.
  Held& held = *static_cast<Handle*>(pointer);
  // The upcast must happen before the type is lost to void*, since a base subobject may lie at
  // another address.
  return static_cast<QZChem::QZMolBase*>(&held);
}

template <class Predicate>
void* AsAtomPredicate(void* pointer) {
  // Two casts are needed: the first recovers the concrete type that was stored, the second moves
  // to its AtomPredicate base. Going from void* straight to the base would skip any address
  // adjustment.
  return static_cast<AtomPredicate*>(static_cast<Predicate*>(pointer));
}

// In the order of Type. The interfaces have no destroy function: the module never owns an object
// through them.
QZPy::TypeInfo descriptors[] = {
    {"_p_QZChem__QZMolBase", "QZChem::QZMolBase *", nullptr},
    {"_p_QZBio__QZDesignUnit", "QZBio::QZDesignUnit *", &Destroy<QZBio::QZDesignUnit>},
    {"_p_QZChem__QZUnaryAtomPred", "QZChem::QZUnaryAtomPred *", nullptr},
    {"_p_QZChem__QZGraphMol", "QZChem::QZGraphMol *", &Destroy<QZChem::QZGraphMol>},
    {"_p_QZChem__QZMol", "QZChem::QZMol *", &Destroy<QZChem::QZMol>},
    {"_p_QZChem__QZIsTrueAtom", "QZChem::QZIsTrueAtom *", &Destroy<IsTrueAtom>},
    {"_p_QZChem__QZIsHeavy", "QZChem::QZIsHeavy *", &Destroy<QZChem::QZIsHeavy>},
    {"_p_QZChem__QZHasAtomicNum", "QZChem::QZHasAtomicNum *", &Destroy<QZChem::QZHasAtomicNum>},
    {"_p_QZBio__QZIsWater", "QZBio::QZIsWater *", &Destroy<QZBio::QZIsWater>},
    {"_p_QZBio__QZAtomMatchResidue", "QZBio::QZAtomMatchResidue *",
     &Destroy<QZBio::QZAtomMatchResidue>},
};
// This catches a missing or extra entry, but not two swapped ones; a new Type needs its descriptor
// at the same position.
static_assert(sizeof(descriptors) / sizeof(descriptors[0]) == static_cast<std::size_t>(Type::Count),
              "one descriptor per Type");

QZPy::TypeInfo* resolved[static_cast<std::size_t>(Type::Count)];

// Used instead of TypeOf while the table is being built: TypeOf calls ChemTypeTable, which would
// re-enter the initialization of its own static.
QZPy::TypeInfo* Own(Type type) { return &descriptors[static_cast<std::size_t>(type)]; }

QZPy::ModuleTable MakeTable() {
  for (std::size_t i = 0; i < static_cast<std::size_t>(Type::Count); ++i) {
    resolved[i] = &descriptors[i];
  }
  // The interface comes first, the concrete type second, then the function that turns a pointer to
  // the second into a pointer to the first.
  QZPy::AddCast(Own(Type::MolBase), Own(Type::GraphMol), &HeldMolecule<QZChem::QZGraphMol, QZChem::QZMolBase>);
  QZPy::AddCast(Own(Type::MolBase), Own(Type::Mol), &HeldMolecule<QZChem::QZMol, QZChem::QZMCMolBase>);
  QZPy::AddCast(Own(Type::UnaryAtomPred), Own(Type::IsTrueAtom), &AsAtomPredicate<IsTrueAtom>);
  QZPy::AddCast(Own(Type::UnaryAtomPred), Own(Type::IsHeavy), &AsAtomPredicate<QZChem::QZIsHeavy>);
  QZPy::AddCast(Own(Type::UnaryAtomPred), Own(Type::HasAtomicNum),
                &AsAtomPredicate<QZChem::QZHasAtomicNum>);
  QZPy::AddCast(Own(Type::UnaryAtomPred), Own(Type::IsWater), &AsAtomPredicate<QZBio::QZIsWater>);
  QZPy::AddCast(Own(Type::UnaryAtomPred), Own(Type::AtomMatchResidue),
                &AsAtomPredicate<QZBio::QZAtomMatchResidue>);
  return QZPy::ModuleTable{resolved, static_cast<std::size_t>(Type::Count)};
}

}  // namespace

QZPy::TypeInfo* TypeOf(Type type) {
  // The slot is read on each call and not cached, so callers get whatever descriptor the table
  // holds at that moment.
  return ChemTypeTable()->types[static_cast<std::size_t>(type)];
}

QZPy::ModuleTable* ChemTypeTable() {
  // A function-local static is initialized once, so the casts are added a single time, and callers
  // share one table.
  static QZPy::ModuleTable table = MakeTable();
  return &table;
}

}  // namespace QZPyChem
