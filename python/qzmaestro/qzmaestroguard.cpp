#include "python/qzmaestro/qzmaestroguard.h"

#include <stdexcept>

#include "maestro/qzmaestroerrors.h"

namespace QZPyMaestro {

namespace {

using QZPy::Is;

// A container error row comes first: none of the library's own exceptions is one.
const QZPy::ErrorMapping kElementRows[] = {
    {&Is<std::invalid_argument>, &PyExc_ValueError},
    {&Is<std::out_of_range>, &PyExc_IndexError},
    {&Is<QZMaestro::MaestroParseError>, &PyExc_OSError},
    {&Is<QZMaestro::MaestroConvertError>, &PyExc_ValueError},
};
constexpr std::size_t kRowCount = sizeof(kElementRows) / sizeof(kElementRows[0]);

// Each table is a tail of the element rows.
const QZPy::ErrorTable kTables[] = {
    {kElementRows + 2, kRowCount - 2},  // ContainerErrors::None
    {kElementRows + 1, kRowCount - 1},  // ContainerErrors::OutOfRangeAsIndex
    {kElementRows, kRowCount},          // ContainerErrors::OutOfRangeAndInvalidValue
};

}  // namespace

const QZPy::ErrorTable& MaestroErrorTable(ContainerErrors extra) {
  return kTables[static_cast<int>(extra)];
}

}  // namespace QZPyMaestro
