/*
 * Turns a result code into fixed text by using its number as an index into a table, so the table's
 * order has to follow the enumerators.
 */
#include "chem/formats/binary/qzbreturn.h"

namespace QZSystem {

const char* QZBReturnName(uint32_t code) {
  static const char* const kNames[] = {
      "Success",        "No Parent Class", "Check Failed",       "Stream Failed",
      "Incorrect Size", "Continue",        "Read Tag Failed",    "Corrupt Header",
      "End of File",    "Read Length Failed", "Type Check Failed", "Incorrect Handler Type"};
  return code < sizeof(kNames) / sizeof(kNames[0]) ? kNames[code] : "Unknown QZBReturn Error";
}

}  // namespace QZSystem
