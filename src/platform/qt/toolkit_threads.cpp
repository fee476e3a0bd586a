#include "platform/qt/toolkit_threads.h"

#include <QAccessible>
#include <QSemaphore>
#include <QThreadPool>

#include <latch>
#include <system_error>
#include <thread>
#include <vector>

namespace velmora::platform::qt {
namespace {

// The accessibility bridge's thread for the session bus (none on platforms
// without the bridge: then the check asks for one thread more than needed).
constexpr int kBusThreads = 1;

// Whether `count` threads of the default size can exist at once: the
// toolkit's will, and it makes them with the same attributes.
bool CanMakeThreads(int count) {
  std::latch allMade(1);
  std::vector<std::thread> probes;
  probes.reserve(static_cast<std::size_t>(count));
  bool made = true;
  for (int i = 0; i < count && made; ++i) {
    try {
      probes.emplace_back([&allMade] { allMade.wait(); });
    } catch (const std::system_error&) {
      made = false;
    }
  }
  allMade.count_down();
  for (std::thread& probe : probes) probe.join();
  return made;
}

// Each task holds its thread until all have begun, so the pool has to make
// one thread per task; none of them ever retires.
void KeepPoolThreads(QThreadPool* pool, int count) {
  pool->setExpiryTimeout(-1);
  // They outlive the call: a task may still be inside its last acquire when
  // this returns.
  static QSemaphore begun;
  static QSemaphore release;
  for (int i = 0; i < count; ++i) {
    pool->start([] {
      begun.release();
      release.acquire();
    });
  }
  begun.acquire(count);
  release.release(count);
}

}  // namespace

bool StartToolkitThreads() {
  QThreadPool* pool = QThreadPool::globalInstance();
  const int poolThreads = pool->maxThreadCount();
  // A toolkit thread that fails to start can never be taken back (the pool,
  // for one, counts it busy and waits for it even at exit), so the toolkit
  // is only asked once as many threads were just made and given back.
  if (!CanMakeThreads(poolThreads + kBusThreads)) return false;
  // The bridge is made, with its bus thread, when first asked about.
  static_cast<void>(QAccessible::isActive());
  KeepPoolThreads(pool, poolThreads);
  return true;
}

}  // namespace velmora::platform::qt
