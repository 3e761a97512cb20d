#pragma once
// SDL's D-Bus link and the GL driver keep start-up allocations they never
// free. They are not ours to fix, so while one of these scopes lives the leak
// checker of sanitizer builds ignores what this thread allocates; elsewhere
// it does nothing. Internal to the GL and desktop backends.
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace snipnet {

class LeakCheckPause {
 public:
#if defined(__SANITIZE_ADDRESS__)
  LeakCheckPause() { __lsan_disable(); }
  ~LeakCheckPause() { __lsan_enable(); }
#else
  LeakCheckPause() {}   // user-provided, so a scope object draws no unused warning
  ~LeakCheckPause() {}  // NOLINT(modernize-use-equals-default)
#endif
  LeakCheckPause(const LeakCheckPause&) = delete;
  LeakCheckPause& operator=(const LeakCheckPause&) = delete;
};

}  // namespace snipnet
