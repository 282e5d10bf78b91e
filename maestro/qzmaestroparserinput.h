// The stream that maeparser reads a Maestro text through: what it is handed is first read by the
// nesting scan, and none of its reads ends where maeparser 1.3.0 would fail an assertion.
#ifndef QZ_MAESTRO_QZMAESTROPARSERINPUT_H
#define QZ_MAESTRO_QZMAESTROPARSERINPUT_H

#include <cstddef>  // for size_t
#include <cstdint>  // for uint64_t
#include <istream>  // for std::istream
#include <memory>   // for std::shared_ptr

namespace QZMaestro {

// The source's text for maeparser, which reads it with istream::read. Each read is scanned as it is
// handed on (MaestroNestingScan), so that a refusal raises MaestroParseError from the read that
// holds the refused brace; the entries earlier in that read are not parsed either.
//
// maeparser steps over the byte that a backslash escapes in a block property's quoted value
// without loading it, and when the backslash is the last byte of its buffer it fails an assertion
// that ends the process. A read that would end on such a backslash gets one more space at the last
// whitespace before it instead, which moves the backslash into the next read and changes nothing
// that maeparser reads but the columns of its messages on that line; a text that ends on one gets a
// space after it, the byte maeparser steps onto, so that it reports the unterminated value. A
// quoted value that fills a whole read leaves no such whitespace: MaestroParseError
// "Maestro text at line <n>: a quoted value with backslash escapes too long to read".
//
// Read errors of the source arrive as they were thrown. The returned stream shares the source. The
// lines of the messages count from first_line, the line of the source's first byte in the text.
std::shared_ptr<std::istream> MakeMaeparserInput(std::shared_ptr<std::istream> source,
                                                 size_t first_line = 1);

// Takes up to `bytes` of the source of an input from MakeMaeparserInput ahead, before its first
// read, and returns the largest row count that a table declared there announces ("m_atom[<n>]"),
// 0 when there is none. The bytes are handed on by the reads that follow; a read error of the
// source arrives where the reads reach it, as without the look.
size_t PeekMaestroTableRows(std::istream& input, size_t bytes);

// The bytes that an input from MakeMaeparserInput has handed to its reader so far.
uint64_t MaestroTextBytesHandedOut(std::istream& input);

}  // namespace QZMaestro

#endif
