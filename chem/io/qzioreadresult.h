// The result of a non-throwing molecule read, shared by the format registry's sources.
#ifndef QZ_CHEM_IO_QZIOREADRESULT_H
#define QZ_CHEM_IO_QZIOREADRESULT_H

#include <string>  // for std::string

namespace qzio {

struct ReadResult {
  int status = 1;       // 0 a molecule was read, 1 none was read, 2 an error
  std::string message;  // the error's text for status 2, else empty
  bool flag = false;
};

}  // namespace qzio

#endif
