#pragma once
// The step roll: a step played as three or four hits, each the step's own
// note or one of three further notes that walk up the scale, walk down it or
// repeat the note, each with a velocity shape of its own. The roll choice of
// the performance lanes (0 off, 1..17) picks the kind of hit pattern and the
// direction; the hit positions run over the step at three or four positions
// per step.

#include <array>
#include <cstdint>

class HvTableXY;

/** Roll choices the engine plays: 0 (off) .. 17. A value beyond is held to this range. */
inline constexpr int kRollChoiceCount = 18;
/** Rows of the roll's velocity-shape table: row k + 1 serves kind k; rows 0 and 7..10 are spare shapes. */
inline constexpr int kRollShapeRows = 11;
/** Hit positions per shape row. */
inline constexpr int kRollPositions = 4;

/** The velocity shapes, row by row (columns: hit positions 0..3). */
extern const std::array<std::array<float, kRollPositions>, kRollShapeRows> rollVelocityShapes;

/** What a roll choice r selects, from trunc(r − 1) in integer arithmetic. */
struct RollChoice {
  int32_t kind;             ///< (r − 1) mod 6 on the unsigned word: 0..5 (3 for r = 0)
  int32_t group;            ///< trunc((r − 1) / 6): 0 repeat, 1 up, 2 down (0 for r = 0)
  float direction;          ///< scale degrees per note step: 0, +1 or −1
  float positionsPerStep;   ///< 3 for kind 1, else 4
};

/** The choice of roll value `r`, held to 0..17 first (NaN counts as 0). Any thread. */
RollChoice rollChoiceOf(float r);

/**
 * Which note hit position `position` (0..3) of kind `kind` (0..5) plays: 0 the
 * step's own note, j = 1..3 the note j scale degrees along the direction.
 * Both held to their ranges.
 */
int32_t rollNoteAt(int32_t kind, int32_t position);

/**
 * Gives the roll's velocity-shape table its contents: 11 rows of the
 * shapes above, values 0..1 on the table and its rows, flag word 0x40300,
 * step-edit id 0 (no lane command reaches it), lane key none, copy key 2151.
 * The table is built with 4 columns. Constructing thread, once.
 */
void configureRollVelocityTable(HvTableXY& table);

/**
 * The roll state of the step being played, run once per control tick after
 * the step note's position is known. Audio thread only; allocates nothing.
 */
class StepRoll {
 public:
  /** The roll's rates per tick: 3 and 4 times the step increment. */
  struct Rates {
    float threePositions = 0.0f;
    float fourPositions = 0.0f;
  };

  /**
   * One tick: the roll value `r` of the current step (the random roll
   * already put in its place), the performance group's play step `laneStep`,
   * the rates and whether the sequencer's clock restarted in this tick. The
   * accumulator advances, then restarts at 0 on a new step or a clock
   * restart (so every step's first hit falls on the step's start); the
   * shape row follows a new r above 0, and the hit's note number and
   * velocity factor are read from `shapes` (the configured table).
   */
  void run(float r, float laneStep, const Rates& rates, bool clockRestarted, HvTableXY& shapes);

  /** True while the current step rolls (its roll value is above 0). */
  bool rolling() const { return rollValue > 0.0f; }

  /**
   * The semitone offset the hit plays in scale `scale` for the step's degree
   * position `position`: `stepOffset` (the step's own note) for note 0, else
   * the roll table's entry j degrees along the direction.
   */
  float playedOffset(int32_t scale, float position, float stepOffset) const;

  float rollValue = 0.0f;       ///< r after the random substitution, held to 0..17
  RollChoice choice{3, 0, 0.0f, 4.0f};
  float accumulator = 0.0f;     ///< the roll phase in hit positions, 0 up to 4
  float rollStep = 0.0f;        ///< the step the accumulator runs for
  float lastRollValue = 0.0f;   ///< the roll value the shape row was last chosen for
  float tableRow = 0.0f;        ///< the shape row last chosen (kind + 1)
  int32_t position = 0;         ///< the hit position, trunc(accumulator)
  int32_t noteNumber = 0;       ///< the note the hit plays (0 without a roll)
  float velocityFactor = 0.0f;  ///< the hit's velocity shape while rolling, else 0
};
