/*
 * Keeps one descriptor per native type, indexed by Type: a mangled name, a readable type text and
 * a destroy function, or null where this module destroys nothing. The first call of
 * MaestroTypeTable runs MakeTable, which points the resolved slots at these descriptors, registers
 * the upcasts between the error classes and wraps the slots in a table. TypeOf reads its slot
 * through that table, so it too can trigger the building. Descriptor order and enum order must
 * agree, since the enum value is the only link between them.
 */
#include "python/qzmaestro/qzmaestrotypes.h"

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "maestro/qzmaestrodesignunitreader.h"
#include "maestro/qzmaestroentryreader.h"
#include "maestro/qzmaestroentrywriter.h"
#include "maestro/qzmaestroerrors.h"
#include "maestro/qzmaestroreader.h"
#include "maestro/qzmaestrorecords.h"
#include "maestro/qzmaestrotagconverter.h"
#include "maestro/qzmaestrowriter.h"
#include "maestro/qzmolconverter.h"

namespace QZPyMaestro {

namespace {

// Gives every destructible type the same void* signature for its descriptor. The pointer must have
// been made from a T*, and T must be a complete type here, which is why the class headers are
// included.
template <class T>
void Destroy(void* pointer) {
  delete static_cast<T*>(pointer);
}

// Goes through From first, so that the compiler can adjust the address to the To base. Casting the
// void* straight to To would skip that adjustment.
template <class From, class To>
void* Upcast(void* pointer) {
  return static_cast<To*>(static_cast<From*>(pointer));
}

using QZMaestro::MaestroAtom;
using QZMaestro::MaestroBond;
using StringMap = std::map<std::string, std::string>;

// In the order of Type.
QZPy::TypeInfo descriptors[] = {
    {"_p_QZBio__QZDesignUnit", "QZBio::QZDesignUnit *", nullptr},
    {"_p_QZChem__QZMolBase", "QZChem::QZMolBase *", nullptr},
    {"_p_QZChem__QZUnaryAtomPred", "QZChem::QZUnaryAtomPred *", nullptr},
    {"_p_QZMaestro__MaestroAtom", "QZMaestro::MaestroAtom *", &Destroy<MaestroAtom>},
    {"_p_QZMaestro__MaestroBond", "QZMaestro::MaestroBond *", &Destroy<MaestroBond>},
    {"_p_QZMaestro__MaestroMol", "QZMaestro::MaestroMol *", &Destroy<QZMaestro::MaestroMol>},
    {"_p_std__vectorT_QZMaestro__MaestroAtom_std__allocatorT_QZMaestro__MaestroAtom_t_t",
     "std::vector< QZMaestro::MaestroAtom > *", &Destroy<std::vector<MaestroAtom>>},
    {"_p_std__vectorT_QZMaestro__MaestroBond_std__allocatorT_QZMaestro__MaestroBond_t_t",
     "std::vector< QZMaestro::MaestroBond > *", &Destroy<std::vector<MaestroBond>>},
    {"_p_std__mapT_std__string_std__string_std__lessT_std__string_t_std__allocatorT_std__pairT_"
     "std__string_const_std__string_t_t_t",
     "std::map< std::string,std::string > *", &Destroy<StringMap>},
    {"_p_swig__SwigPyIterator", "swig::SwigPyIterator *", &DestroyIterator},
    {"_p_std__allocatorT_QZMaestro__MaestroAtom_t", "std::allocator< QZMaestro::MaestroAtom > *",
     &Destroy<std::allocator<MaestroAtom>>},
    {"_p_std__allocatorT_QZMaestro__MaestroBond_t", "std::allocator< QZMaestro::MaestroBond > *",
     &Destroy<std::allocator<MaestroBond>>},
    {"_p_std__allocatorT_std__pairT_std__string_const_std__string_t_t",
     "std::allocator< std::pair< std::string const,std::string > > *",
     &Destroy<StringMap::allocator_type>},
    {"_p_QZMaestro__QZMaestroError", "QZMaestro::QZMaestroError *",
     &Destroy<QZMaestro::QZMaestroError>},
    {"_p_QZMaestro__MaestroParseError", "QZMaestro::MaestroParseError *",
     &Destroy<QZMaestro::MaestroParseError>},
    {"_p_QZMaestro__MaestroConvertError", "QZMaestro::MaestroConvertError *",
     &Destroy<QZMaestro::MaestroConvertError>},
    {"_p_std__runtime_error", "std::runtime_error *", &Destroy<std::runtime_error>},
    {"_p_std__invalid_argument", "std::invalid_argument *", &Destroy<std::invalid_argument>},
    {"_p_QZMaestro__QZMaestroReaderConfig", "QZMaestro::QZMaestroReaderConfig *",
     &Destroy<QZMaestro::QZMaestroReaderConfig>},
    {"_p_QZMaestro__QZMaestroWriterConfig", "QZMaestro::QZMaestroWriterConfig *",
     &Destroy<QZMaestro::QZMaestroWriterConfig>},
    {"_p_QZMaestro__QZMaestroTagConverter", "QZMaestro::QZMaestroTagConverter *",
     &Destroy<QZMaestro::QZMaestroTagConverter>},
    {"_p_QZMaestro__MolConverter", "QZMaestro::MolConverter *", &Destroy<QZMaestro::MolConverter>},
    {"_p_QZMaestro__MaestroReader", "QZMaestro::MaestroReader *",
     &Destroy<QZMaestro::MaestroReader>},
    {"_p_QZMaestro__MaestroWriter", "QZMaestro::MaestroWriter *",
     &Destroy<QZMaestro::MaestroWriter>},
    {"_p_QZMaestro__QZMaestroReader", "QZMaestro::QZMaestroReader *",
     &Destroy<QZMaestro::QZMaestroReader>},
    {"_p_QZMaestro__QZMaestroDesignUnitReader", "QZMaestro::QZMaestroDesignUnitReader *",
     &Destroy<QZMaestro::QZMaestroDesignUnitReader>},
    {"_p_QZMaestro__QZMaestroWriter", "QZMaestro::QZMaestroWriter *",
     &Destroy<QZMaestro::QZMaestroWriter>},
    {"_p_char", "char *", nullptr},
    {"_p_std__string", "std::string *", nullptr},
};
// Catches a missing or surplus entry at compile time, but not two entries in the wrong order; a
// new Type needs its descriptor at the same position.
static_assert(sizeof(descriptors) / sizeof(descriptors[0]) == static_cast<std::size_t>(Type::Count),
              "one descriptor per Type");

// Kept apart from descriptors so that a slot can point to a descriptor other than this module's
// own.
QZPy::TypeInfo* resolved[static_cast<std::size_t>(Type::Count)];

// Reads the array directly. TypeOf would not do inside MakeTable, because it calls
// MaestroTypeTable while that function's static is still being initialised.
QZPy::TypeInfo* Own(Type type) { return &descriptors[static_cast<std::size_t>(type)]; }

// Meant to run once, as the initialiser of the static in MaestroTypeTable; another run would reset
// the slots and add the casts again.
QZPy::ModuleTable MakeTable() {
  // Every slot starts at the module's own descriptor, for example slot 0 at the one for
  // DesignUnit.
  for (std::size_t i = 0; i < static_cast<std::size_t>(Type::Count); ++i) resolved[i] = &descriptors[i];
  using QZMaestro::MaestroConvertError;
  using QZMaestro::MaestroParseError;
  using QZMaestro::QZMaestroError;
  // The error classes' hierarchy: both specific errors are QZMaestroErrors, all three are
  // std::runtime_errors.
  QZPy::AddCast(Own(Type::QZMaestroError), Own(Type::MaestroParseError),
                &Upcast<MaestroParseError, QZMaestroError>);
  // AddCast is given the target type first and the source second, the reverse of Upcast's template
  // arguments. Mixing them up would pair a descriptor with the wrong conversion.
  QZPy::AddCast(Own(Type::QZMaestroError), Own(Type::MaestroConvertError),
                &Upcast<MaestroConvertError, QZMaestroError>);
  QZPy::AddCast(Own(Type::RuntimeError), Own(Type::QZMaestroError),
                &Upcast<QZMaestroError, std::runtime_error>);
  // The specific errors get a direct cast to std::runtime_error as well, besides the one to
  // QZMaestroError.
  QZPy::AddCast(Own(Type::RuntimeError), Own(Type::MaestroParseError),
                &Upcast<MaestroParseError, std::runtime_error>);
  // InvalidArgument gets no such cast, since std::invalid_argument derives from std::logic_error
  // and not from std::runtime_error.
  QZPy::AddCast(Own(Type::RuntimeError), Own(Type::MaestroConvertError),
                &Upcast<MaestroConvertError, std::runtime_error>);
  // The array has static storage, so its address stays valid after this function returns.
  return QZPy::ModuleTable{resolved, static_cast<std::size_t>(Type::Count)};
}

}  // namespace

// Type::MolBase, for example, has value 1 and reads types[1]. There is no range check: Type::Count
// is one past the last slot and must not be passed.
QZPy::TypeInfo* TypeOf(Type type) {
  return MaestroTypeTable()->types[static_cast<std::size_t>(type)];
}

// The local static is initialised on the first call, once even if threads compete, and later calls
// return the same address. The table belongs to this function, so callers must not delete it.
QZPy::ModuleTable* MaestroTypeTable() {
  static QZPy::ModuleTable table = MakeTable();
  return &table;
}

}  // namespace QZPyMaestro
