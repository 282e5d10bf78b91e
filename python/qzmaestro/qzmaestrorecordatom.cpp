// MaestroAtom: one row of an entry's atom table, seen field by field; `properties` is a view of
// the atom's own map.
#include <Python.h>

#include "maestro/qzmaestrorecords.h"
#include "python/qzmaestro/qzmaestroclassfunctions.h"
#include "python/qzmaestro/qzmaestrorecordmembers.h"
#include "python/runtime/qzpymethods.h"

namespace QZPyMaestro {

namespace {

using QZMaestro::MaestroAtom;
using Lifecycle = RecordLifecycle<MaestroAtom>;

// Puts the functions of MaestroAtom into the module's method table while static objects are being
// initialized; none of them is called from here. Each stem below is a template argument of
// MemberAccessors, which appends "_get" and "_set", so "MaestroAtom_x" yields two functions. The
// stems are named arrays because a string literal cannot be a template argument. Scalars and texts
// cross as independent values, while the properties getter returns a view that keeps its atom's
// Python object referenced.
constexpr char kAtomicNumber[] = "MaestroAtom_atomic_number";
constexpr char kX[] = "MaestroAtom_x";
constexpr char kY[] = "MaestroAtom_y";
constexpr char kZ[] = "MaestroAtom_z";
constexpr char kFormalCharge[] = "MaestroAtom_formal_charge";
constexpr char kAtomName[] = "MaestroAtom_atom_name";
constexpr char kResidueName[] = "MaestroAtom_residue_name";
constexpr char kResidueNumber[] = "MaestroAtom_residue_number";
constexpr char kChainId[] = "MaestroAtom_chain_id";
constexpr char kInsertCode[] = "MaestroAtom_insert_code";
constexpr char kBfactor[] = "MaestroAtom_bfactor";
constexpr char kOccupancy[] = "MaestroAtom_occupancy";
constexpr char kIsLigandAtom[] = "MaestroAtom_is_ligand_atom";
constexpr char kProperties[] = "MaestroAtom_properties";

// New hands back a default atom in an owning wrapper. Delete first retires the views of the atom's
// properties, but only when the wrapper owns the atom; an atom shown as an element of a vector
// belongs to that vector.
const QZPy::MethodRegistration kAtomMethods{
    {"new_MaestroAtom", &Lifecycle::New, METH_NOARGS, nullptr},
    {"delete_MaestroAtom", &Lifecycle::Delete, METH_O, nullptr},
    {"MaestroAtom_swigregister", &Lifecycle::Register, METH_O, nullptr},
    {"MaestroAtom_swiginit", &InitInstance, METH_VARARGS, nullptr},
};

// secondary_structure, isotope, partial_charge and implicit_hydrogens stay native: the reader
// fills them, copies of the record carry them, and Python has no accessor for them.
const MemberRegistration kAtomMembers{
    &MemberAccessors<kAtomicNumber, &MaestroAtom::atomic_number>::Register,
    &MemberAccessors<kX, &MaestroAtom::x>::Register,
    &MemberAccessors<kY, &MaestroAtom::y>::Register,
    &MemberAccessors<kZ, &MaestroAtom::z>::Register,
    &MemberAccessors<kFormalCharge, &MaestroAtom::formal_charge>::Register,
    &MemberAccessors<kAtomName, &MaestroAtom::atom_name>::Register,
    &MemberAccessors<kResidueName, &MaestroAtom::residue_name>::Register,
    &MemberAccessors<kResidueNumber, &MaestroAtom::residue_number>::Register,
    &MemberAccessors<kChainId, &MaestroAtom::chain_id>::Register,
    &MemberAccessors<kInsertCode, &MaestroAtom::insert_code>::Register,
    &MemberAccessors<kBfactor, &MaestroAtom::bfactor>::Register,
    &MemberAccessors<kOccupancy, &MaestroAtom::occupancy>::Register,
    &MemberAccessors<kIsLigandAtom, &MaestroAtom::is_ligand_atom>::Register,
    &MemberAccessors<kProperties, &MaestroAtom::properties>::Register,
};

}  // namespace

}  // namespace QZPyMaestro
