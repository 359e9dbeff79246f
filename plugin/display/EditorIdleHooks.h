#pragma once
// What the editor's idle pass and its keys ask of the plug-in they show, on
// the user-interface thread. The plug-in object implements it; the editor
// finds it through its effect, so that it never includes the object above it.

/** The plug-in's side of the editor's idle pass and keys. User-interface thread. */
class EditorIdleHooks {
 public:
  /** Runs the lane commands a learned controller sent on the audio thread; they ask for a redraw. */
  virtual void runLaneCommandsFromEditor() = 0;
  /** Loads a random preset, as the editor's random-preset request asked. */
  virtual void loadRandomPresetFromEditor() = 0;
  /** Brings the arrays the displays show up to date with what the engine last published. */
  virtual void updateDisplaysFromEditor() = 0;
  /** Takes the redraw request of the plug-in's context: true when one was raised since the last call. */
  virtual bool takeContextRedrawRequest() = 0;
  /** Sets the parameters again with their random offsets (the F2 key). */
  virtual void randomizeParametersFromEditor() = 0;

 protected:
  ~EditorIdleHooks() = default;
};
