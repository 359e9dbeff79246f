#pragma once
// The first-order low-pass with its corner at 6,000 Hz that damps the filter
// bank's comb lines, and that the direct filter state prepares: its
// prewarped term t from a short tangent series (x + 1.333333·x⁵ +
// 0.333333·x³, x = 3.14159 / rate × corner), every term stored as a float
// in turn. Off the audio thread (rate changes); nothing allocates.

/** The series for one sample rate, each value as it is stored. */
struct DampingCornerSeries {
  float corner = 0.0f;       ///< the rate when below 6,000 Hz, else 6,000 Hz
  float piOverRate = 0.0f;   ///< 3.14159 / rate (3.14159, not π)
  float x = 0.0f;            ///< corner × piOverRate
  float x2 = 0.0f;
  float x3 = 0.0f;
  float x5 = 0.0f;
  float fifthTerm = 0.0f;    ///< x⁵ × 1.333333 (1.333333, not 2/15)
  float thirdTerm = 0.0f;    ///< x³ × 0.333333
  float termSum = 0.0f;      ///< fifthTerm + thirdTerm
  float t = 0.0f;            ///< x + termSum: the prewarped frequency term
  float tPlusOne = 0.0f;     ///< t + 1
  float inputGain = 0.0f;    ///< 1 / (t + 1)
  float feedback = 0.0f;     ///< t − 1
};

/** The series at `sampleRate` Hz (positive). */
DampingCornerSeries dampingCornerSeriesAt(float sampleRate);
