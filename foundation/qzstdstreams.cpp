// Storage and lifetime of the standard streams. The storage is constant-initialised and the streams
// are built in it by the first QZStandardStreamsInit, so the references are valid before any dynamic
// initialisation of the process runs.
#include "foundation/qzstdstreams.h"

#include <new>  // for placement new

namespace QZPlatform {

namespace {

// Room for one stream whose construction and destruction the init counter controls; the constexpr
// constructor leaves the stream unbuilt.
template <class Stream>
union StreamStorage {
  constexpr StreamStorage() : unbuilt() {}
  ~StreamStorage() {}
  char unbuilt;
  Stream stream;
};

StreamStorage<qzofstream> errStorage;
StreamStorage<qzifstream> inStorage;
StreamStorage<qzostream> nullStorage;
StreamStorage<qzofstream> outStorage;

// Touched only by static initialisation and destruction, which the loader runs on one thread.
int initCount = 0;

constexpr int kStandardInput = 0;
constexpr int kStandardOutput = 1;
constexpr int kStandardError = 2;

}  // namespace

qzifstream& qzin = inStorage.stream;
qzofstream& qzout = outStorage.stream;
qzofstream& qzerr = errStorage.stream;
qzostream& qznull = nullStorage.stream;

// qzerr comes first so that the others could report on it; destruction runs in reverse order.
QZStandardStreamsInit::QZStandardStreamsInit() {
  if (initCount++ != 0) return;
  new (&errStorage.stream) qzofstream(kStandardError);
  new (&inStorage.stream) qzifstream(kStandardInput);
  new (&nullStorage.stream) qzostream();
  new (&outStorage.stream) qzofstream(kStandardOutput);
}

QZStandardStreamsInit::~QZStandardStreamsInit() {
  if (--initCount != 0) return;
  outStorage.stream.~qzofstream();
  nullStorage.stream.~qzostream();
  inStorage.stream.~qzifstream();
  errStorage.stream.~qzofstream();
}

}  // namespace QZPlatform
