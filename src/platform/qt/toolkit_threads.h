// The threads the toolkit makes when it first needs them.
//
// Two of its waits never end when such a thread cannot be made (the address
// space or the thread limit spent; the toolkit only warns "QThread::start:
// Thread creation error"): the raster engine splits a large fill or image
// conversion across the global thread pool and waits for the parts, and the
// accessibility bridge, made when a widget first tells it something, waits
// for the thread that talks to the session bus. Either leaves the program
// hanging, deaf even to SIGTERM, whose closing runs in the same loop. The
// pool also lets its threads go after 30 s idle and makes them again.
#pragma once

namespace velmora::platform::qt {

// Makes those threads now, when failing is still an orderly end: first
// checks that as many threads can exist at once, then lets the accessibility
// bridge make its bus thread and makes every thread of the global pool, kept
// for the rest of the run, so that no paint ever has to make one. Returns
// false, with nothing of the toolkit's made, when the threads cannot be made:
// nothing may be painted then. Needs the application.
bool StartToolkitThreads();

}  // namespace velmora::platform::qt
