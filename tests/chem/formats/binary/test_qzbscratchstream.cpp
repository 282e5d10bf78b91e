// Scratch streams of the QZB writers: the memory of one let go is made into the next one, which
// must still start as a new stream does, however deep writers nest and whichever thread let it go.
#include <gtest/gtest.h>

#include <cstdint>  // for int64_t
#include <string>   // for std::string
#include <thread>   // for std::thread
#include <vector>   // for std::vector

#include "chem/formats/binary/qzbrecordio.h"  // for QZSystem::QZBScratchStream

namespace qzbscratchstream_test {

namespace {

using QZSystem::QZBScratchStream;
using QZSystem::QZBScratchStreamPtr;

// What a new stream shows before anything is written.
void ExpectFresh(QZPlatform::qzosstream& stream) {
  EXPECT_EQ(stream.Tell(), 0);
  EXPECT_EQ(stream.LastCount(), 0u);
  EXPECT_FALSE(stream.HasError());
  EXPECT_EQ(stream.Str(), "");
}

// A stream that was written, flushed past its buffer and asked for its text, so that every
// counter and the text are far from a new stream's.
void Use(QZPlatform::qzosstream& stream, char fill) {
  const std::string text(3 * QZPlatform::qzstream::kBufferSize + 17, fill);
  ASSERT_EQ(stream.WriteString(text), text.size());
  ASSERT_EQ(stream.Str(), text);
}

TEST(QZBScratchStream, ReusedMemoryStartsAsANewStream) {
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    const QZBScratchStreamPtr stream = QZBScratchStream();
    ExpectFresh(*stream);
    Use(*stream, static_cast<char>('a' + round));
  }
}

// Nested writers hold more streams than the thread keeps; each holds only its own bytes.
TEST(QZBScratchStream, NestedStreamsKeepTheirOwnBytes) {
  std::vector<QZBScratchStreamPtr> nested;
  for (int depth = 0; depth < 20; ++depth) {
    nested.push_back(QZBScratchStream());
    ExpectFresh(*nested.back());
    ASSERT_EQ(nested.back()->WriteString(std::string(depth + 1, 'x')), size_t(depth + 1));
  }
  for (int depth = 0; depth < 20; ++depth) {
    EXPECT_EQ(nested[depth]->Str(), std::string(depth + 1, 'x')) << depth;
  }
  nested.clear();
  const QZBScratchStreamPtr again = QZBScratchStream();
  ExpectFresh(*again);
}

// Writers run on worker threads; a stream may be let go on another thread than its own.
TEST(QZBScratchStream, StreamLetGoOnAnotherThreadServesThatThread) {
  QZBScratchStreamPtr made = QZBScratchStream();
  Use(*made, 'm');
  std::string seen;
  int64_t tell = -1;
  std::thread other([&made, &seen, &tell] {
    made.reset();
    const QZBScratchStreamPtr stream = QZBScratchStream();
    tell = stream->Tell();
    stream->WriteString("other");
    seen = stream->Str();
  });
  other.join();
  EXPECT_EQ(tell, 0);
  EXPECT_EQ(seen, "other");
  ExpectFresh(*QZBScratchStream());
}

}  // namespace

}  // namespace qzbscratchstream_test
