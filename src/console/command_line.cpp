#include "console/command_line.h"

#include "analysis/forecast.h"

namespace quorvel {

namespace {

constexpr std::string_view forecast_option = "--forecast";
constexpr char forecast_days_sign = '=';

}  // namespace

bool is_forecast_option(std::string_view word) {
  return word.substr(0, forecast_option.size()) == forecast_option &&
         (word.size() == forecast_option.size() ||
          word[forecast_option.size()] == forecast_days_sign);
}

std::optional<unsigned> forecast_days_of(std::string_view word) {
  if (word.size() == forecast_option.size()) return default_forecast_days;
  return parse_forecast_days(word.substr(forecast_option.size() + 1));
}

}  // namespace quorvel
