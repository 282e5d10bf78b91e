/*
 * Turns CIF text into a gemmi document, either passing the parser's exceptions on or reporting
 * them as a warning and false.
 */
#include "chem/formats/cif/qzcifparse.h"

#include <exception>  // for std::exception

#include <gemmi/cif.hpp>  // for gemmi::cif::read_memory

#include "foundation/qzerrorhandler.h"  // for QZSystem::QZErrorHandler

namespace QZChem {

gemmi::cif::Document QZParseCIFText(const std::string& text) {
  return gemmi::cif::read_memory(text.data(), text.size(), "string");
}

bool QZParseCIFTextOrWarn(const std::string& text, const char* format,
                          gemmi::cif::Document& document) {
  try {
    // The assignment happens only after the parser has returned, so an exception cannot leave a
    // half-filled document.
    document = QZParseCIFText(text);
    return true;
  } catch (const std::exception& error) {
    QZSystem::QZErrorHandler::Warning(format, error.what());
  } catch (...) {
    QZSystem::QZErrorHandler::Warning(format, "unknown error");
  }
  return false;
}

}  // namespace QZChem
