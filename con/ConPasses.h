#pragma once
// The five passes over a script, in the order they run: comments out,
// included files in, definitions substituted, white space squeezed (two
// phases). Each works on the buffers of a ConState and reports through a
// StatusFeedback.
#include "con/ConState.h"

namespace tamsorix {

// Drops // and /* */ comments from ResumeOffset on. A line comment ends at
// the next LF (which stays); a block comment at the first "*/" from its
// asterisk on.
void RemoveComments(ConState& s, StatusFeedback& report);

// Splices the file named by the first include directive from ResumeOffset
// on. ConNoneLeft, ConApplied, ConCannotOpen ("Can't open include file"),
// or ConRefused when the name or path is too long or the text would
// outgrow its buffer (each with a message titled "Feedback").
int IncludeFiles(ConState& s, StatusFeedback& report);

// The reference definition pass: processes the first define directive from
// DefineResume on by one scan over the rest of the text. ConNoneLeft,
// ConApplied, or ConRefused (too long a name or value, or too large a text).
int ReplaceDefinitions(ConState& s, StatusFeedback& report);

// All the remaining definitions with ReplaceDefinitions, one rescan per
// directive. False when a pass refused.
bool ReplaceAllDefinitionsDirect(ConState& s, StatusFeedback& report);

// The same result in one left-to-right scan: the same bytes, the same
// DefineResume, the same status texts and messages in the same order.
bool ReplaceAllDefinitions(ConState& s, StatusFeedback& report);

// Long lines with single spaces, broken after "enda" and "ends"; the
// special directive lines keep a line each. False when the text would
// outgrow its buffer.
bool CleanPhase1(ConState& s, StatusFeedback& report);

// CR LF line ends, no empty lines, no spaces at line starts. False when the
// text would outgrow its buffer.
bool CleanPhase2(ConState& s, StatusFeedback& report);

enum class DefinitionPass { Fast, Direct };

// Every pass in order on the loaded script. False when one stopped (its
// message has been shown).
bool RunConPasses(ConState& s, StatusFeedback& report, DefinitionPass definitions = DefinitionPass::Fast);

}  // namespace tamsorix
