#pragma once
// A process-wide family of 128 shaping curves of 129 floats each, built when
// the library is loaded and freed when it is unloaded. Curves 0 to 63 are
// the line x less a scaled quarter sine (clamped to 0..1), rising later and
// lower as the curve number grows; curves 64 to 127 are their complements.
// Built and freed only at load and unload; read-only in between, from any
// thread, without a lock.

/** Curves in the table. */
inline constexpr int kCurveCount = 128;
/** Floats per curve: entry i is the curve at x = i / 128; entry 128 is a guard entry, 127 / 128. */
inline constexpr int kCurveEntries = 129;

/** Builds the table when it does not exist; a built table stays as it is. Load and unload only. */
void buildCurveTable();
/** Frees every curve and the table, which is null afterwards; nothing when it is null. Load and unload only. */
void freeCurveTable();
/** The table: kCurveCount pointers to kCurveEntries floats each; null when not built. */
float** getCurveTable();

/** Builds the table at construction and frees it at destruction; the library holds one static instance. */
class CurveTableOwner {
 public:
  CurveTableOwner();
  ~CurveTableOwner();
  CurveTableOwner(const CurveTableOwner&) = delete;
  CurveTableOwner& operator=(const CurveTableOwner&) = delete;
};
