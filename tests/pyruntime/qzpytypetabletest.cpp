/*
 * Checks that the type tables of two extension modules join into one ring, where descriptors of
 * the same name resolve to one and their casts merge. The tests join tables, inspect the links and
 * descriptors, and in most cases convert a wrapper to see that the casts still work. The ring
 * hangs from a capsule in a Python module that outlives a test, so the fixture drops the capsule
 * before and after the test body, while the tables still exist.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "python/runtime/qzpyruntime.h"
#include "qzpytesting.h"

namespace qzpytypetabletest {

namespace {

using QZPyTesting::Eval;
using QZPyTesting::Exec;
using QZPyTesting::Object;
using QZPyTesting::TakeError;

struct Molecule {
  int atoms = 0;
};
// The leading double keeps molecule away from offset 0, so a skipped cast shows in the address.
// With an 8-byte double, a graph at address 1000 gives a molecule at 1008.
struct GraphMolecule {
  double header = 0;
  Molecule molecule;
};

void* GraphToMolecule(void* pointer) { return &static_cast<GraphMolecule*>(pointer)->molecule; }

// Two modules' tables as the two extension modules have them: the toolkit stand-in with a
// molecule class that converts to its base, and a second module that only knows the base by name.
struct Tables {
  Tables() {
    // A cast is listed on its target, so this entry hangs on toolkit_base and names toolkit_graph
    // as its source.
    QZPy::AddCast(&toolkit_base, &toolkit_graph, &GraphToMolecule);
    toolkit = QZPy::ModuleTable{toolkit_types, 2};
    other = QZPy::ModuleTable{other_types, 2};
  }
  // A join can move cast entries to another descriptor, so the lists of all four are walked,
  // whichever held the entry at first.
  ~Tables() {
    for (QZPy::TypeInfo* type : {&toolkit_graph, &toolkit_base, &other_base, &other_atom}) {
      while (type->cast != nullptr) {
        QZPy::CastInfo* next = type->cast->next;
        delete type->cast;
        type->cast = next;
      }
    }
    delete[] toolkit.sorted;
    delete[] other.sorted;
  }

  QZPy::TypeInfo toolkit_graph{"_p_QZChem__QZGraphMol", "QZChem::QZGraphMol *", nullptr};
  QZPy::TypeInfo toolkit_base{"_p_QZChem__QZMolBase", "QZChem::QZMolBase *", nullptr};
  QZPy::TypeInfo other_base{"_p_QZChem__QZMolBase", "QZChem::QZMolBase *", nullptr};
  QZPy::TypeInfo other_atom{"_p_QZMaestro__MaestroAtom", "QZMaestro::MaestroAtom *", nullptr};
  QZPy::TypeInfo* toolkit_types[2] = {&toolkit_graph, &toolkit_base};
  QZPy::TypeInfo* other_types[2] = {&other_base, &other_atom};
  QZPy::ModuleTable toolkit{};
  QZPy::ModuleTable other{};
};

// Counts the start itself first, so a table outside a ring, whose next is null, gives 1. The start
// must not be null, and a ring must lead back to it for the loop to end.
int RingSize(const QZPy::ModuleTable* start) {
  int size = 0;
  const QZPy::ModuleTable* table = start;
  do {
    ++size;
    table = table->next;
  } while (table != nullptr && table != start);
  return size;
}

// Each test starts and ends without a ring: dropping the capsule takes the ring apart.
class PyRuntimeTypeTableTest : public testing::Test {
 protected:
  void SetUp() override { DropRing(); }
  // Runs before tables_ is destroyed, so the capsule's end can still reach the tables and unlink
  // them.
  void TearDown() override {
    DropRing();
    EXPECT_EQ(TakeError(), "");
  }

  // With a default, pop does nothing when no capsule is there. Otherwise the popped value is
  // dropped at once, which ends the capsule if nothing else refers to it.
  static void DropRing() {
    ASSERT_TRUE(Exec(
        "import sys\n"
        "sys.modules['swig_runtime_data5'].__dict__.pop('type_pointer_capsule', None)\n"));
  }

  static QZPy::ModuleTable* CapsuleTable() {
    Object capsule = Eval("__import__('sys').modules['swig_runtime_data5'].type_pointer_capsule");
    if (capsule == nullptr) return nullptr;
    EXPECT_TRUE(PyCapsule_IsValid(capsule.get(), "swig_runtime_data5.type_pointer_capsule"));
    return static_cast<QZPy::ModuleTable*>(
        PyCapsule_GetPointer(capsule.get(), "swig_runtime_data5.type_pointer_capsule"));
  }

  Tables tables_;
};

class PyRuntimeJoinOrder : public PyRuntimeTypeTableTest,
                           public testing::WithParamInterface<bool> {};

TEST_P(PyRuntimeJoinOrder, DescriptorsResolveByNameAndCastsReachTheSharedDescriptor) {
  const bool toolkit_first = GetParam();
  QZPy::ModuleTable* first = toolkit_first ? &tables_.toolkit : &tables_.other;
  QZPy::ModuleTable* second = toolkit_first ? &tables_.other : &tables_.toolkit;
  QZPy::JoinTypeTable(first);
  QZPy::JoinTypeTable(second);
  EXPECT_EQ(CapsuleTable(), first) << "the first table publishes the capsule";
  EXPECT_EQ(RingSize(first), 2);

  QZPy::TypeInfo* shared = toolkit_first ? &tables_.toolkit_base : &tables_.other_base;
  EXPECT_EQ(tables_.toolkit.types[1], shared);
  EXPECT_EQ(tables_.other.types[0], shared);
  EXPECT_EQ(shared->home, first);
  EXPECT_EQ(tables_.other_atom.home, &tables_.other);
  EXPECT_EQ(tables_.toolkit_graph.home, &tables_.toolkit);

  GraphMolecule molecule;
  // The wrapper does not own the molecule, which lives on the stack. With the other module first,
  // the conversion works only if the cast listed on toolkit_base has moved to other_base.
  Object wrapper(QZPy::NewWrapper(&molecule, tables_.toolkit.types[0], false));
  void* pointer = nullptr;
  EXPECT_TRUE(QZPy::ConvertPointer(wrapper.get(), tables_.other.types[0], &pointer));
  EXPECT_EQ(pointer, &molecule.molecule);
  int casts = 0;
  for (const QZPy::CastInfo* cast = shared->cast; cast != nullptr; cast = cast->next) ++casts;
  EXPECT_EQ(casts, 1) << "the merged list holds one entry per source";
}

TEST_P(PyRuntimeJoinOrder, JoiningTheSameTableAgainInsertsItOnce) {
  QZPy::ModuleTable* first = GetParam() ? &tables_.toolkit : &tables_.other;
  QZPy::ModuleTable* second = GetParam() ? &tables_.other : &tables_.toolkit;
  QZPy::JoinTypeTable(first);
  QZPy::JoinTypeTable(first);
  EXPECT_EQ(RingSize(first), 1);
  QZPy::JoinTypeTable(second);
  QZPy::JoinTypeTable(second);
  QZPy::JoinTypeTable(first);
  EXPECT_EQ(RingSize(first), 2);
}

INSTANTIATE_TEST_SUITE_P(EitherModuleFirst, PyRuntimeJoinOrder, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? std::string("ToolkitFirst") : std::string("OtherFirst");
                         });

TEST_F(PyRuntimeTypeTableTest, AClassRegisteredBeforeTheJoinIsCopiedIntoTheResolvedDescriptor) {
  QZPy::JoinTypeTable(&tables_.toolkit);
  ASSERT_TRUE(Exec("class MolBase:\n    pass\n"));
  Object cls = Eval("MolBase");
  // The class goes on other_base while its table is still outside the ring; the join then puts
  // toolkit_base in its place, which must take the class over.
  Object registered(QZPy::RegisterProxyClass(&tables_.other_base, cls.get()));
  ASSERT_NE(registered, nullptr);
  QZPy::JoinTypeTable(&tables_.other);
  EXPECT_EQ(tables_.toolkit_base.proxy_class, cls.get());
  EXPECT_TRUE(tables_.toolkit_base.owns_client_data);

  DropRing();
  EXPECT_EQ(tables_.toolkit_base.proxy_class, nullptr) << "the capsule's end releases the classes";
  EXPECT_EQ(tables_.toolkit.next, nullptr);
  EXPECT_EQ(tables_.other.next, nullptr);
  // other_base is no longer in its table's list, so the references it may still hold are dropped
  // by hand. Py_CLEAR accepts null fields.
  Py_CLEAR(tables_.other_base.proxy_class);
  Py_CLEAR(tables_.other_base.proxy_new);
  Py_CLEAR(tables_.other_base.proxy_destroy);
}

TEST_F(PyRuntimeTypeTableTest, APrivateTableConvertsOnlyByName) {
  QZPy::KeepTypeTablePrivate(&tables_.toolkit);
  QZPy::JoinTypeTable(&tables_.other);
  EXPECT_EQ(tables_.other.types[0], &tables_.other_base) << "nothing resolves into a private table";
  EXPECT_EQ(tables_.toolkit.next, nullptr);
  EXPECT_EQ(tables_.toolkit_base.home, &tables_.toolkit);

  GraphMolecule molecule;
  Object wrapper(QZPy::NewWrapper(&molecule, &tables_.toolkit_graph, false));
  EXPECT_FALSE(QZPy::CheckPointer(wrapper.get(), tables_.other.types[0]));
  auto* raw = reinterpret_cast<QZPy::WrapperObject*>(wrapper.get());
  void* pointer = nullptr;
  // No target descriptor is passed, so the cast has to be found from the wrapper's own side, where
  // toolkit_base lists it. The wrapper's own name gives the pointer back unchanged, and a name
  // known only to the other table fails.
  EXPECT_TRUE(QZPy::ConvertByName(raw, "_p_QZChem__QZMolBase", &pointer));
  EXPECT_EQ(pointer, &molecule.molecule);
  EXPECT_TRUE(QZPy::ConvertByName(raw, "_p_QZChem__QZGraphMol", &pointer));
  EXPECT_EQ(pointer, &molecule);
  EXPECT_FALSE(QZPy::ConvertByName(raw, "_p_QZMaestro__MaestroAtom", &pointer));
  EXPECT_FALSE(QZPy::ConvertByName(raw, "_p_Unknown", &pointer));
}

// Both modules know the derived class and its cast: the second table's entry duplicates the first.
struct TwinTable {
  TwinTable() {
    QZPy::AddCast(&base, &graph, &GraphToMolecule);
    table = QZPy::ModuleTable{types, 2};
  }
  ~TwinTable() {
    for (QZPy::TypeInfo* type : {&graph, &base}) {
      while (type->cast != nullptr) {
        QZPy::CastInfo* next = type->cast->next;
        delete type->cast;
        type->cast = next;
      }
    }
    delete[] table.sorted;
  }
  QZPy::TypeInfo graph{"_p_QZChem__QZGraphMol", "QZChem::QZGraphMol *", nullptr};
  QZPy::TypeInfo base{"_p_QZChem__QZMolBase", "QZChem::QZMolBase *", nullptr};
  QZPy::TypeInfo* types[2] = {&graph, &base};
  QZPy::ModuleTable table{};
};

class PyRuntimeTwinTables : public PyRuntimeTypeTableTest {
 protected:
  TwinTable first;
  TwinTable second;
};

TEST_F(PyRuntimeTwinTables, DuplicateCastsMergeIntoOneEntryWithResolvedSources) {
  QZPy::JoinTypeTable(&first.table);
  QZPy::JoinTypeTable(&second.table);
  EXPECT_EQ(second.table.types[0], &first.graph);
  EXPECT_EQ(second.table.types[1], &first.base);
  ASSERT_NE(first.base.cast, nullptr);
  EXPECT_EQ(first.base.cast->next, nullptr);
  // The second table's entry started with &second.graph as its source. Resolved by name that
  // becomes &first.graph, the same as the entry already there, so one remains.
  EXPECT_EQ(first.base.cast->source, &first.graph);
  EXPECT_EQ(second.base.cast, nullptr) << "the replaced descriptor gave its list away";

  GraphMolecule molecule;
  // This wrapper carries the replaced descriptor, whose address differs from the cast's source
  // &first.graph; what the two share is the name.
  Object wrapper(QZPy::NewWrapper(&molecule, &second.graph, false));
  void* pointer = nullptr;
  EXPECT_TRUE(QZPy::ConvertPointer(wrapper.get(), second.table.types[1], &pointer))
      << "a wrapper made before the join still converts, by name";
  EXPECT_EQ(pointer, &molecule.molecule);
}

}  // namespace

}  // namespace qzpytypetabletest
