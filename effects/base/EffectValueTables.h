#pragma once
// The display names of the effects' note-length and sync-rate choices, by
// choice number (see formatNoteLength and formatSyncRate).

/** Note lengths by choice 0..14: fourteen steps over 0..1, the whole note at both 13 and 14. */
inline constexpr const char* kNoteLengthNames[] = {
    "1/128", "1/64 T", "1/64", "1/32 T", "1/32", "1/16 T", "1/16", "1/8 T",
    "1/8",   "1/4 T",  "1/4",  "1/2 T",  "1/2",  "1/1",    "1/1",
};
inline constexpr int kNoteLengthCount = sizeof(kNoteLengthNames) / sizeof(kNoteLengthNames[0]);

/** Sync rates by choice 0..15, from off through four bars to a 32nd. */
inline constexpr const char* kSyncRateNames[] = {
    "OFF", "4/1",   "3/1", "2/1",   "3/2", "1/1",  "1/1 T",  "1/2",
    "1/2 T", "1/4", "1/4 T", "1/8", "1/8 T", "1/16", "1/16 T", "1/32",
};
inline constexpr int kSyncRateCount = sizeof(kSyncRateNames) / sizeof(kSyncRateNames[0]);

/** Note names of the pitch classes C to B. */
inline constexpr const char* kPitchClassNames[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
