#pragma once
// The eight modulation tracks: each walks its own step table by its loop bar
// and playback mode (or follows the pitch group's step), and the values it
// reaches go out as MIDI controllers, aftertouch or program changes, or drive
// one synthesizer or delay parameter. This file holds the tracks' state and
// the plug-in-level arrays serving all eight; the model build configures
// their lanes and the control tick evaluates them.

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "plugin/lanes/SequencerLanes.h"
#include "plugin/lanes/TrackAndDisplayLanes.h"
#include "plugin/model/TransportModelValues.h"
#include "plugin/playback/LaneGroupPlayback.h"
#include "plugin/values/DerivedNodes.h"

/** One track. Audio thread except `range` (any thread) and the lanes' own locking. */
struct ModulationTrack {
  ModulationTrack(ModulationTrackLanes& lanes, const ParameterRecord& playMode)
      : modLane(lanes.stepTable), modLoopZones(lanes.loopBar), playback(&lanes.loopBar, playMode, candidates) {}

  ModulationTrack(const ModulationTrack&) = delete;
  ModulationTrack& operator=(const ModulationTrack&) = delete;

  HvTableXY& modLane;                   ///< 32 steps × 16 patterns, 0..1
  HvFloatZoneContainer& modLoopZones;   ///< zone 0 of each pattern's handler is the track's loop
  PlaybackModeSelector candidates;      ///< the positions the playback mode picks from, and the generator
  LaneGroupPlayback playback;           ///< the latched loop; `playback.playPosition` is the step read
  LaneRange range;                      ///< the steps the track's commands act on
  LaneRange ownLoop;                    ///< the latched own loop, for a change of the loop-bar mode
  std::array<float, kLaneSteps> rowValues{};  ///< the current pattern's row, copied by the display refresh
  float currentValue = 0.0f;
  float laneValueSeen = kNotYetSeen;    ///< the step value taken over last
  float overrideSeen = kNotYetSeen;     ///< the random lane's override taken over last
  float heldValue = 0.0f;               ///< the current value while the track gate is open, else frozen
  float lastSentMidi = 0.0f;            ///< 0..127 scale
  float lastSentSynth = 0.0f;           ///< the value last applied to the internal target
};

/** The parameter each track drives while its internal gate is open. */
inline constexpr std::array<int, kModulationTrackCount> kInternalTargets{17, 18, 19, 20, 25, 26, 27, 35};
/** The tracks' generators start here. */
inline constexpr std::array<int32_t, kModulationTrackCount> kModulationTrackSeeds{10383, 14945, 8909, 32209,
                                                                                 9758,  24221, 18588, 6422};
/** Width of the editor's track lane view in pixels. */
inline constexpr float kTrackLaneViewWidth = 576.0f;

/** What the tracks read in a control tick. */
struct ModulationTickInputs {
  double stepCount = 0.0;       ///< the sequencer's step position (0 while stopped)
  float pattern = 0.0f;         ///< the current pattern
  float ownLoopMode = 0.0f;     ///< above 0: each track plays its own loop and mode; else `mainStep`
  float mainStep = 0.0f;        ///< the pitch group's play position
  float globalFrom = 0.0f;      ///< the pitch group's range
  float globalTo = 0.0f;
  float muteFactor = 1.0f;      ///< 1 − the mute action latched at the last new step
  std::array<float, kModulationTrackCount> overrides{};      ///< the random lane's values for the tracks
  std::array<float, kModulationTrackCount> trackGates{};     ///< 0 freezes a track
  std::array<float, kModulationTrackCount> internalGates{};  ///< above 0: a track drives its internal target
  std::array<float, kModulationTrackCount> targets{};        ///< 0..127 a controller, 128 aftertouch, 129 program change
};

/** Where the tracks' output goes. */
class ModulationOutput {
 public:
  /** One controller event of kind `kind` (0..129) with `value` (0..127); answers whether it was appended. */
  virtual bool sendController(uint8_t kind, uint8_t value) = 0;
  /** Parameter `index` := `value` (the internal modulation). */
  virtual void setInternalTarget(int index, float value) = 0;

 protected:
  ~ModulationOutput() = default;
};

/** The eight tracks with the arrays that serve them all. */
class ModulationTracks {
 public:
  using PlayModes = std::array<const ParameterRecord*, kModulationTrackCount>;

  /** The tracks over `lanes`, each walked by its playback-mode record (none may be null). */
  ModulationTracks(TrackAndDisplayLanes& lanes, const PlayModes& playModes);

  ModulationTracks(const ModulationTracks&) = delete;
  ModulationTracks& operator=(const ModulationTracks&) = delete;

  /**
   * The model build's part: loop bars with their zones, step tables (track 3
   * with its rows), the track display table, seeds, candidate tables and
   * every array at its starting value. Constructing thread.
   */
  void configure();

  /**
   * One control tick: every track finds its step and value, then the
   * changed values go out as MIDI, then to the internal targets (tracks 1..6,
   * 8, 7). Audio thread; allocates nothing.
   */
  void run(const ModulationTickInputs& in, ModulationOutput& out);

  /** A change of the loop-bar mode: every track's range := its own loop when `mode` > 0, else the pitch group's. Any thread. */
  void updateRanges(float mode, float globalFrom, float globalTo);

  /**
   * Every track's row of `pattern` into its row values (its display source),
   * as stored (0 without that row or past its end). User-interface thread, with
   * the engine's writers held off; the control tick reads the table itself.
   */
  void copyRowValues(int pattern);

  /** Track `track` (0..7; other values give track 0). */
  ModulationTrack& track(int track);
  const ModulationTrack& track(int track) const;

  std::array<float, kModulationTrackCount> internalValues{};  ///< held value × mute factor
  std::array<float, kModulationTrackCount> scaledValues{};    ///< internal value × 127
  /** Current value × track gate: the audio thread writes them, the editor's meters read them. */
  std::array<std::atomic<float>, kModulationTrackCount> monitorValues{};
  /** Per display source 0..8, the row values shown; source 8 repeats track 8. */
  std::array<const float*, kModulationTrackCount + 1> displaySources{};
  std::array<float, kLaneSteps> displayValues{};      ///< the selected track's row × 127
  std::array<float, kLaneSteps> displayValuesPlus1{}; ///< the selected track's row + 1
  std::array<float, kLaneSteps> lastShown{};          ///< the "+1" values last drawn; −1 until the first draw
  std::array<float, kLaneSteps> displayStepWidths{};
  std::array<float, kLaneSteps> displayColumns{};     ///< column of step i: the sum of the widths before it
  /** Per track the play position as a fraction of the lane and in pixels of the lane view. */
  std::array<float, kModulationTrackCount> positionFractions{};
  std::array<float, kModulationTrackCount> positionPixels{};

 private:
  void evaluate(ModulationTrack& t, const ModulationTickInputs& in, float patternRow, std::size_t k);

  TrackAndDisplayLanes& lanes_;
  std::array<ModulationTrack, kModulationTrackCount> tracks_;
};
