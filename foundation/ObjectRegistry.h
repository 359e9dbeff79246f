#pragma once
// A process-wide list of live objects of one kind with a clipboard that names
// one of them (the zone handlers and the zone handler containers each keep
// one). Objects join when built and leave when destroyed; leaving clears the
// clipboard when it names the object, so it never points at a dead one.
// Every call takes the list's lock (recursive, so a walk may call back into
// the list); user-interface side only, never the audio thread.

#include <algorithm>
#include <mutex>
#include <vector>

/** Live objects of one kind and the one the clipboard names. */
template <typename Object>
class ObjectRegistry {
 public:
  /** Appends `object`. */
  void join(Object* object) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    members_.push_back(object);
  }
  /** Erases `object` and clears the clipboard when it names it. */
  void leave(const Object* object) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    auto found = std::find(members_.begin(), members_.end(), object);
    if (found != members_.end()) members_.erase(found);
    if (clipboard_ == object) clipboard_ = nullptr;
  }
  /** A copy of the list, in joining order. */
  std::vector<Object*> members() const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return members_;
  }
  /** Calls `visit(object)` for each member with the lock held (members cannot die meanwhile). */
  template <typename Visit>
  void forEach(Visit visit) const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    for (size_t i = 0; i < members_.size(); ++i) visit(members_[i]);
  }
  /** Makes `object` the clipboard (null clears it). */
  void setClipboard(Object* object) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    clipboard_ = object;
  }
  /** The object the clipboard names, or null. */
  Object* clipboard() const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return clipboard_;
  }
  /** Keeps the list locked while the caller reads the clipboard's object. */
  std::unique_lock<std::recursive_mutex> hold() const { return std::unique_lock<std::recursive_mutex>(mutex_); }

 private:
  mutable std::recursive_mutex mutex_;
  std::vector<Object*> members_;
  Object* clipboard_ = nullptr;
};
