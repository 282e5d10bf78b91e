// The Maestro reader's default thread count, taken from the platform's hardware-concurrency figure.
#ifndef QZ_MAESTRO_QZMAESTROTHREADCOUNT_H
#define QZ_MAESTRO_QZMAESTROTHREADCOUNT_H

namespace QZMaestro {

// The figure limited to 1..2: more hardware threads do not raise the default, and a platform that
// reports 0 does not know its figure.
constexpr unsigned QZMaestroDefaultThreadCount(unsigned hardware_concurrency) {
  if (hardware_concurrency == 0) return 1;
  return hardware_concurrency < 2 ? hardware_concurrency : 2;
}

}  // namespace QZMaestro

#endif
