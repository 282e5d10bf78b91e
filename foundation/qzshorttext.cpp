// The heap side of QZShortText: texts longer than fit in the word, and their release.
#include "foundation/qzshorttext.h"

#include <new>      // for operator new, operator delete
#include <ostream>  // for std::ostream
#include <utility>  // for std::move

namespace QZSystem {

void QZShortText::SetHeap(std::string_view text) {
  const size_t size = text.size();
  // Aligned for any object, so the word's lowest bit stays clear.
  auto* block = static_cast<char*>(::operator new(kBlockHeader + size + 1));
  std::memcpy(block, &size, sizeof size);
  std::memcpy(block + kBlockHeader, text.data(), size);
  block[kBlockHeader + size] = '\0';
  SetWord(reinterpret_cast<uintptr_t>(block));
}

QZShortText& QZShortText::AssignSlow(std::string_view text) {
  QZShortText copy(text);
  *this = std::move(copy);
  return *this;
}

bool QZShortText::EqualBeyondWords(const QZShortText& a, const QZShortText& b) noexcept {
  return a.View() == b.View();
}

void QZShortText::ReleaseHeap() noexcept {
  ::operator delete(reinterpret_cast<char*>(Word()));
}

std::ostream& operator<<(std::ostream& out, const QZShortText& text) {
  return out << text.View();
}

}  // namespace QZSystem
