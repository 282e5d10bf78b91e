// Writing the CDX object stream: a document is built in memory as little-endian items (header,
// object frames, lengths, fixed-size and string properties) and handed to the output in one write.
#ifndef QZ_CHEM_FORMATS_CDX_QZCDXOUTPUT_H
#define QZ_CHEM_FORMATS_CDX_QZCDXOUTPUT_H

#include <cstddef>  // for size_t
#include <cstdint>  // for int32_t, uint8_t, uint16_t, uint32_t
#include <string>   // for std::string

namespace QZChem {

class qzmolostream;

class QZCDXOutput {
 public:
  // The 28-byte header: magic, version, 04 03 02 01 and 16 zero bytes.
  void PutHeader();
  // The object's tag and the counter's value as its id; the counter then counts on.
  uint32_t PutObjectBegin(uint16_t tag, uint32_t& counter);
  void PutObjectEnd() { PutUInt16(0); }
  // Below 0xFFFF as 16 bits, otherwise 0xFFFF and 32 bits.
  void PutLength(uint32_t length);
  void PutProperty8(uint16_t tag, uint8_t value);
  void PutProperty16(uint16_t tag, uint16_t value);
  void PutProperty32(uint16_t tag, uint32_t value);
  void PutPropertyInt32s(uint16_t tag, const int32_t* values, size_t count);
  // The tag, the length, a style-run count of 0 and the text bytes. An empty text is refused
  // ("Error: WriteData failed due to 0 valued parameter", false) after its length and count went
  // out, as a reader could not tell it from a missing value.
  bool PutPropertyString(uint16_t tag, const std::string& text);

  // Hands the document to the stream. A failed write reports "Error: WriteData failed at position:
  // <output position> writing <stream name>" and gives false.
  bool WriteTo(qzmolostream& oms) const;

  const std::string& Bytes() const { return bytes_; }

 private:
  void PutUInt16(uint16_t value);
  void PutUInt32(uint32_t value);

  std::string bytes_;
};

}  // namespace QZChem

#endif
