// The message loop over a queue that tests fill: messages are sent in order
// until the quit message, and a loop that runs dry says so.
#include <deque>
#include <iterator>

#include "platform/headless/headless.h"
#include "platform/headless/internal.h"
#include "platform/headless/window_objects.h"
#include "platform/message_loop.h"
#include "platform/shell.h"

namespace velmora::platform {
namespace {

// RunMessageLoop returns this when both the queue and the script run out before a quit is posted;
// MessageLoopStarved tells that case apart from a posted exit code of -1.
constexpr int kStarvedCode = -1;
constexpr std::uint8_t kNoModifiers = 0;

struct QueuedMessage {
  WindowHandle window;
  std::uint32_t message;
  WParam wParam;
  LParam lParam;
};

// Empty until PostQuitMessage is called. The loop tests it before each pass, so a quit posted by a
// delivered message or a script step ends the loop with that code, even while messages are still
// queued.
std::optional<int> posted_quit;
std::deque<QueuedMessage> queue;
std::deque<headless::LoopStep> steps;
bool starved = false;

}  // namespace

void PostQuitMessage(int exitCode) { posted_quit = exitCode; }

int RunMessageLoop() {
  while (!posted_quit) {
    // A script step runs only when the queue is empty, and only one per pass. This way every
    // message a step queues is delivered before the next step runs.
    if (queue.empty() && !steps.empty()) {
      const headless::LoopStep step = std::move(steps.front());
      steps.pop_front();
      step();
      continue;
    }
    if (queue.empty()) {
      starved = true;
      return kStarvedCode;
    }
    const QueuedMessage next = queue.front();
    queue.pop_front();
    // A key-down that matches an accelerator, checked with no modifiers, is consumed there and
    // never reaches the window's procedure.
    if (next.message == WM_KEYDOWN &&
        headless::TranslateAccelerator(next.window, kNoModifiers,
                                       static_cast<std::uint32_t>(next.wParam))) {
      continue;
    }
    headless::Deliver(next.window, next.message, next.wParam, next.lParam);
  }
  return *posted_quit;
}

namespace headless {

std::optional<int> PostedQuit() { return posted_quit; }

void QueueMessage(WindowHandle window, std::uint32_t message, WParam wParam, LParam lParam) {
  queue.push_back({window, message, wParam, lParam});
}

std::size_t QueuedMessages() { return queue.size(); }

void ScriptMessageLoop(std::vector<LoopStep> script) {
  steps.assign(std::make_move_iterator(script.begin()), std::make_move_iterator(script.end()));
}

bool MessageLoopStarved() { return starved; }

void ResetMessageLoop() {
  posted_quit.reset();
  queue.clear();
  steps.clear();
  starved = false;
}

}  // namespace headless
}  // namespace velmora::platform
