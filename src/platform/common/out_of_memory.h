// What both platforms share of the out-of-memory end, for their own use.
#pragma once

namespace velmora::platform {

// Forgets an end begun and the installed end: a fresh start for tests.
void ForgetOutOfMemoryEnd();

}  // namespace velmora::platform
