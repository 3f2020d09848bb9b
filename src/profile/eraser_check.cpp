/*
 * Checks an eraser catalogue and gathers a message for each breach instead of stopping at the
 * first. One pass carries the ids seen so far and the highest bought price accepted, so the
 * duplicate and price checks depend on catalogue order. Only an empty catalogue ends the check
 * early.
 */
#include "profile/eraser_check.h"

#include <algorithm>
#include <map>

std::string EraserBrushPath(const std::string& id) {
  return "art/erasers/brush_" + id + ".png";
}

namespace {

// Nine digits at most: 999999999 fits even a 32-bit long, so std::stol below cannot throw.
bool IsDecimalNumeral(const std::string& id) {
  return !id.empty() && id.size() <= 9 &&
         std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::vector<std::string> CheckEraserCatalogue(
    const SCR_EraserInfo& catalogue, const std::function<bool(const std::string&)>& brushExists) {
  std::vector<std::string> problems;
  // Must come before front(), which is undefined on an empty vector.
  if (catalogue.erasers.empty()) {
    problems.push_back("the catalogue has no eraser (erasers)");
    return problems;
  }
  if (catalogue.erasers.front().id != "0000")
    problems.push_back("the first eraser is '" + catalogue.erasers.front().id +
                       "', not \"0000\" (id)");
  std::map<long, std::string> byNumber;
  int highestBought = 0;
  std::string highestBoughtId;
  for (const Eraser& e : catalogue.erasers) {
    const std::string who = "eraser '" + e.id + "': ";
    // Ids are compared by value, so "3" and "0003" clash. emplace keeps the first, which lets the
    // message name the earlier eraser.
    if (!IsDecimalNumeral(e.id)) {
      problems.push_back(who + "the id is not a decimal numeral (id)");
    } else if (auto [it, added] = byNumber.emplace(std::stol(e.id), e.id); !added) {
      problems.push_back(who + "the id reads as the same number as '" + it->second + "' (id)");
    }
    if (!e.image) problems.push_back(who + "has no picture (image)");
    if (e.description.empty()) problems.push_back(who + "has no description (description)");
    if (IsDecimalNumeral(e.id) && !brushExists(EraserBrushPath(e.id)))
      problems.push_back(who + "has no brush texture '" + EraserBrushPath(e.id) + "'");
    if (e.type == TypeGetEraser::ADS) {
      if (e.price != 0)
        problems.push_back(who + "is unlocked by an advertisement but costs " +
                           std::to_string(e.price) + " (price)");
    } else if (e.id != "0000") {
      // A rejected price does not move the mark: with 100, 300, 200, 250, both 200 and 250 are
      // reported against 300. The separate first case covers the time when no earlier eraser can
      // be named.
      if (highestBoughtId.empty() && e.price <= 0) {
        problems.push_back(who + "is bought with coins but costs " + std::to_string(e.price) +
                           " (price)");
      } else if (e.price <= highestBought) {
        problems.push_back(who + "costs " + std::to_string(e.price) + ", not more than '" +
                           highestBoughtId + "' before it (" + std::to_string(highestBought) +
                           ") (price)");
      } else {
        highestBought = e.price;
        highestBoughtId = e.id;
      }
    }
  }
  return problems;
}
