#pragma once
// A whole optimisation: the main script read into the buffers, every pass,
// the result written.
#include <string_view>

#include "con/ConPasses.h"
#include "con/ConState.h"

namespace tamsorix {

// Keeps the drive ("C:" or empty) and the folder (up to and including its
// last '/' or '\', or empty) of the main script's path.
void SplitMainScriptPath(std::string_view path, ConState& s);

// Shows "Opening main file", starts the offsets at 0, takes the path's
// drive and folder and reads the script into the buffers. False (with
// "Can't open input file", or our message when the script does not fit the
// buffer; titled "Feedback") when it could not.
bool OpenMainScript(ConState& s, std::string_view path, StatusFeedback& report);

// Whether the output could be written, asked before the passes and without
// touching it: false, with "Can't open output file" (titled "Feedback"; the
// file and the reason for a terminal), when its folder is missing or may
// not be written, or the output is write-protected or not a regular file.
bool CheckOutputCanBeWritten(std::string_view path, StatusFeedback& report);

// The text written by replace-by-rename; false (with a message titled
// "Feedback") when that failed, and the old file is left as it was.
bool WriteOptimisedScript(const ConState& s, std::string_view path, StatusFeedback& report);

// Reads `mainPath`, checks that `outputPath` can be written, runs every
// pass, and only then writes `outputPath` ("Writing output to file", then
// "Idle"), so a run that could not write its result stops before any pass
// has had its say. An output that is also one of
// the included files is read before it is replaced.
bool OptimiseConScript(ConState& s, std::string_view mainPath, std::string_view outputPath, StatusFeedback& report,
                       DefinitionPass definitions = DefinitionPass::Fast);

}  // namespace tamsorix
