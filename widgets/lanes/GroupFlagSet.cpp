#include "widgets/lanes/GroupFlagSet.h"

namespace {

bool isGroup(int n) { return n >= 0 && n < GroupFlagSet::kFlagCount; }

uint32_t bitOf(int n) { return 1u << (static_cast<unsigned>(n) % 32u); }

}  // namespace

GroupFlagSet::GroupFlagSet(const GroupFlagSet& other) { *this = other; }

GroupFlagSet& GroupFlagSet::operator=(const GroupFlagSet& other) {
  for (size_t i = 0; i < words_.size(); ++i) words_[i].store(other.words_[i].load());
  return *this;
}

void GroupFlagSet::setFlag(int n) {
  if (isGroup(n)) words_[static_cast<size_t>(n / 32)].fetch_or(bitOf(n));
}

void GroupFlagSet::clearFlag(int n) {
  if (isGroup(n)) words_[static_cast<size_t>(n / 32)].fetch_and(~bitOf(n));
}

bool GroupFlagSet::testFlag(int n) const {
  return isGroup(n) && (words_[static_cast<size_t>(n / 32)].load() & bitOf(n)) != 0;
}

void GroupFlagSet::setFlagState(int n, bool on) {
  if (on) {
    setFlag(n);
  } else {
    clearFlag(n);
  }
}

void GroupFlagSet::clearAll() {
  for (auto& word : words_) word.store(0);
}

void GroupFlagSet::setFirstWordFlag(int n) {
  if (n >= 0) words_[0].fetch_or(bitOf(n));
}

void GroupFlagSet::clearFirstWordFlag(int n) {
  if (n >= 0) words_[0].fetch_and(~bitOf(n));
}

bool GroupFlagSet::testFirstWordFlag(int n) const { return n >= 0 && (words_[0].load() & bitOf(n)) != 0; }

void GroupFlagSet::setFirstWord(uint32_t bits) { words_[0].store(bits); }

uint32_t GroupFlagSet::word(int i) const { return i >= 0 && i < 4 ? words_[static_cast<size_t>(i)].load() : 0u; }
