#pragma once
// What the made program RecordArguments wrote: its arguments in order.
#include <string>
#include <vector>

namespace tamsorix::test {

std::vector<std::string> ReadRecordedArguments(const std::string& path);

}  // namespace tamsorix::test
