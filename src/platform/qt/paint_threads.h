// The threads the toolkit paints with.
//
// The toolkit's raster engine splits a large fill or image conversion across
// its global thread pool and waits for the parts. The pool makes its threads
// when a task first needs them, and again after 30 s idle; a thread that
// cannot be made then (the address space or the thread limit spent) leaves
// its part unrun and the paint waiting for ever, deaf even to SIGTERM, whose
// closing runs in the same loop.
#pragma once

namespace velmora::platform::qt {

// Makes every thread of the global pool now and keeps them for the rest of
// the run, so that no paint ever has to make one. Returns false, with the
// pool untouched, when that many threads cannot be made: nothing may be
// painted then. Needs the application.
bool KeepPaintThreadsStarted();

}  // namespace velmora::platform::qt
