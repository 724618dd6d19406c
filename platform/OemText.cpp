#include "platform/OemText.h"

#include <iconv.h>

namespace tamsorix {
namespace {

constexpr char Unheld = '?';

// One converter of the C library, closed when it goes out of scope.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(::iconv_open(to, from)) {}
  ~Converter() {
    if (ok()) ::iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // `in` converted whole, or empty when some of it has no equivalent.
  std::string Convert(std::string_view in) const {
    ::iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    std::string source(in);
    char out[8];
    char* src = source.data();
    std::size_t srcLeft = source.size();
    char* dst = out;
    std::size_t dstLeft = sizeof out;
    if (::iconv(cd_, &src, &srcLeft, &dst, &dstLeft) == static_cast<std::size_t>(-1) || srcLeft != 0) return {};
    return std::string(out, static_cast<std::size_t>(dst - out));
  }

 private:
  iconv_t cd_;
};

// The length of the UTF-8 sequence that starts `text`, 0 when it is none.
std::size_t SequenceLength(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  const std::size_t n = lead < 0x80             ? 1
                        : (lead & 0xE0) == 0xC0 ? 2
                        : (lead & 0xF0) == 0xE0 ? 3
                        : (lead & 0xF8) == 0xF0 ? 4
                                                : 0;
  if (n == 0 || n > text.size()) return 0;
  for (std::size_t i = 1; i < n; ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 0;
  return n;
}

}  // namespace

std::string OemConvertTyped(std::string_view text) {
  const Converter toOem("CP437", "UTF-8");
  const Converter fromOem("UTF-8", "CP437");
  std::string kept;
  while (!text.empty()) {
    const std::size_t n = SequenceLength(text);
    if (n == 1) {
      kept += text[0];  // the code page's first half is ASCII
    } else if (n == 0 || !toOem.ok() || !fromOem.ok()) {
      kept += Unheld;
    } else {
      const std::string oem = toOem.Convert(text.substr(0, n));
      const std::string back = oem.size() == 1 ? fromOem.Convert(oem) : std::string();
      kept += back.empty() ? std::string(1, Unheld) : back;
    }
    text.remove_prefix(n == 0 ? 1 : n);
  }
  return kept;
}

}  // namespace tamsorix
