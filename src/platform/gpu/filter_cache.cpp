/*
 * Decides which draws get a filtered copy and hands out storage for it; the caller does the
 * filtering. Find looks a key up, notes it in a small ring when it is new, and on a repeat makes
 * room within the budget and sizes the buffers. keys_ and entries_ match index for index, and
 * clock_ advances on each Find to order entries by last use.
 */
#include "platform/gpu/filter_cache.h"

#include <algorithm>

namespace platform {

namespace {
size_t CopyBytes(const FilterCache::Key& k) {
  const size_t pixels = static_cast<size_t>(k.x1 - k.x0) * static_cast<size_t>(k.y1 - k.y0);
  // A mask's red samples, and the blend factors (4 + 1 values a pixel) worked out for the
  // picture under it once both copies are kept.
  if (k.red) return pixels * 6 * sizeof(uint16_t);
  // With finished bytes a pixel takes 4 bytes, with coverage 4 + 2, otherwise 4 + 8.
  const size_t samples = k.coverage ? 1 : 4;
  return pixels * (k.bytes ? sizeof(Color32) : sizeof(Color32) + samples * sizeof(uint16_t));
}
}  // namespace

FilterCache& FilterCache::Current() {
  thread_local FilterCache cache;
  return cache;
}

size_t FilterCache::Bytes() const {
  size_t total = 0;
  for (const Key& k : keys_)
    total += CopyBytes(k);
  return total;
}

FilterCache::Entry* FilterCache::Find(const Key& key) {
  ++clock_;
  for (size_t i = 0; i < keys_.size(); ++i)
    if (keys_[i] == key) {
      entries_[i]->lastUse = clock_;
      return entries_[i].get();
    }
  const size_t bytes = CopyBytes(key);
  const bool seen =
      std::find(std::begin(candidates_), std::end(candidates_), key) != std::end(candidates_);
  if (!seen || bytes > kBudgetBytes) {
    // The ring overwrites its oldest key, so a draw must return before 64 more keys are noted.
    candidates_[nextCandidate_] = key;
    nextCandidate_ = (nextCandidate_ + 1) % kCandidates;
    return nullptr;
  }
  // Room for the new copy: the least recently used ones go first.
  size_t total = Bytes();
  while (!entries_.empty() && total + bytes > kBudgetBytes) {
    auto oldest =
        std::min_element(entries_.begin(), entries_.end(),
                         [](const std::unique_ptr<Entry>& a, const std::unique_ptr<Entry>& b) {
                           return a->lastUse < b->lastUse;
                         });
    // If the picture's call was at clock 7, the mask's is at 8, and 7 + 1 >= 8 stops here. The key
    // stays a candidate, so a later draw can try again.
    if ((*oldest)->lastUse + 1 >= clock_) return nullptr;  // the caller still holds it
    total -= CopyBytes((*oldest)->key);
    // This uses oldest for the index, so it must precede the erase that invalidates it.
    keys_.erase(keys_.begin() + (oldest - entries_.begin()));
    entries_.erase(oldest);
  }
  keys_.push_back(key);
  Entry& e = *entries_.emplace_back(std::make_unique<Entry>());
  e.key = key;
  e.lastUse = clock_;
  const size_t pixels = static_cast<size_t>(key.x1 - key.x0) * static_cast<size_t>(key.y1 - key.y0);
  if (key.red) {
    e.samples.resize(pixels + 8);
    return &e;
  }
  e.pixels.resize(pixels);
  if (!key.bytes) {
    e.samples.resize(pixels * (key.coverage ? 1 : 4) + 8);
    e.shown.resize(static_cast<size_t>(key.y1 - key.y0) * 4);
  }
  return &e;
}

void FilterCache::Clear() {
  entries_.clear();
  keys_.clear();
  std::fill(std::begin(candidates_), std::end(candidates_), Key{});
  nextCandidate_ = 0;
}

}  // namespace platform
