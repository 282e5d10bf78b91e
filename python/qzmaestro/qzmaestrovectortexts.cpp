// The function names, argument type texts and overload prototype lines of a record vector class:
// the two classes differ only in the record's name inside these texts.
#include <string>

#include "python/qzmaestro/qzmaestrovector.h"

namespace QZPyMaestro {

namespace {

// The operation words of the function names, in the order of VectorOp (New, Delete, Register and
// Init are named apart).
constexpr const char* kOperations[] = {
    nullptr,     nullptr,    "iterator",  "__bool__",  "__len__",  "__delitem__",
    "__getitem__", "__setitem__", "pop",  "append",    "empty",    "size",
    "swap",      "begin",    "end",       "rbegin",    "rend",     "clear",
    "get_allocator", "pop_back", "erase", "push_back", "front",    "back",
    "assign",    "resize",   "insert",    "reserve",   "capacity", "swigregister",
    "swiginit"};
// VectorOp indexes both this table and VectorTexts::names, so an enumerator added without a word
// stops the build. Only the number of entries is checked: two words in the wrong order still
// compile and give two functions each other's names.
static_assert(sizeof(kOperations) / sizeof(kOperations[0]) ==
                  static_cast<std::size_t>(VectorOp::Count),
              "one word per operation");

constexpr const char* kSlice = "SWIGPY_SLICEOBJECT *";

}  // namespace

// Derives all texts from the record name. "MaestroAtom" gives the class "MaestroAtomVector", names
// such as "MaestroAtomVector_pop" and "new_MaestroAtomVector", and the self text "std::vector<
// QZMaestro::MaestroAtom > *". Callers take c_str() pointers into these strings, so the object
// must outlive their use.
VectorTexts::VectorTexts(const std::string& record) {
  const std::string cls = record + "Vector";
  for (std::size_t i = 0; i < names.size(); ++i) {
    // The null entries for New and Delete are skipped; their names put the verb first and are set
    // after the loop.
    if (kOperations[i] != nullptr) names[i] = cls + "_" + kOperations[i];
  }
  names[static_cast<std::size_t>(VectorOp::New)] = "new_" + cls;
  names[static_cast<std::size_t>(VectorOp::Delete)] = "delete_" + cls;

  const std::string qualified = "QZMaestro::" + record;
  const std::string vector = "std::vector< " + qualified + " >";
  const_self = vector + " const *";
  self = vector + " *";
  index = vector + "::difference_type";
  count = vector + "::size_type";
  element = vector + "::value_type const &";
  source = vector + " const &";
  // Names the same C++ type as source but spells out the allocator, so the two texts are not
  // interchangeable in messages.
  slice_source =
      "std::vector< " + qualified + ",std::allocator< " + qualified + " > > const &";
  other = vector + " &";
  position = vector + "::iterator";

  const std::string member = vector + "::";
  // New passes these four to its overload error by index, so a change in their number has to be
  // made there too.
  new_prototypes = {member + "vector()", member + "vector(" + source + ")",
                    member + "vector(" + count + ")",
                    member + "vector(" + count + "," + element + ")"};
  getitem_prototypes = {member + "__getitem__(" + kSlice + ")",
                        member + "__getitem__(" + index + ") const"};
  delitem_prototypes = {member + "__delitem__(" + index + ")",
                        member + "__delitem__(" + kSlice + ")"};
  setitem_prototypes = {member + "__setitem__(" + kSlice + "," + slice_source + ")",
                        member + "__setitem__(" + kSlice + ")",
                        member + "__setitem__(" + index + "," + element + ")"};
  erase_prototypes = {member + "erase(" + position + ")",
                      member + "erase(" + position + "," + position + ")"};
  insert_prototypes = {member + "insert(" + position + "," + element + ")",
                       member + "insert(" + position + "," + count + "," + element + ")"};
  // Resize reads both entries by index when it reports an overload error.
  resize_prototypes = {member + "resize(" + count + ")",
                       member + "resize(" + count + "," + element + ")"};
}

}  // namespace QZPyMaestro
