#pragma once

#include <algorithm>
#include <chrono>
#include <cmath>
#include <concepts>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kit/command/CommandDescription.h"
#include "text/writing/PlainDecimal.h"

namespace probe {

// What an option's value is and where it goes: its name in --help, its
// limits when it is a number, its default, and the member of the command's
// settings that it sets. Made only by the functions below, one for each
// kind of value, each bound to a member of the matching type:
//
//   flag(&Settings::force)                                  bool
//   text("FOLDER", &Settings::folder, ".")                  std::string, or std::optional
//   texts("EXT", &Settings::endings, {".dat"}, check)       std::vector<std::string>
//   whole("N", &Settings::count, 1, 256)                    std::optional of an integer
//   whole("N", &Settings::count, 2, 1000, 20)               an integer, with its default
//   relative("N", &Settings::jobs, 0, 100000)               std::string: N, +N, -N or N%
//   decimal("ARCSEC", &Settings::band, 0, 1000, 3)          double, above 0, at most 1000
//   seconds("SECONDS", &Settings::wait, 0, 60, 0.5)         milliseconds, or std::optional
//
// An option not given sets its member to the default (false, empty or none
// where no default is given); given again, the last value counts, except for
// texts(), which keeps every value in order.
template <class Settings>
struct OptionValue {
  // Sets the member from the values given, in order (a flag: one empty
  // value each time it was given), or to its default when none was.
  using Store = std::function<void(Settings&, const std::vector<std::string>&)>;

  OptionValue() = delete;  // every option says what its value is
  OptionValue(std::string_view name, OptionNumber number, bool repeatable,
              std::string shownDefault, Store store)
      : name(name),
        number(number),
        repeatable(repeatable),
        shownDefault(std::move(shownDefault)),
        store(std::move(store)) {}

  std::string_view name;     // "FOLDER"; empty: a flag, which takes no value
  OptionNumber number;       // when the value is a number
  bool repeatable;           // every value given counts
  std::string shownDefault;  // the default as --help shows it; empty: none
  Store store;
};

// Refuses a text value (CommandError, usage) or gives it as the settings
// keep it.
using TextCheck = std::string (*)(const std::string&);

namespace optionValue {

inline std::string checked(TextCheck check, const std::string& value) {
  return check == nullptr ? value : check(value);
}

// At least a millisecond: a wait of none would be a busy loop.
inline std::chrono::milliseconds milliseconds(double seconds) {
  return std::chrono::milliseconds(std::max(1LL, std::llround(seconds * 1000)));
}

}  // namespace optionValue

template <class Settings>
OptionValue<Settings> flag(bool Settings::*member) {
  return {{}, {}, false, {}, [member](Settings& settings, const std::vector<std::string>& given) {
            settings.*member = !given.empty();
          }};
}

template <class Settings>
OptionValue<Settings> text(std::string_view name, std::string Settings::*member,
                           std::string byDefault = {}, TextCheck check = nullptr) {
  return {name, {}, false, byDefault,
          [=](Settings& settings, const std::vector<std::string>& given) {
            settings.*member = given.empty() ? byDefault : optionValue::checked(check, given.back());
          }};
}

template <class Settings>
OptionValue<Settings> text(std::string_view name, std::optional<std::string> Settings::*member,
                           TextCheck check = nullptr) {
  return {name, {}, false, {}, [=](Settings& settings, const std::vector<std::string>& given) {
            settings.*member = given.empty() ? std::nullopt
                                             : std::optional(optionValue::checked(check, given.back()));
          }};
}

template <class Settings>
OptionValue<Settings> texts(std::string_view name, std::vector<std::string> Settings::*member,
                            std::vector<std::string> byDefault = {}, TextCheck check = nullptr) {
  std::string shown;
  for (const std::string& value : byDefault) {
    if (!shown.empty()) shown += ", ";
    shown += value;
  }
  return {name, {}, true, shown, [=](Settings& settings, const std::vector<std::string>& given) {
            if (given.empty()) {
              settings.*member = byDefault;
              return;
            }
            settings.*member = {};
            for (const std::string& value : given) {
              (settings.*member).push_back(optionValue::checked(check, value));
            }
          }};
}

template <class Settings, std::integral Number>
OptionValue<Settings> whole(std::string_view name, std::optional<Number> Settings::*member,
                            double least, double most) {
  const OptionNumber number{OptionNumber::Kind::whole, least, most};
  return {name, number, false, {}, [=](Settings& settings, const std::vector<std::string>& given) {
            settings.*member = std::nullopt;
            if (!given.empty()) settings.*member = static_cast<Number>(number.of(given.back()));
          }};
}

template <class Settings, std::integral Number>
OptionValue<Settings> whole(std::string_view name, Number Settings::*member, double least,
                            double most, Number byDefault) {
  const OptionNumber number{OptionNumber::Kind::whole, least, most};
  return {name, number, false, std::to_string(byDefault),
          [=](Settings& settings, const std::vector<std::string>& given) {
            settings.*member =
                given.empty() ? byDefault : static_cast<Number>(number.of(given.back()));
          }};
}

// The text is kept as given: its sign or its "%" says what N means.
template <class Settings>
OptionValue<Settings> relative(std::string_view name, std::string Settings::*member, double least,
                               double most) {
  return {name, {OptionNumber::Kind::relative, least, most}, false, {},
          [=](Settings& settings, const std::vector<std::string>& given) {
            settings.*member = given.empty() ? std::string() : given.back();
          }};
}

template <class Settings>
OptionValue<Settings> decimal(std::string_view name, double Settings::*member, double least,
                              double most, double byDefault) {
  const OptionNumber number{OptionNumber::Kind::above, least, most};
  return {name, number, false, plainDecimal(byDefault),
          [=](Settings& settings, const std::vector<std::string>& given) {
            settings.*member = given.empty() ? byDefault : number.of(given.back());
          }};
}

template <class Settings>
OptionValue<Settings> seconds(std::string_view name, std::chrono::milliseconds Settings::*member,
                              double least, double most, double byDefault) {
  const OptionNumber number{OptionNumber::Kind::above, least, most};
  return {name, number, false, plainDecimal(byDefault),
          [=](Settings& settings, const std::vector<std::string>& given) {
            settings.*member =
                optionValue::milliseconds(given.empty() ? byDefault : number.of(given.back()));
          }};
}

template <class Settings>
OptionValue<Settings> seconds(std::string_view name,
                              std::optional<std::chrono::milliseconds> Settings::*member,
                              double least, double most) {
  const OptionNumber number{OptionNumber::Kind::above, least, most};
  return {name, number, false, {}, [=](Settings& settings, const std::vector<std::string>& given) {
            settings.*member = std::nullopt;
            if (!given.empty()) settings.*member = optionValue::milliseconds(number.of(given.back()));
          }};
}

}  // namespace probe
