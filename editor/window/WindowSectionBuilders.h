#pragma once
// The window's sections, one source per section of the window (a section whose
// controls interleave with another's is split into the pieces the
// construction order gives). Each places its controls through the window
// builder; the list in WindowSectionList.cpp runs them in order.
// User-interface thread, inside the editor's open.

class WindowBuilder;

// TargetMenus.cpp
/** The hidden page-index menu 46, the eight target menus 48 to 55, their arrows 56 to 71, info displays 72 to 79. */
void buildTargetMenus(WindowBuilder& builder);

// TrackSelector.cpp
/** The selector knob 80 and its number display 81. */
void buildTrackSelector(WindowBuilder& builder);
/** The overview lane 258, its info display, and each track's playback-mode menu and loop zone. */
void buildTrackOverviewAndPlayback(WindowBuilder& builder);

// TrackLanes.cpp
/** Track 1 to 8, one block each (82 to 257). */
void buildTrackLanes(WindowBuilder& builder);

// Transport.cpp
/** Switches 302 to 309 and 37, swing 4, play 319, the actions 13, 11, 12, 9, 10, trigger 325, 14, the step resolution 330 with 332 and 333, and 15. */
void buildTransport(WindowBuilder& builder);
/** The mute action 16 (made between the chord and the octave lane). */
void buildMuteAction(WindowBuilder& builder);

// BendChordOctaveLanes.cpp
/** The pitch-bend lane 337 and the chord lane 339. */
void buildBendAndChordLanes(WindowBuilder& builder);
/** The octave lane 341. */
void buildOctaveLane(WindowBuilder& builder);

// SequencerLoop.cpp
/** The hidden page menu 344 (between the octave lane and the pattern sequencer). */
void buildPageMenu344(WindowBuilder& builder);
/** The playback-mode menu 363, loop bar 365, hidden switch 367 and loop-bar switch 369. */
void buildSequencerLoop(WindowBuilder& builder);

// PatternSequencer.cpp
/** The slot lanes, zone view 347, speed menu 353 with 355 and 356, switch 357, pads 358 and 359. */
void buildPatternSequencer(WindowBuilder& builder);

// ControllerMapControls.cpp
/** Buttons 374 and 375, switches 378 and 379, children of the about screen. */
void buildControllerMapControls(WindowBuilder& builder);

// PitchLane.cpp
/** Root key 0, note-name row 382, scale menu 1 with 384, 385, 386, switch 387, pitch-lock row 388. */
void buildPitchLaneHead(WindowBuilder& builder);
/** The recording-mode switch 396 and the pitch lane 397. */
void buildPitchLaneBody(WindowBuilder& builder);
/** The info displays 405 to 408. */
void buildPitchLaneInfo(WindowBuilder& builder);

// LaneCommands.cpp
/** Pitch lane buttons 389 to 395. */
void buildPitchCommandsLeft(WindowBuilder& builder);
/** Their info displays 398 to 404. */
void buildPitchCommandInfo(WindowBuilder& builder);
/** Random 409 and mutate 410 with 411 and 412. */
void buildPitchCommandsRight(WindowBuilder& builder);
/** Velocity and gate-time buttons 414 to 427. */
void buildVelocityGateCommandsLeft(WindowBuilder& builder);
/** Their info displays 433 to 446. */
void buildVelocityGateCommandInfo(WindowBuilder& builder);
/** Random and mutate 451, 452, 455, 456 with 453, 454, 457, 458. */
void buildVelocityGateCommandsRight(WindowBuilder& builder);

// VelocityGateLanes.cpp
/** Knob 6, mute row 413, action button 5. */
void buildVelocityGateHead(WindowBuilder& builder);
/** Gate-time row 428, lanes 430 and 431, display 432. */
void buildVelocityGateLanes(WindowBuilder& builder);
/** The info displays 447 to 450. */
void buildVelocityGateLaneInfo(WindowBuilder& builder);
/** Slider 36 with 459, button 7, knob 8 with 460, info display 461. */
void buildGateControls(WindowBuilder& builder);

// RollRandomLanes.cpp
/** The roll lane 463 and the random lane 464. */
void buildRollAndRandomLanes(WindowBuilder& builder);

// PresetMenus.cpp
/** The preset menu 466 (after the main lanes). */
void buildMainPresetMenu(WindowBuilder& builder);
/** The synth-preset menu 515 (after switch 513). */
void buildSynthPresetMenu(WindowBuilder& builder);

// SynthPage.cpp
/** Knobs 17 to 35 and their displays 467 to 485. */
void buildSynthKnobs(WindowBuilder& builder);
/** The hidden switch 513. */
void buildSynthSwitch(WindowBuilder& builder);

// SettingsPage.cpp
/** The trigger-source switch 486 and the input octave knob 487. */
void buildSettingsInput(WindowBuilder& builder);
/** The displays 490, 491 and 492. */
void buildSettingsDisplays(WindowBuilder& builder);
/** The page switch 517, hidden menu 518, display 520, knobs 2 and 3, manual link 521. */
void buildPageSwitchAndOutput(WindowBuilder& builder);

// KeySyncAndOverlay.cpp
/** The key overlay 489 (after the input octave knob). */
void buildKeyOverlay(WindowBuilder& builder);
/** The key-sync menu 493 with 494, 495, 496, and the octave indicator 497. */
void buildKeySync(WindowBuilder& builder);

// LanePlayback.cpp
/** The blocks 499 to 502, 504 to 507, 509 to 512. */
void buildLanePlaybackBlocks(WindowBuilder& builder);

// PerformanceCommands.cpp
/** Buttons 522 to 526, 532, 533, 536 to 539, 544 with their displays. */
void buildPerformanceAndGlobalCommands(WindowBuilder& builder);
/** Knobs 572 and 575 with displays 573 and 574 (after the synthesizer switch 571). */
void buildRandomRange(WindowBuilder& builder);

// TopBar.cpp
/** The lamp 546 and the about button 547. */
void buildLampAndAbout(WindowBuilder& builder);
/** The info displays 552, 553 and 554. */
void buildTopBarInfo(WindowBuilder& builder);
/** Preset arrows 557 to 560 with 561 and 562, the MIDI-learn menu 563, about button 565, displays 566 to 570, switch 571. */
void buildTopBarRest(WindowBuilder& builder);

// KeyboardAndMidiFile.cpp
/** The mouse area 548 with 549 and 550, and the keyboard view 551. */
void buildKeyboard(WindowBuilder& builder);
/** The recording switch 555 with 556. */
void buildRecording(WindowBuilder& builder);
/** Overlay 577, hidden switch 578, drag-out button 1000002, knob 581 with 582 to 584, and last switch 585. */
void buildMidiFileAndKeyboardMode(WindowBuilder& builder);
