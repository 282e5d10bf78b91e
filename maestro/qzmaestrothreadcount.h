// The Maestro reader's thread counts, taken from the platform's hardware-concurrency figure.
#ifndef QZ_MAESTRO_QZMAESTROTHREADCOUNT_H
#define QZ_MAESTRO_QZMAESTROTHREADCOUNT_H

namespace QZMaestro {

// The default: the figure limited to 1..2. More hardware threads do not raise the default, and a
// platform that reports 0 does not know its figure.
constexpr unsigned QZMaestroDefaultThreadCount(unsigned hardware_concurrency) {
  if (hardware_concurrency == 0) return 1;
  return hardware_concurrency < 2 ? hardware_concurrency : 2;
}

// The count a reader runs with: 0 means 1, and more threads than the hardware runs at once only
// cost memory and start-up (a count of a million must not be tried). When the figure is unknown the
// count is limited to the default.
constexpr unsigned QZMaestroUsableThreadCount(unsigned configured, unsigned hardware_concurrency) {
  const unsigned limit = hardware_concurrency == 0 ? QZMaestroDefaultThreadCount(0)
                                                   : hardware_concurrency;
  if (configured == 0) return 1;
  return configured < limit ? configured : limit;
}

}  // namespace QZMaestro

#endif
