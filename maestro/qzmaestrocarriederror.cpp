/*
 * Sorts the exception being handled into a kind with copied text, from which a fresh exception is
 * thrown later. A further kind needs both a handler and a case in the switch.
 */
#include "maestro/qzmaestrocarriederror.h"

#include <exception>  // for std::exception
#include <new>        // for std::bad_alloc
#include <stdexcept>  // for std::runtime_error

#include "maestro/qzmaestroerrors.h"  // for MaestroParseError, MaestroConvertError, QZMaestroError

namespace QZMaestro {

MaestroCarriedError MaestroCarriedError::OfCurrentException() {
  MaestroCarriedError carried;
  try {
    // Rethrown only to be sorted by type below; with no exception being handled, this calls
    // std::terminate.
    throw;
  } catch (const MaestroParseError& error) {
    carried.kind_ = Kind::Parse;
    carried.message_ = error.what();
    carried.system_error_ = error.SystemError();
    carried.file_name_ = error.FileName();
  } catch (const MaestroConvertError& error) {
    carried.kind_ = Kind::Convert;
    carried.message_ = error.what();
  } catch (const QZMaestroError& error) {
    carried.kind_ = Kind::Maestro;
    carried.message_ = error.what();
  } catch (const std::bad_alloc&) {
    // Caught ahead of its base std::exception, which would turn it into a std::runtime_error;
    // Raise needs no message for it.
    carried.kind_ = Kind::OutOfMemory;
  } catch (const std::exception& error) {
    carried.message_ = error.what();
  } catch (...) {
    carried.message_ = "unknown error while reading a Maestro entry";
  }
  return carried;
}

void MaestroCarriedError::Raise() const {
  switch (kind_) {
    case Kind::Parse:
      throw MaestroParseError(message_, system_error_, file_name_);
    case Kind::Convert:
      throw MaestroConvertError(message_);
    case Kind::Maestro:
      throw QZMaestroError(message_);
    case Kind::OutOfMemory:
      throw std::bad_alloc();
    case Kind::Other:
      break;
  }
  // Kind::Other ends here, so every path throws, as [[noreturn]] requires.
  throw std::runtime_error(message_);
}

}  // namespace QZMaestro
