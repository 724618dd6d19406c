#pragma once
// Runs a piece of a test in a forked child, for what must not touch the test
// process itself: resource limits, signal dispositions, signals sent to it.
#include <functional>

namespace tamsorix::test {

struct ChildResult {
  bool exited = false;  // ended by exit (otherwise by a signal)
  int code = -1;        // the exit code, or the signal's number
};

// `body` runs in the child; its return value is the child's exit code.
// Nothing the child does returns to the parent but that code.
ChildResult RunInChild(const std::function<int()>& body);

}  // namespace tamsorix::test
