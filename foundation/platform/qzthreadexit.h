// Per-thread instances that are created on a thread's first use and destroyed when the thread ends,
// and that stay safe to ask for while the thread's other thread-exit destructors run.
#ifndef QZ_FOUNDATION_PLATFORM_QZTHREADEXIT_H
#define QZ_FOUNDATION_PLATFORM_QZTHREADEXIT_H

namespace QZPlatform {

// The calling thread's instance of T, default-constructed on the first call and destroyed when the
// thread ends. Returns null once the thread's instance has been destroyed: thread_local objects are
// destroyed in the reverse order of their construction, so a destructor of one made earlier may
// still ask for it, and a plain thread_local would then hand out a dead object.
template <class T>
T* QZPerThreadInstance() {
  // Trivially destructible, so it stays readable through the whole of the thread's exit.
  struct Slot {
    T* instance = nullptr;
    bool destroyed = false;
  };
  thread_local Slot slot;

  // Its destructor is the thread-exit clean-up. It unhooks the instance before destroying it, so
  // calls made from T's own destructor see null instead of a half-destroyed object.
  struct Reaper {
    Slot* slot;
    ~Reaper() {
      T* doomed = slot->instance;
      slot->instance = nullptr;
      slot->destroyed = true;
      delete doomed;
    }
  };

  if (slot.instance == nullptr && !slot.destroyed) {
    thread_local Reaper reaper{&slot};
    slot.instance = new T();
  }
  return slot.instance;
}

}  // namespace QZPlatform

#endif
