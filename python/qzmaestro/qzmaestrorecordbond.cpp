// MaestroBond: one row of an entry's bond table (0-based atom indices and the bond order).
#include <Python.h>

#include "maestro/qzmaestrorecords.h"
#include "python/qzmaestro/qzmaestroclassfunctions.h"
#include "python/qzmaestro/qzmaestrorecordmembers.h"
#include "python/runtime/qzpymethods.h"

namespace QZPyMaestro {

namespace {

using QZMaestro::MaestroBond;
using Lifecycle = RecordLifecycle<MaestroBond>;

// Registers creation, deletion and the field accessors of MaestroBond during static
// initialization, with the names below as stems for "_get" and "_set".
constexpr char kAtom1Index[] = "MaestroBond_atom1_index";
constexpr char kAtom2Index[] = "MaestroBond_atom2_index";
constexpr char kOrder[] = "MaestroBond_order";

// A bond has no container members, so Delete finds no views to retire before it destroys the
// record.
const QZPy::MethodRegistration kBondMethods{
    {"new_MaestroBond", &Lifecycle::New, METH_NOARGS, nullptr},
    {"delete_MaestroBond", &Lifecycle::Delete, METH_O, nullptr},
    {"MaestroBond_swigregister", &Lifecycle::Register, METH_O, nullptr},
    {"MaestroBond_swiginit", &InitInstance, METH_VARARGS, nullptr},
};

// A setter checks only that the value converts to the field's type; an index is not compared with
// an atom table.
const MemberRegistration kBondMembers{
    &MemberAccessors<kAtom1Index, &MaestroBond::atom1_index>::Register,
    &MemberAccessors<kAtom2Index, &MaestroBond::atom2_index>::Register,
    &MemberAccessors<kOrder, &MaestroBond::order>::Register,
};

}  // namespace

}  // namespace QZPyMaestro
