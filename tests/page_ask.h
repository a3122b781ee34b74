#pragma once

// The page's answer to a request, as the page's tests ask for it.

#include <cstdint>
#include <string>
#include <vector>

#include "web/page_report.h"

namespace quorvel::testing {

// The page's answer for `bytes` (or an unreadable file) named `name`; with
// `make_copy`, `bytes` become the copy.
inline web::page_answer ask_page(std::vector<std::uint8_t>* bytes, const std::string& game,
                                 const std::string& days = "365", bool make_copy = false,
                                 const std::string& name = "game.sav") {
  web::page_request request;
  request.name = name;
  if (bytes) request.bytes = byte_span(bytes->data(), bytes->size());
  request.game = game;
  request.forecast_days = days;
  request.make_copy = make_copy;
  return web::answer_page(request);
}

}  // namespace quorvel::testing
