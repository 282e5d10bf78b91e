// Type identifiers: the name texts that the traits spell and their FNV-1a hashes, checked against
// published values, at compile time as well as at run time.
#include "foundation/qztypeid.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/qzbase.h"
#include "foundation/qzbasedata.h"
#include "foundation/qzcontainer.h"
#include "foundation/qzhalffloat.h"

namespace qztypeid_test {

using namespace QZSystem;

// A static_assert needs a constant expression, so this fails the build if the hash can no longer
// be computed by the compiler, or if its value changes.
static_assert(QZTypeId<int> == 0x2B9FFF192BD4C83Eull, "computed at compile time");
static_assert(QZDataTypeId<unsigned int> == QZTypeId<int>, "unsigned data are int data");

namespace {

// The first two fields are what the test expects, the last two what the traits deliver for the
// same type. The views own nothing: they point at string literals and at the static text of the
// trait.
struct Row {
  std::string_view text;
  uint64_t id;
  std::string_view traitText;
  uint64_t traitId;
};

// Turns a type into plain data, so that one loop can check many types. It takes QZDataTypeId, not
// QZTypeId, which matters only where the two differ, as for unsigned int.
template <class T>
Row RowOf(std::string_view text, uint64_t id) {
  return {text, id, QZTypeName<T>::text.View(), QZDataTypeId<T>};
}

}  // namespace

// The identifiers of the value types of generic data.
TEST(QZTypeId, ValueTypesHashTheirNameTexts) {
  // The hash runs over the text byte by byte, so the words "class" and "struct", the missing blank
  // after a comma and the blank between two closing brackets all count. Changing the spelling of a
  // name therefore changes its identifier.
  const Row rows[] = {
      RowOf<int>("int", 0x2B9FFF192BD4C83E),
      RowOf<double>("double", 0xA0880A9CE131DEA8),
      RowOf<bool>("bool", 0xCD2FD49BC6B014BD),
      RowOf<float>("float", 0xA00A62A942B20165),
      RowOf<unsigned short>("unsigned short", 0x27A436E00EECA194),
      RowOf<std::string>(
          "class std::basic_string<char,struct std::char_traits<char>,class std::allocator<char> >",
          0x8985767D77FCF1D8),
      RowOf<int*>("int*", 0xF5A68BC57A8FF9FC),
      RowOf<float*>("float*", 0xA3A6F49C5478393D),
      RowOf<char*>("char*", 0xA73256764C0B5A95),
      RowOf<double*>("double*", 0xF9088A92A7BD16E6),
      RowOf<unsigned int*>("unsigned int*", 0x6B876650BF091D53),
      RowOf<unsigned char*>("unsigned char*", 0x790C355C81DA2FA4),
      RowOf<bool*>("bool*", 0x585ADBB29D32FC95),
      RowOf<std::pair<unsigned int, unsigned int>>("struct std::pair<unsigned int,unsigned int>",
                                                   0x0E4139C754151111),
      RowOf<std::vector<int>>("class std::vector<int,class std::allocator<int> >",
                              0xB6BF91190E045715),
      RowOf<std::vector<double>>("class std::vector<double,class std::allocator<double> >",
                                 0x9D55CDD8B28F4037),
      RowOf<std::vector<float>>("class std::vector<float,class std::allocator<float> >",
                                0x48666FD8160A7617),
      RowOf<std::vector<bool>>("class std::vector<bool,class std::allocator<bool> >",
                               0x3A76911EBB727E2F),
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.text));
    // The three checks separate the causes of a failure. If a trait spells its name wrongly, this
    // one and the last fail while the middle one holds; if the hash function is wrong, the middle
    // one fails although the texts agree.
    EXPECT_EQ(row.traitText, row.text);
    EXPECT_EQ(QZFnv1a(row.text), row.id);
    EXPECT_EQ(row.traitId, row.id);
  }
  // An unsigned int datum carries the identifier of int, an array of them its own.
  EXPECT_EQ(QZDataTypeId<unsigned int>, 0x2B9FFF192BD4C83Eu);
  // Only the identifier is shared with int; the text keeps its own spelling. That is why unsigned
  // int has no row above: hashing its text does not give its data identifier. A pointer to it does
  // have a row, with its own identifier.
  EXPECT_EQ(QZTypeName<unsigned int>::text.View(), "unsigned int");
}

TEST(QZTypeId, ClassAndNestedTemplateTexts) {
  struct TextRow {
    std::string_view actual;
    std::string_view expected;
  };
  // Nested names are spelled in full at each place they occur. For a vector of vectors the text of
  // the inner vector appears twice, once as the element and once inside the allocator, and each
  // closing bracket that follows another has a blank before it.
  const TextRow rows[] = {
      {QZTypeName<QZBase>::text.View(), "class QZSystem::QZBase"},
      {QZTypeName<QZContainer>::text.View(), "class QZSystem::QZContainer"},
      {QZTypeName<QZPlatform::QZHalfFloat*>::text.View(), "struct QZPlatform::QZHalfFloat*"},
      {QZTypeName<std::vector<std::vector<int>>>::text.View(),
       "class std::vector<class std::vector<int,class std::allocator<int> >,"
       "class std::allocator<class std::vector<int,class std::allocator<int> > > >"},
      {QZTypeName<std::pair<std::string, int>>::text.View(),
       "struct std::pair<class std::basic_string<char,struct std::char_traits<char>,"
       "class std::allocator<char> >,int>"},
      {QZTypeName<std::vector<std::pair<unsigned int, unsigned int>>>::text.View(),
       "class std::vector<struct std::pair<unsigned int,unsigned int>,"
       "class std::allocator<struct std::pair<unsigned int,unsigned int> > >"},
  };
  for (const TextRow& row : rows) EXPECT_EQ(row.actual, row.expected);
  // The hashed text includes the leading "class" and the namespace, not just the bare class name.
  EXPECT_EQ(QZTypeId<QZContainer>, QZFnv1a("class QZSystem::QZContainer"));
}

}  // namespace qztypeid_test
