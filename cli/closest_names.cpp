/*
 * Suggests the names a user most likely meant. editDistance scores each candidate by case-folded
 * Levenshtein distance, closestNames ranks the candidates by that score, and quotedList joins the
 * chosen names into quoted English for a message.
 */
#include "closest_names.h"

#include <algorithm>
#include <cctype>
#include <numeric>

namespace ostra::cli {
namespace {

char folded(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Levenshtein distance with one row, case folded.
std::size_t editDistance(std::string_view a, std::string_view b) {
  // Before the outer loop, row[j] is the cost of building the first j characters of b from
  // nothing, so it is 0, 1, ..., b.size(). For example, editDistance("Rendr", "render") is 1:
  // folding makes R match r, and one insertion of e does the rest.
  std::vector<std::size_t> row(b.size() + 1);
  std::iota(row.begin(), row.end(), std::size_t{0});
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      const std::size_t replace = diagonal + (folded(a[i - 1]) == folded(b[j - 1]) ? 0 : 1);
      row[j] = std::min({above + 1, row[j - 1] + 1, replace});
      diagonal = above;
    }
  }
  return row[b.size()];
}

}  // namespace

std::vector<std::string> closestNames(std::string_view wanted,
                                      const std::vector<std::string>& names, std::size_t count) {
  std::vector<std::pair<std::size_t, std::size_t>> ranked;  // distance, position
  for (std::size_t i = 0; i < names.size(); ++i)
    ranked.emplace_back(editDistance(wanted, names[i]), i);
  // Pairs compare by distance first and then by position, so names at equal distances keep their
  // order in `names`.
  std::stable_sort(ranked.begin(), ranked.end());
  std::vector<std::string> nearest;
  // A count larger than the number of names returns them all, a count of 0 returns nothing, and an
  // empty `names` returns nothing.
  for (std::size_t i = 0; i < std::min(count, ranked.size()); ++i) {
    nearest.push_back(names[ranked[i].second]);
  }
  return nearest;
}

std::string quotedList(const std::vector<std::string>& names, std::string_view lastJoin) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Only the joiner before the last name is lastJoin: {"a","b","c"} gives "a", "b" or "c"; two
    // names get lastJoin alone; one name gets no joiner.
    if (i > 0) text += i + 1 == names.size() ? std::string(lastJoin) : std::string(", ");
    text += "\"" + names[i] + "\"";
  }
  return text;
}

}  // namespace ostra::cli
