#pragma once
// Mouse vocabulary of the GUI toolkit stand-in: the answers of the mouse
// handlers, the button and modifier bits, the wheel axes.

/** What a mouse handler answers. */
enum CMouseEventResult {
  kMouseEventNotImplemented = 0,
  kMouseEventHandled = 1,     ///< taken: the view gets the moves and the release
  kMouseEventNotHandled = 2,  ///< not taken: the press goes on to the view below
  kMouseDownEventHandledButDontNeedMovedOrUpEvents = 3,  ///< taken, without moves and release
};

// Button and modifier bits of the `buttons` word.
inline constexpr long kLButton = 2;
inline constexpr long kMButton = 4;
inline constexpr long kRButton = 8;
inline constexpr long kShift = 16;
inline constexpr long kControl = 32;
inline constexpr long kAlt = 64;
inline constexpr long kApple = 128;
inline constexpr long kDoubleClick = 1024;

/** The axis of a wheel turn. */
enum CMouseWheelAxis { kMouseWheelAxisX = 0, kMouseWheelAxisY = 1 };
