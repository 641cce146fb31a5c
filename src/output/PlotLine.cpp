/*
 * Builds one plot line by chaining writers, each handing on the place where the next begins, in
 * memory the caller has sized with length().
 */
#include "output/PlotLine.h"

#include <cstring>

#include "text/writing/FixedFormat.h"

namespace probe::plotLine {
namespace {

// Chosen once, so composing a line does no format lookup.
const FixedFormatter timeField = fixedFormatterFor(static_cast<int>(timeWidth), timeDecimals);
const FixedFormatter errorField = fixedFormatterFor(static_cast<int>(errorWidth), errorDecimals);

}  // namespace

char* compose(char* out, double time, double azError, double elError, double totalError,
              std::string_view label) {
  out = timeField(out, time);
  out = errorField(out, azError);
  out = errorField(out, elError);
  out = errorField(out, totalError);
  std::memset(out, ' ', labelGap);
  out += labelGap;
  // No terminating zero follows; the returned end alone delimits the line.
  std::memcpy(out, label.data(), label.size());
  out += label.size();
  *out++ = '\n';
  return out;
}

}  // namespace probe::plotLine
