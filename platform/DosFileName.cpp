/*
 * Checks a name by splitting it at its first dot and holding both parts to the same character set.
 */
#include "platform/DosFileName.h"

namespace tamsorix {
namespace {

bool IsGameNameCharacter(char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  return std::string_view("_-~!#$%&'()@^{}").find(c) != std::string_view::npos;
}

bool IsNamePart(std::string_view part, std::size_t longest) {
  if (part.empty() || part.size() > longest) return false;
  for (char c : part)
    if (!IsGameNameCharacter(c)) return false;
  return true;
}

}  // namespace

bool IsGameFileName(std::string_view name) {
  const std::size_t dot = name.find('.');
  if (!IsNamePart(name.substr(0, dot), 8)) return false;
  // A second dot lands in the extension and fails there, as in "A.B.C"; "NAME." fails on its empty
  // extension.
  return dot == std::string_view::npos || IsNamePart(name.substr(dot + 1), 3);
}

}  // namespace tamsorix
