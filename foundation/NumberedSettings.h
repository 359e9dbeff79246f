#pragma once
// Numbered lists of text values under the product's settings key: the values
// named prefix + "0", prefix + "1", ... (such as recently used files), the
// one with suffix 0 the most recent. User-interface thread.

#include <string>
#include <vector>

/**
 * Records `value` as the most recent entry of the list `prefix` with the
 * entries 0 to `count` (at most count + 1, newest first, no duplicates): a
 * value already listed moves to the front, otherwise the entry with suffix
 * `count` drops out. Nothing when the key cannot be opened or either text is
 * null; a negative count keeps only entry 0.
 */
void pushRecentValue(const char* prefix, const char* value, int count);

/** Appends to `out`, in order, each text value prefix + n (n = 0 to count − 1) that exists. Nothing for a null prefix or `out`. */
void readNumberedSettings(const char* prefix, std::vector<std::string>* out, int count);
