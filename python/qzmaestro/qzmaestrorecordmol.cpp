// MaestroMol: one connection-table entry; its atoms, bonds and ct_properties are views of the
// entry's own containers, and NumAtoms/NumBonds/ToString read it.
#include <Python.h>

#include "maestro/qzmaestrorecords.h"
#include "python/qzmaestro/qzmaestroclassfunctions.h"
#include "python/qzmaestro/qzmaestroguard.h"
#include "python/qzmaestro/qzmaestrorecordmembers.h"
#include "python/qzmaestro/qzmaestrotypes.h"
#include "python/runtime/qzpyarguments.h"
#include "python/runtime/qzpymethods.h"

namespace QZPyMaestro {

namespace {

using QZMaestro::MaestroMol;
using Lifecycle = RecordLifecycle<MaestroMol>;

// Exposes MaestroMol to Python: three read-only calls written out here, and creation, deletion and
// field access taken from the shared record templates. The calls resolve their argument through
// ConstSelf and run the native method inside Guarded, so that no C++ exception reaches the
// interpreter. Both tables at the end fill the module's method table during static initialization.
constexpr const char* kConstMolText = "QZMaestro::MaestroMol const *";

// A null result means the Python error is already set, so callers return nullptr at once. The
// message names the const pointer type, unlike the accessors, which use the non-const text of
// RecordClass.
const MaestroMol* ConstSelf(PyObject* self, const char* function) {
  return SelfArgument<const MaestroMol>(self, Type::MaestroMol, function, kConstMolText);
}

PyObject* NumAtoms(PyObject* /*module*/, PyObject* self) {
  const MaestroMol* mol = ConstSelf(self, "MaestroMol_NumAtoms");
  if (mol == nullptr) return nullptr;
  return Guarded([&]() { return QZPy::FromSize(mol->NumAtoms()); });
}

PyObject* NumBonds(PyObject* /*module*/, PyObject* self) {
  const MaestroMol* mol = ConstSelf(self, "MaestroMol_NumBonds");
  if (mol == nullptr) return nullptr;
  return Guarded([&]() { return QZPy::FromSize(mol->NumBonds()); });
}

PyObject* ToString(PyObject* /*module*/, PyObject* self) {
  const MaestroMol* mol = ConstSelf(self, "MaestroMol_ToString");
  if (mol == nullptr) return nullptr;
  return Guarded([&]() { return QZPy::FromText(mol->ToString()); });
}

constexpr char kTitle[] = "MaestroMol_title";
constexpr char kAtoms[] = "MaestroMol_atoms";
constexpr char kBonds[] = "MaestroMol_bonds";
constexpr char kCtProperties[] = "MaestroMol_ct_properties";

const QZPy::MethodRegistration kMolMethods{
    {"new_MaestroMol", &Lifecycle::New, METH_NOARGS, nullptr},
    {"delete_MaestroMol", &Lifecycle::Delete, METH_O, nullptr},
    {"MaestroMol_NumAtoms", &NumAtoms, METH_O, nullptr},
    {"MaestroMol_NumBonds", &NumBonds, METH_O, nullptr},
    {"MaestroMol_ToString", &ToString, METH_O, nullptr},
    {"MaestroMol_swigregister", &Lifecycle::Register, METH_O, nullptr},
    {"MaestroMol_swiginit", &InitInstance, METH_VARARGS, nullptr},
};

// The title is copied both ways. Assigning atoms or bonds replaces the whole vector and retires
// the views of its old elements; assigning a vector to itself changes nothing.
const MemberRegistration kMolMembers{
    &MemberAccessors<kTitle, &MaestroMol::title>::Register,
    &MemberAccessors<kAtoms, &MaestroMol::atoms>::Register,
    &MemberAccessors<kBonds, &MaestroMol::bonds>::Register,
    &MemberAccessors<kCtProperties, &MaestroMol::ct_properties>::Register,
};

}  // namespace

}  // namespace QZPyMaestro
