// The program's start when threads cannot be made, and its work once
// started. This program makes every thread through its own pthread_create,
// which can be told to fail as it does when the address space or the thread
// limit is spent. Run on the offscreen platform and on an X server, where
// the accessibility bridge exists.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QThreadPool>

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <pthread.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <new>

#include "platform/qt/application.h"

namespace {

std::atomic<bool> threads_fail{false};
std::atomic<int> threads_asked{0};

}  // namespace

// Found before the C library's by every caller in the process, the toolkit
// included; the real one is the next definition after this program's.
extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attributes,
                              void* (*routine)(void*), void* argument) {
  threads_asked.fetch_add(1);
  if (threads_fail.load()) return EAGAIN;
  using Create = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
  static const auto real = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "pthread_create"));
  return real(thread, attributes, routine, argument);
}

namespace velmora::platform {
namespace {

constexpr int kDone = 11;

// What the raster engine spreads over the pool: large fills, a smooth
// scaling and a conversion, on an image taller than many of its parts.
bool PaintLargeImages() {
  QImage image(900, 1400, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&image);
  painter.fillRect(image.rect(), QColor(0x20, 0x40, 0x60));
  painter.setOpacity(0.5);
  painter.fillRect(image.rect(), Qt::yellow);
  painter.end();
  const QImage scaled = image.scaled(1800, 2800, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  const QImage converted = scaled.convertToFormat(QImage::Format_RGB16);
  return converted.pixelColor(10, 10).isValid();
}

// What the reader's start does first: a button told its text, which the
// accessibility bridge hears of, then a paint.
int StartWork(int) {
  QPushButton button;
  button.setText(QStringLiteral("File"));
  return PaintLargeImages() ? kDone : 0;
}

int StopMakingThreadsThenWork(int showCommand) {
  threads_asked.store(0);
  threads_fail.store(true);
  return StartWork(showCommand);
}

int RunProgram(int (*entryRoutine)(int)) {
  std::array<char*, 2> argv{const_cast<char*>("velmora"), nullptr};
  int argc = 1;
  return qt::RunQtProgram(argc, argv.data(), entryRoutine);
}

TEST(QtToolkitThreads, NoThreadToBeMadeEndsTheStartBeforeAnyWork) {
  threads_fail.store(true);
  // Before, the entry routine's first large fill waited for ever on a part
  // given to a thread that never started.
  EXPECT_THROW(RunProgram(StartWork), std::bad_alloc);
  threads_fail.store(false);
}

TEST(QtToolkitThreads, TheStartAndPaintingMakeNoThreadOnceStarted) {
  // Memory that runs out after the start (threads fail from the entry
  // routine on) stops neither the bridge nor any paint.
  EXPECT_EQ(RunProgram(StopMakingThreadsThenWork), kDone);
  EXPECT_EQ(threads_asked.load(), 0);
  threads_fail.store(false);
}

TEST(QtToolkitThreads, ThePoolThreadsNeverRetire) {
  // Retired after 30 s idle, they would be made again at the next paint.
  EXPECT_EQ(RunProgram([](int) { return QThreadPool::globalInstance()->expiryTimeout() < 0 ? 1 : 0; }),
            1);
}

}  // namespace
}  // namespace velmora::platform
