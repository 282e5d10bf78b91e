// Writes the "QZBasePOD" record of one object holding a value of every inline kind of generic
// data, plus an annotation, to standard output. tests/chem/formats/binary/check_generic_data.py
// decodes it with a decoder of its own and compares every entry with the values set here.
// Usage: qz_qzb_generic_data
#include <cstdio>  // for std::fwrite, std::fprintf
#include <string>  // for std::string
#include <vector>  // for std::vector

#include "chem/formats/binary/qzannotation.h"         // for QZSystem::QZAnnotation
#include "chem/formats/binary/qzbannotationrecords.h"  // for QZSystem::QZBRegisterAnnotationFunctions
#include "chem/formats/binary/qzbgenericdata.h"        // for QZSystem::QZBWriteGenericData
#include "chem/formats/binary/qzbinaryiohandler.h"     // for QZSystem::QZBinaryIOHandler
#include "foundation/qzcontainer.h"                    // for QZSystem::QZContainer
#include "foundation/qzhalffloat.h"                    // for QZPlatform::QZHalfFloat
#include "foundation/qzsstream.h"                      // for QZPlatform::qzosstream
#include "foundation/qztags.h"                         // for QZSystem::QZGetTag

using QZPlatform::QZHalfFloat;
using QZSystem::QZGetTag;

int main() {
  QZSystem::QZContainer object;
  object.SetIntData(QZGetTag("int"), -7);
  object.SetUIntData(QZGetTag("uint"), 4000000000u);
  object.SetBoolData(QZGetTag("true"), true);
  object.SetBoolData(QZGetTag("false"), false);  // not written at all
  const bool bools[] = {true, false, true};
  object.SetArrayData(QZGetTag("bool_array"), bools, 3);
  object.SetFloatData(QZGetTag("float"), 1.5f);
  const float floats[] = {0.25f, -2.0f};
  object.SetArrayData(QZGetTag("float_array"), floats, 2);
  object.SetArrayData(QZGetTag("char_array"), "abc", 3);
  const unsigned char uchars[] = {0, 200, 255};
  object.SetArrayData(QZGetTag("uchar_array"), uchars, 3);
  object.SetDoubleData(QZGetTag("double"), -1e300);
  object.SetStringData(QZGetTag("text"), "h\xc3\xa9llo");
  const double doubles[] = {3.25, -0.5};
  object.SetArrayData(QZGetTag("double_array"), doubles, 2);
  const QZHalfFloat halves[] = {QZHalfFloat::FromFloat(1.0f), QZHalfFloat::FromFloat(-2.5f)};
  object.SetArrayData(QZGetTag("half_array"), halves, 2);
  const int ints[] = {1, -2, 3};
  object.SetArrayData(QZGetTag("int_array"), ints, 3);
  const unsigned uints[] = {4000000000u};
  object.SetArrayData(QZGetTag("uint_array"), uints, 1);
  object.AddTypedData(QZGetTag("bool_vector"), std::vector<bool>{false, true, true});
  object.AddTypedData(QZGetTag("char_vector"), std::vector<char>{'x', 'y'});
  object.AddTypedData(QZGetTag("uchar_vector"), std::vector<unsigned char>{1, 254});
  object.AddTypedData(QZGetTag("short_vector"), std::vector<short>{-1, 300});
  object.AddTypedData(QZGetTag("ushort_vector"), std::vector<unsigned short>{65535, 2});
  object.AddTypedData(QZGetTag("int_vector"), std::vector<int>{-5, 5});
  object.AddTypedData(QZGetTag("empty_int_vector"), std::vector<int>{});
  object.AddTypedData(QZGetTag("uint_vector"), std::vector<unsigned>{7, 4294967295u});
  object.AddTypedData(QZGetTag("float_vector"), std::vector<float>{0.5f, -8.0f});
  object.AddTypedData(QZGetTag("double_vector"), std::vector<double>{1e-300, 2.0});
  object.AddTypedData(QZGetTag("half_vector"),
                      std::vector<QZHalfFloat>{QZHalfFloat::FromFloat(0.5f)});
  object.SetIntData(QZGetTag("UnknownQZB7"), 9);
  QZSystem::QZAnnotation note;
  note.SetIntData(QZGetTag("n"), 5);
  note.SetStringData(QZGetTag("why"), "kept");
  object.AddTypedData(QZGetTag("note"), note);

  QZSystem::QZBinaryIOHandler handler;
  QZSystem::QZBRegisterAnnotationFunctions(handler);
  QZPlatform::qzosstream out;
  if (!QZSystem::QZBWriteGenericData(out, object, "QZBasePOD", handler)) {
    std::fprintf(stderr, "writing the generic data failed\n");
    return 1;
  }
  const std::string bytes = out.Str();
  return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() ? 0 : 1;
}
