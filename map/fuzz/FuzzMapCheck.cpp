// The corruption check on whatever map the decoder accepts: it must never
// read outside the tables, and every finding must be at one of its levels.
#include <cstdlib>
#include <memory>

#include "map/MapCheck.h"
#include "map/MapFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto map = std::make_unique<tamsorix::MapDocument>();
  if (!tamsorix::DecodeMap(data, size, *map)) return 0;
  const std::vector<tamsorix::MapFinding> findings = tamsorix::CheckMap(*map);
  const tamsorix::FindingCounts counts = tamsorix::CountFindings(findings);
  if (counts.errors + counts.warnings != static_cast<int>(findings.size())) std::abort();
  for (const tamsorix::MapFinding& f : findings)
    if (tamsorix::FindingLine(f).empty()) std::abort();
  return 0;
}
