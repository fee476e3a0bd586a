// Capping this process's address space, so that a test can make the heap run
// dry inside code that allocates through the standard library. Use in a
// forked child; not under the address sanitizer, which reserves far more.
#pragma once

#include <sys/resource.h>
#include <unistd.h>

#include <cstddef>
#include <fstream>

namespace velmora::test {

// Allows `headroom` bytes more than the process maps now; false when the
// limit cannot be set.
inline bool CapAddressSpace(std::size_t headroom) {
  long pages = 0;
  std::ifstream("/proc/self/statm") >> pages;
  const rlim_t now = static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE));
  const rlimit limit{now + headroom, RLIM_INFINITY};
  return ::setrlimit(RLIMIT_AS, &limit) == 0;
}

inline void UncapAddressSpace() {
  const rlimit unlimited{RLIM_INFINITY, RLIM_INFINITY};
  ::setrlimit(RLIMIT_AS, &unlimited);
}

}  // namespace velmora::test
