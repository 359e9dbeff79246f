#pragma once
// Reference counting of the GUI toolkit stand-in's shared objects (views,
// bitmaps). An object starts with one reference, held by whoever made it;
// `forget` of the last reference deletes it. User-interface thread only.

/** Base of the reference-counted objects. */
class CReferenceCounter {
 public:
  CReferenceCounter() = default;
  virtual ~CReferenceCounter() = default;
  CReferenceCounter(const CReferenceCounter&) = delete;
  CReferenceCounter& operator=(const CReferenceCounter&) = delete;

  /** Adds a reference. */
  void remember() { ++references_; }
  /** Drops a reference; the last one deletes the object. */
  void forget() {
    if (--references_ == 0) delete this;
  }
  /** The number of references held. */
  long getNbReference() const { return references_; }

 private:
  long references_ = 1;
};

/** Holds a reference for its lifetime: keeps a view alive while its own handler may take it out of its parent. */
class CReferenceGuard {
 public:
  explicit CReferenceGuard(CReferenceCounter* object) : object_(object) { object_->remember(); }
  ~CReferenceGuard() { object_->forget(); }
  CReferenceGuard(const CReferenceGuard&) = delete;
  CReferenceGuard& operator=(const CReferenceGuard&) = delete;

 private:
  CReferenceCounter* object_;
};
