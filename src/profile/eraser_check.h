#pragma once
// The rules an authored eraser catalogue must meet, checked over content by the tests (and by
// any content check): ids, prices, pictures and brushes.

#include <functional>
#include <string>
#include <vector>

#include "floor/eraser.h"

/// The content path of the brush texture of the eraser with this id ("0003" ->
/// "art/erasers/brush_0003.png"). The game screen's brush list names the same pictures.
std::string EraserBrushPath(const std::string& id);

/// Every way the catalogue breaks the rules, one message each naming the eraser and the field;
/// empty when it is sound. `brushExists(path)` tells whether a brush texture can be loaded.
///
/// - there is at least one eraser and the first is "0000", the one every player owns;
/// - ids are decimal numerals, unique as numbers (an id selects the brush list's entry of
///   that number);
/// - every eraser has a picture, a description and a brush texture;
/// - an advertisement eraser costs 0; a bought one (other than "0000") costs more than 0, and
///   more than every bought one before it in the catalogue.
[[nodiscard]] std::vector<std::string> CheckEraserCatalogue(
    const SCR_EraserInfo& catalogue, const std::function<bool(const std::string&)>& brushExists);
