#include "output/PlotLine.h"

#include <cstring>

#include "text/writing/FixedFormat.h"

namespace probe::plotLine {
namespace {

const FixedFormatter timeField = fixedFormatterFor(10, 3);
const FixedFormatter errorField = fixedFormatterFor(12, 5);

}  // namespace

char* compose(char* out, double time, double azError, double elError, double totalError,
              std::string_view label) {
  out = timeField(out, time);
  out = errorField(out, azError);
  out = errorField(out, elError);
  out = errorField(out, totalError);
  std::memset(out, ' ', 3);
  out += 3;
  std::memcpy(out, label.data(), label.size());
  out += label.size();
  *out++ = '\n';
  return out;
}

}  // namespace probe::plotLine
