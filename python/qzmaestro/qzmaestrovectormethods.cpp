// The method tables of MaestroAtomVector and MaestroBondVector: the same 31 functions for each
// record, in one order.
#include <Python.h>

#include "python/qzmaestro/qzmaestroclassfunctions.h"
#include "python/qzmaestro/qzmaestrovector.h"
#include "python/runtime/qzpymethods.h"

namespace QZPyMaestro {

namespace {

// Builds the table for one record by pairing each name with its function. A new operation needs a
// VectorOp value before Count, its name in VectorTexts and an entry here; names are looked up by
// enumerator, so an entry cannot pick up its neighbour's name by position.
template <class Record>
QZPy::MethodRegistration RegisterVector() {
  using Size = VectorSizeFunctions<Record>;
  using Ends = VectorEndFunctions<Record>;
  using Items = VectorItemFunctions<Record>;
  using Positions = VectorPositionFunctions<Record>;
  // The entries take raw character pointers into these strings. The texts are a function-local
  // static, so they exist by the time the constants below are initialised and outlive them at
  // exit.
  const VectorTexts& t = TextsOf<Record>();
  // The flag must match how the function reads its second parameter: METH_O passes the single
  // argument itself, as Pop expects, while METH_VARARGS passes a tuple, which Append unpacks. Init
  // is the one entry that is not instantiated per record: both classes share InitInstance.
  return QZPy::MethodRegistration{
      {t.Name(VectorOp::New), &Size::New, METH_VARARGS, nullptr},
      {t.Name(VectorOp::Delete), &Size::Delete, METH_O, nullptr},
      {t.Name(VectorOp::Iterator), &Positions::Iterator, METH_O, nullptr},
      {t.Name(VectorOp::Bool), &Size::Bool, METH_O, nullptr},
      {t.Name(VectorOp::Len), &Size::Len, METH_O, nullptr},
      {t.Name(VectorOp::DelItem), &Items::DelItem, METH_VARARGS, nullptr},
      {t.Name(VectorOp::GetItem), &Items::GetItem, METH_VARARGS, nullptr},
      {t.Name(VectorOp::SetItem), &Items::SetItem, METH_VARARGS, nullptr},
      {t.Name(VectorOp::Pop), &Ends::Pop, METH_O, nullptr},
      {t.Name(VectorOp::Append), &Ends::Append, METH_VARARGS, nullptr},
      {t.Name(VectorOp::Empty), &Size::Empty, METH_O, nullptr},
      {t.Name(VectorOp::Size), &Size::Size, METH_O, nullptr},
      {t.Name(VectorOp::Swap), &Size::Swap, METH_VARARGS, nullptr},
      {t.Name(VectorOp::Begin), &Positions::Begin, METH_O, nullptr},
      {t.Name(VectorOp::End), &Positions::End, METH_O, nullptr},
      {t.Name(VectorOp::RBegin), &Positions::RBegin, METH_O, nullptr},
      {t.Name(VectorOp::REnd), &Positions::REnd, METH_O, nullptr},
      {t.Name(VectorOp::Clear), &Size::Clear, METH_O, nullptr},
      {t.Name(VectorOp::GetAllocator), &Size::GetAllocator, METH_O, nullptr},
      {t.Name(VectorOp::PopBack), &Ends::PopBack, METH_O, nullptr},
      {t.Name(VectorOp::Erase), &Positions::Erase, METH_VARARGS, nullptr},
      {t.Name(VectorOp::PushBack), &Ends::PushBack, METH_VARARGS, nullptr},
      {t.Name(VectorOp::Front), &Ends::Front, METH_O, nullptr},
      {t.Name(VectorOp::Back), &Ends::Back, METH_O, nullptr},
      {t.Name(VectorOp::Assign), &Size::Assign, METH_VARARGS, nullptr},
      {t.Name(VectorOp::Resize), &Size::Resize, METH_VARARGS, nullptr},
      {t.Name(VectorOp::Insert), &Positions::Insert, METH_VARARGS, nullptr},
      {t.Name(VectorOp::Reserve), &Size::Reserve, METH_VARARGS, nullptr},
      {t.Name(VectorOp::Capacity), &Size::Capacity, METH_O, nullptr},
      {t.Name(VectorOp::Register), &Size::Register, METH_O, nullptr},
      {t.Name(VectorOp::Init), &InitInstance, METH_VARARGS, nullptr},
  };
}

// Built during static initialisation, before any code here is called; nothing else in this file
// refers to the two constants. A further record type would need its own constant as well as a
// VectorRecord specialisation and the instantiations in the function files.
const QZPy::MethodRegistration kAtomVectorMethods = RegisterVector<QZMaestro::MaestroAtom>();
const QZPy::MethodRegistration kBondVectorMethods = RegisterVector<QZMaestro::MaestroBond>();

}  // namespace

}  // namespace QZPyMaestro
