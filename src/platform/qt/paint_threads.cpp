#include "platform/qt/paint_threads.h"

#include <QSemaphore>
#include <QThreadPool>

#include <latch>
#include <system_error>
#include <thread>
#include <vector>

namespace velmora::platform::qt {
namespace {

// Whether `count` threads of the default size can exist at once: the pool's
// threads will, and they are made with the same attributes.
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

}  // namespace

bool KeepPaintThreadsStarted() {
  QThreadPool* pool = QThreadPool::globalInstance();
  const int count = pool->maxThreadCount();
  // A pool thread that fails to start can never be taken back (the pool
  // counts it busy and waits for it even at exit), so the pool is only asked
  // once the same threads were just made and given back.
  if (!CanMakeThreads(count)) return false;
  pool->setExpiryTimeout(-1);
  // Each task holds its thread until all have begun, so the pool has to make
  // one thread per task. The semaphores outlive the call: a task may still be
  // inside its last acquire when this returns.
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
  return true;
}

}  // namespace velmora::platform::qt
