/*
 * Looks up the reader and writer of a format in two steps: a replacement set by a caller wins,
 * otherwise the handler in the format's row is used. The replacements sit in one table for the
 * process, indexed by format id, so the id is checked before each access.
 */
#include "chem/formats/dispatch/qzformathandlers.h"

#include <array>  // for std::array

#include "chem/io/qzformat.h"  // for QZChem::QZFormat

namespace QZChem {

namespace {

// A handler put in the place of the row's, while it stays there.
template <class Handler>
struct Replacement {
  // Kept apart from the handler because null is a valid replacement: active with null means no
  // handler, inactive means the row's.
  bool active = false;
  Handler handler = nullptr;
};

struct Replacements {
  std::array<Replacement<QZFormatReader>, QZFormat::MAXFORMAT> readers{};
  std::array<Replacement<QZFormatWriter>, QZFormat::MAXFORMAT> writers{};
};

Replacements& Replaced() {
  static Replacements replacements;
  return replacements;
}

template <class Handler>
Handler Current(const Replacement<Handler>& replacement, Handler fromRow) {
  return replacement.active ? replacement.handler : fromRow;
}

}  // namespace

QZFormatReader QZGetFormatReader(uint32_t format) {
  if (format >= QZFormat::MAXFORMAT) return nullptr;
  const QZFormatRow* row = QZGetFormatRow(format);
  return Current(Replaced().readers[format], row ? row->read : nullptr);
}

QZFormatWriter QZGetFormatWriter(uint32_t format) {
  if (format >= QZFormat::MAXFORMAT) return nullptr;
  const QZFormatRow* row = QZGetFormatRow(format);
  return Current(Replaced().writers[format], row ? row->write : nullptr);
}

QZFormatReader QZSetFormatReader(uint32_t format, QZFormatReader reader) {
  if (format >= QZFormat::MAXFORMAT) return nullptr;
  // Asked through the getter, so the caller receives the handler in force, be it the row's or an
  // earlier replacement.
  const QZFormatReader previous = QZGetFormatReader(format);
  Replaced().readers[format] = {true, reader};
  return previous;
}

QZFormatWriter QZSetFormatWriter(uint32_t format, QZFormatWriter writer) {
  if (format >= QZFormat::MAXFORMAT) return nullptr;
  const QZFormatWriter previous = QZGetFormatWriter(format);
  Replaced().writers[format] = {true, writer};
  return previous;
}

}  // namespace QZChem
